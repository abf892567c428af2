"""Pictures of the roulette scene and the daily reward calendar: the wheel room's backdrop, the spin token, the
prize glow, the chance cells, the button glyphs and the calendar's day cards."""

import math

from svglib import OUTLINE, Svg, dark, f, light, poly_d, rounded_rect_d, star_pts
from ui import BRASS, GREEN, _glyph, _stroke_glyph


def roulette_background():
    s = Svg(720, 1280)
    s.rect(0, 0, 720, 1280, fill=s.linear([(0, "#24141a"), (40, "#3e1f1a"), (100, "#160c08")]))
    # Warm light fanning out from behind the wheel.
    for i in range(16):
        a0 = math.radians(i * 22.5)
        a1 = math.radians(i * 22.5 + 11.25)
        cx, cy, r = 360, 410, 900
        s.path("M%s %s L%s %s L%s %s Z" % tuple(f(v) for v in (
            cx, cy, cx + r * math.cos(a0), cy + r * math.sin(a0), cx + r * math.cos(a1), cy + r * math.sin(a1))),
            fill="#ffb347", fill_opacity=0.07)
    s.rect(0, 0, 720, 1280, fill=s.radial_user([(0, "#ffd27a", 0.4), (40, "#ff7a1a", 0.12), (100, "#000000", 0.0)],
                                               360, 410, 520))
    # A wooden stage for the wheel and the prize shelf.
    s.path("M0 1010 H720 V1280 H0 Z", fill=s.linear([(0, "#5e3a1e"), (100, "#2a170c")]))
    for k in range(6):
        y = 1030 + k * 44
        s.path("M0 %d H720" % y, stroke="#1e0f08", sw=3, stroke_opacity=0.6)
    s.path("M0 1010 H720", stroke="#b07440", sw=6)
    s.path(rounded_rect_d(214, 640, 292, 70, 24), fill=s.linear([(0, "#8a5a32"), (100, "#3e2412")]), stroke=OUTLINE,
           sw=6)
    s.path("M250 652 H470", stroke="#ffffff", sw=4, stroke_opacity=0.25)
    # Bunting across the top.
    colours = ["#e3263f", "#f4cf2e", "#2f5ee0", "#1fb46e", "#9d4fe2", "#f08a24"]
    s.path("M-10 40 Q360 150 730 40", stroke="#6b4a2a", sw=4)
    for i in range(11):
        t = (i + 0.5) / 11
        x = -10 + 740 * t
        y = 40 + 220 * t * (1 - t)
        s.poly([(x - 22, y - 4), (x + 22, y - 4), (x, y + 38)], fill=colours[i % len(colours)], stroke=OUTLINE, sw=3)
    # Sparkles and a vignette.
    for x, y, r in ((90, 300, 9), (640, 260, 11), (110, 760, 7), (620, 820, 8), (560, 160, 6), (160, 170, 6)):
        s.poly(star_pts(x, y, r, r * 0.3, 4), fill="#fff3c0", fill_opacity=0.8)
    s.rect(0, 0, 720, 1280, fill=s.radial_user([(0, "#000000", 0.0), (62, "#000000", 0.12), (100, "#000000", 0.6)],
                                               360, 560, 820))
    return s.text()


def spin_token():
    """A free spin: a small brass wheel coin."""
    s = Svg(128, 128)
    s.circle(64, 70, 54, fill=dark(BRASS, 0.5), stroke=OUTLINE, sw=5)
    s.circle(64, 63, 54, fill=s.linear([(0, "#ffe08a"), (50, BRASS), (100, "#8a5a1a")]), stroke=OUTLINE, sw=5)
    colours = ["#e3263f", "#f4cf2e", "#2f5ee0", "#1fb46e"]
    for i in range(8):
        a0 = math.radians(-90 - 22.5 + i * 45)
        a1 = math.radians(-90 + 22.5 + i * 45)
        r = 38
        s.path("M64 63 L%s %s A%s %s 0 0 1 %s %s Z" % tuple(f(v) for v in (
            64 + r * math.cos(a0), 63 + r * math.sin(a0), r, r, 64 + r * math.cos(a1), 63 + r * math.sin(a1))),
            fill=colours[i % 4], stroke=OUTLINE, sw=2.5)
    s.circle(64, 63, 10, fill=s.radial([(0, "#fff0b0"), (100, "#9a6212")]), stroke=OUTLINE, sw=3)
    s.path("M30 40 A40 40 0 0 1 56 22", stroke="#ffffff", sw=5, stroke_opacity=0.55)
    return s.text()


def prize_glow():
    """Rays and a soft halo behind a won prize."""
    s = Svg(256, 256)
    cx = cy = 128
    s.circle(cx, cy, 124, fill=s.radial([(0, "#fff6c8", 0.95), (45, "#ffd27a", 0.6), (100, "#ff9a3a", 0.0)]))
    for i in range(12):
        a = math.radians(i * 30)
        w = math.radians(7)
        s.path("M%s %s L%s %s L%s %s Z" % tuple(f(v) for v in (
            cx + 30 * math.cos(a), cy + 30 * math.sin(a), cx + 124 * math.cos(a - w), cy + 124 * math.sin(a - w),
            cx + 124 * math.cos(a + w), cy + 124 * math.sin(a + w))), fill="#fff3c0", fill_opacity=0.45)
    s.circle(cx, cy, 100, fill=s.radial([(0, "#6e4424", 0.97), (85, "#3b2014", 0.95), (100, "#3b2014", 0.0)]))
    s.circle(cx, cy, 92, stroke=OUTLINE, sw=9)
    s.circle(cx, cy, 92, stroke="#ffd27a", sw=5)
    s.path("M72 84 A80 80 0 0 1 118 52", stroke="#ffffff", sw=5, stroke_opacity=0.4)
    return s.text()


def chance_cell():
    s = Svg(160, 100)
    s.path(rounded_rect_d(4, 8, 152, 88, 18), fill="#1e0f08", fill_opacity=0.35)
    s.path(rounded_rect_d(4, 4, 152, 88, 18), fill=s.linear([(0, "#5a3e2e"), (100, "#2e1d14")]), stroke=OUTLINE,
           sw=4)
    s.path(rounded_rect_d(10, 10, 60, 76, 14), fill="#1e140f", fill_opacity=0.55, stroke="#7a5638", sw=2)
    s.path("M20 12 H120", stroke="#c08a5a", sw=3, stroke_opacity=0.5)
    return s.text()


def spin_icon():
    s = Svg(128, 128)
    # One turning arrow round a hub.
    _stroke_glyph(s, "M100 64 A36 36 0 1 1 82 33", 12)
    _glyph(s, poly_d([(72, 14), (104, 30), (76, 52)]), 5)
    return s.text()


def auto_icon():
    s = Svg(128, 128)
    # Two arrows chasing each other: the series goes on by itself.
    _stroke_glyph(s, "M28 58 A36 36 0 0 1 90 34", 11)
    _stroke_glyph(s, "M100 70 A36 36 0 0 1 38 94", 11)
    _glyph(s, poly_d([(84, 14), (112, 36), (80, 50)]), 5)
    _glyph(s, poly_d([(44, 114), (16, 92), (48, 78)]), 5)
    return s.text()


def stop_icon():
    s = Svg(128, 128)
    _glyph(s, rounded_rect_d(30, 28, 68, 68, 12), 6)
    return s.text()


def day_cell(w, h, big=False):
    s = Svg(w, h)
    s.path(rounded_rect_d(4, 9, w - 8, h - 12, 18), fill="#1e0f08", fill_opacity=0.35)
    body = s.linear([(0, "#fbf1da"), (100, "#e2c796")]) if not big else s.linear(
        [(0, "#fff3c0"), (60, "#f4d27a"), (100, "#d9a441")])
    s.path(rounded_rect_d(4, 4, w - 8, h - 12, 18), fill=body, stroke=OUTLINE, sw=4.5)
    # Header band for the day's name.
    band = s.linear([(0, "#b07440"), (100, "#5e3a1e")]) if not big else s.linear(
        [(0, "#f4a24a"), (55, "#d8602a"), (100, "#a23a18")])
    s.path("M%s 4 H%s A18 18 0 0 1 %s 22 V42 H4 V22 A18 18 0 0 1 22 4 Z" % (f(22), f(w - 22), f(w - 4)), fill=band,
           stroke=OUTLINE, sw=4.5)
    s.path("M18 50 H%s" % f(w * 0.5), stroke="#ffffff", sw=3, stroke_opacity=0.55)
    if big:
        for x in (18, w - 18):
            s.poly(star_pts(x, 62, 9, 3, 4), fill="#ffffff", fill_opacity=0.85)
    return s.text()


def day_cell_current(w, h):
    """The frame around today's card: a glowing brass ring."""
    s = Svg(w, h)
    s.path(rounded_rect_d(3, 3, w - 6, h - 6, 26), fill="none", stroke="#ffd27a", sw=6, stroke_opacity=0.45)
    s.path(rounded_rect_d(9, 9, w - 18, h - 18, 22), fill="none", stroke=OUTLINE, sw=9)
    s.path(rounded_rect_d(9, 9, w - 18, h - 18, 22), fill="none", stroke=s.linear([(0, "#fff0a0"), (50, BRASS),
                                                                                   (100, "#8a5a1a")]), sw=5)
    for x, y in ((12, 12), (w - 12, 12), (12, h - 12), (w - 12, h - 12)):
        s.poly(star_pts(x, y, 11, 3.5, 4), fill="#ffffff")
    return s.text()


def day_cell_done(w, h):
    """Laid over a collected card: the card goes dim under a green seal."""
    s = Svg(w, h)
    s.path(rounded_rect_d(4, 4, w - 8, h - 12, 18), fill="#3b2014", fill_opacity=0.45)
    s.circle(w / 2, h / 2 - 2, 42, fill=GREEN, fill_opacity=0.35, stroke=light(GREEN, 0.4), sw=3, stroke_opacity=0.7)
    return s.text()


def rewards():
    return {
        "UI/RouletteBackground": roulette_background(),
        "UI/SpinToken": spin_token(),
        "UI/PrizeGlow": prize_glow(),
        "UI/ChanceCell": chance_cell(),
        "UI/IconSpin": spin_icon(),
        "UI/IconAuto": auto_icon(),
        "UI/IconStop": stop_icon(),
        "UI/DayCell": day_cell(132, 176),
        "UI/DayCellBig": day_cell(282, 176, True),
        "UI/DayCellCurrent": day_cell_current(154, 198),
        "UI/DayCellBigCurrent": day_cell_current(304, 198),
        "UI/DayCellDone": day_cell_done(132, 176),
        "UI/DayCellBigDone": day_cell_done(282, 176),
    }

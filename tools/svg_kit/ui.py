"""The shared UI kit, board furniture and particle textures."""

import math

from svglib import (CREAM, OUTLINE, Svg, circle_d, dark, f, heart_d, light, mix, poly_d, regular_pts, rounded_rect_d,
                    star_pts)

EMBER = "#f08a24"
GREEN = "#4fae3a"
RED = "#d8432f"
BRASS = "#d9a441"
IRON = "#4a4f57"
WOOD = "#8a5a32"
PARCHMENT = "#f3e6c8"
SOOT = "#261b17"


# ---------------------------------------------------------------- buttons and panels

def button(base, pressed=False, w=320, h=120):
    s = Svg(w, h)
    lip = 10
    top = 4 + (lip - 2 if pressed else 0)
    face_h = h - 8 - lip
    if not pressed:
        s.path(rounded_rect_d(4, 4 + lip, w - 8, face_h, 28), fill=dark(base, 0.45), stroke=OUTLINE, sw=5)
    face = s.linear([(0, light(base, 0.35)), (50, base), (100, dark(base, 0.18 if not pressed else 0.3))])
    s.path(rounded_rect_d(4, top, w - 8, face_h, 28), fill=face, stroke=OUTLINE, sw=5)
    s.path(rounded_rect_d(14, top + 8, w - 28, face_h * 0.42, 18), fill="#ffffff",
           fill_opacity=0.28 if not pressed else 0.14)
    s.circle(30, top + 18, 5, fill="#ffffff", fill_opacity=0.7 if not pressed else 0.35)
    return s.text()


def button_round(base, size=128):
    s = Svg(size, size, 128, 128)
    s.circle(64, 70, 56, fill=dark(base, 0.45), stroke=OUTLINE, sw=5)
    s.circle(64, 62, 56, fill=s.radial([(0, light(base, 0.45)), (60, base), (100, dark(base, 0.25))], 40, 30, 75),
             stroke=OUTLINE, sw=5)
    s.ellipse(48, 38, 20, 10, fill="#ffffff", fill_opacity=0.4, transform="rotate(-30 48 38)")
    return s.text()


def panel(light_kind=True, w=400, h=300):
    s = Svg(w, h)
    if light_kind:
        s.path(rounded_rect_d(4, 4, w - 8, h - 8, 24), fill=s.linear([(0, "#fbf1da"), (100, "#e8d2a8")]),
               stroke=OUTLINE, sw=5)
        s.path(rounded_rect_d(14, 14, w - 28, h - 28, 16), stroke="#c9a46a", sw=3)
        s.path("M30 18 H%s" % f(w * 0.55), stroke="#ffffff", sw=4, stroke_opacity=0.6)
    else:
        s.path(rounded_rect_d(4, 4, w - 8, h - 8, 24), fill=s.linear([(0, "#4a3427"), (100, "#2a1c15")]),
               stroke=OUTLINE, sw=5)
        s.path(rounded_rect_d(14, 14, w - 28, h - 28, 16), fill="#1e140f", fill_opacity=0.5, stroke="#7a5638",
               sw=2.5)
        s.path("M30 10 H%s" % f(w * 0.55), stroke="#c08a5a", sw=3, stroke_opacity=0.5)
    return s.text()


def popup_frame():
    w, h = 640, 840
    s = Svg(w, h)
    # Wooden frame with brass corners around a parchment page.
    s.path(rounded_rect_d(8, 64, w - 16, h - 72, 36), fill="#1e0f08", fill_opacity=0.35)
    s.path(rounded_rect_d(4, 56, w - 8, h - 68, 36),
           fill=s.linear([(0, "#b07440"), (50, "#8a5a32"), (100, "#5e3a1e")]), stroke=OUTLINE, sw=6)
    s.path(rounded_rect_d(26, 80, w - 52, h - 116, 22), fill=s.linear([(0, "#fbf1da"), (100, "#ecd8b0")]),
           stroke="#5e3a1e", sw=4)
    s.path(rounded_rect_d(38, 92, w - 76, h - 140, 14), stroke="#d8bd8a", sw=2.5)
    for x, y in ((26, 70), (w - 26, 70), (26, h - 26), (w - 26, h - 26)):
        s.circle(x, y, 12, fill=s.radial([(0, "#fff0b0"), (60, BRASS), (100, "#8a5a1a")], 35, 35, 70),
                 stroke=OUTLINE, sw=3)
    # Title band: an ember ribbon with folded tails.
    band = s.linear([(0, "#f4a24a"), (55, "#d8602a"), (100, "#a23a18")])
    tail = dark("#d8602a", 0.35)
    s.poly([(40, 40), (110, 40), (110, 120), (40, 120), (62, 80)], fill=tail, stroke=OUTLINE, sw=5)
    s.poly([(w - 40, 40), (w - 110, 40), (w - 110, 120), (w - 40, 120), (w - 62, 80)], fill=tail, stroke=OUTLINE,
           sw=5)
    s.path(rounded_rect_d(80, 10, w - 160, 100, 20), fill=band, stroke=OUTLINE, sw=6)
    s.path(rounded_rect_d(96, 20, w - 192, 30, 14), fill="#ffffff", fill_opacity=0.25)
    s.path("M96 96 H%s" % f(w - 96), stroke=dark("#d8602a", 0.4), sw=3, stroke_opacity=0.6)
    return s.text()


def slider_background():
    s = Svg(400, 40)
    s.path(rounded_rect_d(3, 3, 394, 34, 17), fill=s.linear([(0, "#1e140f"), (100, "#4a3427")]), stroke=OUTLINE,
           sw=4)
    s.path("M20 30 H380", stroke="#ffffff", sw=2, stroke_opacity=0.15)
    return s.text()


def slider_fill():
    s = Svg(400, 40)
    s.path(rounded_rect_d(7, 7, 386, 26, 13), fill=s.linear([(0, "#ffd27a"), (50, EMBER), (100, "#b8491a")]))
    s.path(rounded_rect_d(16, 10, 368, 7, 3.5), fill="#ffffff", fill_opacity=0.45)
    return s.text()


def slider_handle():
    s = Svg(64, 64)
    s.circle(32, 35, 26, fill="#1e0f08", fill_opacity=0.35)
    s.circle(32, 32, 26, fill=s.radial([(0, "#fff0b0"), (55, BRASS), (100, "#7a4a12")], 38, 30, 72),
             stroke=OUTLINE, sw=4)
    s.circle(32, 32, 12, fill="none", stroke="#8a5a1a", sw=2.5)
    s.ellipse(24, 22, 8, 5, fill="#ffffff", fill_opacity=0.6, transform="rotate(-30 24 22)")
    return s.text()


def toggle(on):
    s = Svg(128, 64)
    base = GREEN if on else "#8a7f76"
    s.path(rounded_rect_d(4, 6, 120, 54, 27), fill=s.linear([(0, dark(base, 0.35)), (100, light(base, 0.1))]),
           stroke=OUTLINE, sw=4)
    kx = 94 if on else 34
    s.circle(kx, 35, 22, fill="#1e0f08", fill_opacity=0.3)
    s.circle(kx, 32, 22, fill=s.radial([(0, "#ffffff"), (60, "#f1e6d6"), (100, "#bfae9a")], 38, 30, 72),
             stroke=OUTLINE, sw=3.5)
    if on:
        s.path("M24 33 L32 41 L46 25", stroke="#ffffff", sw=6)
    else:
        s.circle(94, 33, 9, stroke="#f1e6d6", sw=5)
    return s.text()


# ---------------------------------------------------------------- currency and status icons

def coin(grey=False, size=128):
    s = Svg(size, size, 128, 128)
    if grey:
        rim, face, deep = "#e6e6e6", "#c8c8c8", "#7a7a7a"
        out = "#4a4a4a"
    else:
        rim, face, deep = "#ffe08a", "#e9b634", "#9a6212"
        out = OUTLINE
    s.ellipse(64, 70, 54, 54, fill=deep, stroke=out, sw=5)
    s.circle(64, 62, 54, fill=s.radial([(0, light(rim, 0.5)), (50, rim), (100, face)], 38, 30, 75), stroke=out, sw=5)
    s.circle(64, 62, 40, fill=s.linear([(0, face), (100, light(face, 0.25))]), stroke=deep, sw=3)
    # Embossed hammer-and-spark stamp.
    s.poly(star_pts(64, 62, 24, 10, 4, -90), fill=light(rim, 0.35), stroke=deep, sw=3)
    s.circle(64, 62, 5, fill=deep)
    s.path("M30 38 A40 40 0 0 1 58 20", stroke="#ffffff", sw=5, stroke_opacity=0.7)
    return s.text()


def heart_icon(grey=False, size=128):
    s = Svg(size, size, 128, 128)
    base = "#c8c8c8" if grey else "#e8364a"
    d = heart_d(64, 66, 50)
    s.path(heart_d(64, 70, 50), fill=dark(base, 0.5), stroke=OUTLINE if not grey else "#4a4a4a", sw=5)
    s.path(d, fill=s.radial([(0, light(base, 0.5)), (55, base), (100, dark(base, 0.3))], 35, 30, 80),
           stroke=OUTLINE if not grey else "#4a4a4a", sw=5)
    s.ellipse(42, 42, 14, 9, fill="#ffffff", fill_opacity=0.65, transform="rotate(-35 42 42)")
    return s.text()


def star_icon(on=True, size=128):
    s = Svg(size, size, 128, 128)
    pts = star_pts(64, 68, 58, 26)
    if on:
        s.poly([(x, y + 5) for x, y in pts], fill="#9a6212", stroke=OUTLINE, sw=5)
        s.poly(pts, fill=s.radial([(0, "#fff6c0"), (45, "#ffd23a"), (100, "#e08a12")], 40, 35, 75), stroke=OUTLINE,
               sw=5)
        s.poly(star_pts(64, 68, 34, 15), fill="#ffffff", fill_opacity=0.18)
        s.path("M44 50 L58 48 L64 28", stroke="#ffffff", sw=5, stroke_opacity=0.75)
    else:
        s.poly(pts, fill=s.linear([(0, "#3a2a22"), (100, "#5a463a")]), stroke=OUTLINE, sw=5)
        s.poly(star_pts(64, 68, 40, 18), fill="#1e140f", fill_opacity=0.45)
    return s.text()


def close_icon():
    s = Svg(128, 128)
    s.circle(64, 70, 54, fill=dark(RED, 0.45), stroke=OUTLINE, sw=5)
    s.circle(64, 62, 54, fill=s.radial([(0, light(RED, 0.45)), (60, RED), (100, dark(RED, 0.25))], 40, 30, 75),
             stroke=OUTLINE, sw=5)
    s.path("M44 42 L84 82 M84 42 L44 82", stroke=OUTLINE, sw=22)
    s.path("M44 42 L84 82 M84 42 L44 82", stroke=CREAM, sw=13)
    s.ellipse(46, 34, 16, 8, fill="#ffffff", fill_opacity=0.4, transform="rotate(-30 46 34)")
    return s.text()


def tick_icon():
    s = Svg(128, 128)
    d = "M18 66 L50 98 L112 30"
    s.path("M18 72 L50 104 L112 36", stroke=dark(GREEN, 0.5), sw=30)
    s.path(d, stroke=OUTLINE, sw=30)
    s.path(d, stroke=s.linear([(0, light(GREEN, 0.4)), (100, dark(GREEN, 0.1))]), sw=20)
    s.path("M22 64 L50 92", stroke="#ffffff", sw=5, stroke_opacity=0.55)
    return s.text()


def cross_icon():
    s = Svg(128, 128)
    d = "M28 28 L100 100 M100 28 L28 100"
    s.path("M28 34 L100 106 M100 34 L28 106", stroke=dark(RED, 0.5), sw=30)
    s.path(d, stroke=OUTLINE, sw=30)
    s.path(d, stroke=s.linear([(0, light(RED, 0.4)), (100, dark(RED, 0.1))]), sw=20)
    s.path("M32 30 L60 58", stroke="#ffffff", sw=5, stroke_opacity=0.55)
    return s.text()


def ribbon_badge(base, w=260, h=80):
    s = Svg(w, h)
    tail = dark(base, 0.35)
    s.poly([(4, 24), (40, 24), (40, 72), (4, 72), (18, 48)], fill=tail, stroke=OUTLINE, sw=4)
    s.poly([(w - 4, 24), (w - 40, 24), (w - 40, 72), (w - 4, 72), (w - 18, 48)], fill=tail, stroke=OUTLINE, sw=4)
    s.path(rounded_rect_d(24, 6, w - 48, 58, 12), fill=s.linear([(0, light(base, 0.35)), (60, base),
                                                                 (100, dark(base, 0.2))]), stroke=OUTLINE, sw=5)
    s.path(rounded_rect_d(34, 12, w - 68, 16, 8), fill="#ffffff", fill_opacity=0.3)
    return s.text()


def discount_badge():
    s = Svg(128, 128)
    pts = star_pts(64, 64, 60, 50, 16)
    s.poly([(x, y + 4) for x, y in pts], fill="#1e0f08", fill_opacity=0.3)
    s.poly(pts, fill=s.radial([(0, "#fff0a0"), (50, "#ffc23a"), (100, "#e0701a")], 40, 35, 75), stroke=OUTLINE, sw=4)
    s.circle(64, 64, 40, stroke="#b8491a", sw=3, stroke_opacity=0.6)
    s.path("M34 40 A40 40 0 0 1 60 24", stroke="#ffffff", sw=5, stroke_opacity=0.6)
    return s.text()


def hand():
    # A gloved hand pointing up and to the left, fingertip at the top-left of the box.
    s = Svg(128, 128)
    glove = s.linear([(0, "#ffffff"), (100, "#e8dccb")], 0, 0, 100, 100)
    shade = "#c9b8a0"
    outline = "M30 18 C30 10 42 8 46 16 L60 52 C64 46 74 46 78 54 C82 48 92 48 96 58 C100 54 110 56 112 66 " \
              "L116 86 C118 104 106 122 86 122 L70 122 C58 122 50 116 44 106 L26 78 C22 70 30 62 38 68 L46 76 Z"
    s.path(outline, fill="#1e0f08", fill_opacity=0.3, transform="translate(3 4)")
    s.path(outline, fill=glove, stroke=OUTLINE, sw=5)
    s.path("M60 52 L66 72 M78 54 L82 72 M96 58 L98 74", stroke=shade, sw=3.5)
    s.path("M52 104 C62 112 82 112 96 104", stroke=shade, sw=3)
    s.path("M36 18 L46 44", stroke="#ffffff", sw=4, stroke_opacity=0.9)
    s.rect(62, 108, 48, 16, 6, fill=s.linear([(0, "#f08a24"), (100, "#b8491a")]), stroke=OUTLINE, sw=4)
    return s.text()


def spotlight():
    s = Svg(512, 512)
    g = s.radial_user([(0, SOOT, 0.0), (46, SOOT, 0.0), (62, SOOT, 0.6), (100, SOOT, 0.82)], 256, 256, 256)
    s.rect(0, 0, 512, 512, fill=g)
    return s.text()


def lock_icon():
    s = Svg(128, 128)
    s.path("M38 60 V40 A26 26 0 0 1 90 40 V60", stroke=OUTLINE, sw=20)
    s.path("M38 60 V40 A26 26 0 0 1 90 40 V60", stroke=s.linear([(0, "#d8dde3"), (100, "#6b7280")]), sw=11)
    s.path(rounded_rect_d(20, 54, 88, 66, 14), fill=dark(BRASS, 0.45), stroke=OUTLINE, sw=5, transform="translate(0 4)")
    s.path(rounded_rect_d(20, 54, 88, 64, 14), fill=s.linear([(0, "#ffe08a"), (50, BRASS), (100, "#8a5a1a")]),
           stroke=OUTLINE, sw=5)
    s.circle(64, 80, 9, fill=OUTLINE)
    s.path("M64 84 L64 102", stroke=OUTLINE, sw=8)
    s.path("M30 62 H70", stroke="#ffffff", sw=5, stroke_opacity=0.55)
    return s.text()


def plus_icon():
    s = Svg(128, 128)
    s.circle(64, 70, 54, fill=dark(GREEN, 0.45), stroke=OUTLINE, sw=5)
    s.circle(64, 62, 54, fill=s.radial([(0, light(GREEN, 0.45)), (60, GREEN), (100, dark(GREEN, 0.25))], 40, 30, 75),
             stroke=OUTLINE, sw=5)
    s.path("M64 36 V88 M38 62 H90", stroke=OUTLINE, sw=24)
    s.path("M64 36 V88 M38 62 H90", stroke=CREAM, sw=14)
    s.ellipse(46, 34, 16, 8, fill="#ffffff", fill_opacity=0.4, transform="rotate(-30 46 34)")
    return s.text()


def _glyph(s, d, sw=5):
    # Cream glyph with a soot outline and a soft drop, made to sit on a round button.
    s.path(d, fill=OUTLINE, fill_opacity=0.35, stroke=OUTLINE, sw=sw, stroke_opacity=0.35, transform="translate(0 4)")
    s.path(d, fill=s.linear([(0, "#fffaf0"), (100, "#efd8b0")]), stroke=OUTLINE, sw=sw)


def _stroke_glyph(s, d, width):
    s.path(d, stroke=OUTLINE, sw=width + 9, stroke_opacity=0.35, transform="translate(0 4)")
    s.path(d, stroke=OUTLINE, sw=width + 9)
    s.path(d, stroke="#fff6e4", sw=width)


def gear_path(cx, cy, r_out, r_in, teeth, hole):
    pts = []
    n = teeth * 4
    for i in range(n):
        a = 2 * math.pi * (i - 0.5) / n
        r = r_out if (i % 4) in (1, 2) else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    k = 28
    hole_pts = [(cx + hole * math.cos(-2 * math.pi * i / k), cy + hole * math.sin(-2 * math.pi * i / k))
                for i in range(k)]
    return poly_d(pts) + " " + poly_d(hole_pts)


def settings_icon():
    s = Svg(128, 128)
    d = gear_path(64, 62, 56, 44, 8, 17)
    s.path(gear_path(64, 67, 56, 44, 8, 17), fill=dark(IRON, 0.5), stroke=OUTLINE, sw=5)
    s.path(d, fill=s.radial([(0, "#d8dde3"), (55, "#8a929c"), (100, "#4a4f57")], 40, 32, 75), stroke=OUTLINE, sw=5)
    s.circle(64, 62, 28, stroke="#5a606a", sw=3)
    s.circle(64, 62, 17, fill="none", stroke=BRASS, sw=5)
    s.path("M30 40 A40 40 0 0 1 56 22", stroke="#ffffff", sw=5, stroke_opacity=0.6)
    return s.text()


SPEAKER = "M18 48 H40 L66 24 V104 L40 80 H18 Z"


def sound_icon(on):
    s = Svg(128, 128)
    _glyph(s, SPEAKER)
    if on:
        _stroke_glyph(s, "M80 46 A22 22 0 0 1 80 82", 8)
        _stroke_glyph(s, "M92 32 A40 40 0 0 1 92 96", 8)
    else:
        _stroke_glyph(s, "M82 46 L112 78 M112 46 L82 78", 8)
        s.path("M82 46 L112 78 M112 46 L82 78", stroke=RED, sw=8)
    return s.text()


def motion_icon(on):
    # A ball with speed lines behind it; "off" crosses the lines out.
    s = Svg(128, 128)
    _glyph(s, circle_d(84, 64, 22))
    for y, x0 in ((44, 18), (64, 10), (84, 18)):
        _stroke_glyph(s, "M%d %d H52" % (x0, y), 8)
    if not on:
        s.path("M22 100 L106 28", stroke=OUTLINE, sw=16)
        s.path("M22 100 L106 28", stroke=RED, sw=8)
    return s.text()


def _merged_glyph(s, shapes, sw=5):
    # Outline every part first and fill afterwards, so overlapping parts read as one shape.
    for d in shapes:
        s.path(d, fill=OUTLINE, fill_opacity=0.35, stroke=OUTLINE, sw=sw * 2, stroke_opacity=0.35,
               transform="translate(0 4)")
    for d in shapes:
        s.path(d, fill=OUTLINE, stroke=OUTLINE, sw=sw * 2)
    fill = s.linear([(0, "#fffaf0"), (100, "#efd8b0")])
    for d in shapes:
        s.path(d, fill=fill)


def music_icon(on):
    s = Svg(128, 128)
    beam = poly_d([(44, 30), (104, 16), (104, 34), (44, 48)])
    stems = rounded_rect_d(40, 34, 10, 62, 3) + " " + rounded_rect_d(96, 20, 10, 62, 3)
    head1 = "M22 96 A15 11 -20 1 0 52 92 A15 11 -20 1 0 22 96 Z"
    head2 = "M78 82 A15 11 -20 1 0 108 78 A15 11 -20 1 0 78 82 Z"
    _merged_glyph(s, [beam, stems, head1, head2], 4)
    if not on:
        s.path("M18 22 L110 108", stroke=OUTLINE, sw=18)
        s.path("M18 22 L110 108", stroke=RED, sw=9)
    return s.text()


def play_icon():
    s = Svg(128, 128)
    _glyph(s, "M40 20 C36 18 32 20 32 26 V102 C32 108 36 110 40 108 L104 70 C110 66 110 62 104 58 Z", 6)
    return s.text()


def back_icon():
    s = Svg(128, 128)
    _glyph(s, "M14 62 L56 22 V44 H108 C112 44 114 46 114 50 V76 C114 80 112 82 108 82 H56 V104 Z", 6)
    return s.text()


def language_icon():
    s = Svg(128, 128)
    s.circle(64, 66, 50, fill=OUTLINE, fill_opacity=0.35)
    s.circle(64, 62, 50, fill=s.radial([(0, "#a8e0ff"), (60, "#3a8ad8"), (100, "#1f4f94")], 38, 32, 75),
             stroke=OUTLINE, sw=5)
    land = "#5fbf5a"
    s.path("M30 38 C40 30 52 34 56 42 C60 52 48 56 46 66 C44 76 34 74 28 66 C22 56 22 44 30 38 Z", fill=land,
           stroke=OUTLINE, sw=3)
    s.path("M70 26 C82 24 98 32 104 44 C106 52 96 52 92 60 C88 72 96 80 88 92 C80 100 70 92 72 80 "
           "C74 70 66 64 68 54 C70 44 62 34 70 26 Z", fill=land, stroke=OUTLINE, sw=3)
    s.path("M14 62 H114 M64 12 C40 30 40 94 64 112 M64 12 C88 30 88 94 64 112", stroke="#ffffff", sw=2.5,
           stroke_opacity=0.45)
    s.circle(64, 62, 50, stroke=OUTLINE, sw=5)
    s.ellipse(44, 34, 14, 8, fill="#ffffff", fill_opacity=0.5, transform="rotate(-30 44 34)")
    return s.text()


# ---------------------------------------------------------------- logo and backgrounds

def anvil_d(cx, cy, w):
    k = w / 200.0
    pts = [(-100, -40), (60, -40), (100, -30), (70, -14), (40, -10), (30, 20), (60, 40), (-60, 40), (-30, 20),
           (-40, -10), (-80, -14)]
    return poly_d([(cx + x * k, cy + y * k) for x, y in pts])


def title():
    # The emblem behind the game's name: a shield with an anvil, a hammer and a burst of sparks.
    s = Svg(512, 400)
    glow = s.radial_user([(0, "#ffd27a", 0.9), (40, "#ff7a1a", 0.45), (100, "#ff7a1a", 0.0)], 256, 180, 220)
    s.circle(256, 180, 220, fill=glow)
    shield = "M256 20 L420 64 C420 200 370 300 256 372 C142 300 92 200 92 64 Z"
    s.path(shield, fill="#1e0f08", fill_opacity=0.35, transform="translate(4 8)")
    s.path(shield, fill=s.linear([(0, "#e0b04a"), (50, "#b8862b"), (100, "#7a4a12")]), stroke=OUTLINE, sw=8)
    inner = "M256 44 L398 82 C396 196 352 282 256 346 C160 282 116 196 114 82 Z"
    s.path(inner, fill=s.linear([(0, "#5a3020"), (100, "#2a150c")]), stroke="#7a4a12", sw=4)
    for x, y in ((256, 58), (150, 96), (362, 96)):
        s.circle(x, y, 7, fill="#ffe08a", stroke=OUTLINE, sw=2.5)
    # Sparks.
    for (x, y, r) in ((256, 120, 30), (196, 140, 14), (320, 136, 18), (230, 96, 10), (292, 100, 12)):
        s.poly(star_pts(x, y, r, r * 0.32, 4), fill="#ffe08a")
        s.circle(x, y, r * 0.25, fill="#ffffff")
    # Hammer crossing behind the anvil.
    s.path("M190 250 L318 140", stroke=OUTLINE, sw=22)
    s.path("M190 250 L318 140", stroke=s.linear([(0, "#c98a5a"), (100, "#7a4a26")]), sw=12)
    s.path(poly_d([(294, 120), (330, 90), (356, 120), (320, 150)]), fill=s.linear([(0, "#d8dde3"), (100, "#5a606a")]),
           stroke=OUTLINE, sw=6)
    s.path(anvil_d(256, 236, 220), fill=s.linear([(0, "#8a929c"), (45, "#4a4f57"), (100, "#23262b")]),
           stroke=OUTLINE, sw=7)
    s.path("M160 200 H312", stroke="#ffffff", sw=5, stroke_opacity=0.4)
    s.path("M300 196 C320 196 350 200 366 206", stroke="#ff9a3a", sw=5, stroke_opacity=0.8)  # hot edge
    s.path("M122 76 L236 44", stroke="#ffffff", sw=6, stroke_opacity=0.5)
    return s.text()


def _rivet(s, x, y, r=7):
    s.circle(x, y + 1.5, r, fill="#000000", fill_opacity=0.35)
    s.circle(x, y, r, fill=s.radial([(0, "#d8dde3"), (60, "#7a828c"), (100, "#3a3e45")], 35, 30, 75))


def background_metal():
    s = Svg(720, 1280)
    s.rect(0, 0, 720, 1280, fill=s.linear([(0, "#3a3f47"), (60, "#2a2d33"), (100, "#1b1c20")]))
    for row in range(5):
        y = row * 256
        for col in range(2):
            x = col * 360
            s.rect(x + 8, y + 8, 344, 240, 10, fill=s.linear([(0, "#4e545d"), (100, "#33373d")], 0, 0, 30, 100),
                   stroke="#15161a", sw=4)
            s.path("M%s %s H%s" % (x + 20, y + 16, x + 200), stroke="#ffffff", sw=3, stroke_opacity=0.12)
            for rx, ry in ((x + 24, y + 24), (x + 336, y + 24), (x + 24, y + 232), (x + 336, y + 232)):
                _rivet(s, rx, ry)
    glow = s.radial_user([(0, "#ff7a1a", 0.55), (50, "#c2410c", 0.25), (100, "#c2410c", 0.0)], 360, 1380, 760)
    s.rect(0, 0, 720, 1280, fill=glow)
    top = s.linear([(0, "#000000", 0.45), (100, "#000000", 0.0)])
    s.rect(0, 0, 720, 260, fill=top)
    for x, y, r in ((120, 1120, 5), (220, 1060, 3), (540, 1090, 4), (620, 1180, 3), (380, 1010, 2.5), (90, 980, 2)):
        s.circle(x, y, r, fill="#ffb347", fill_opacity=0.8)
    return s.text()


def background_wood():
    s = Svg(720, 1280)
    s.rect(0, 0, 720, 1280, fill="#5a3a22")
    shades = ["#8a5a32", "#7a4e2a", "#94643a", "#80532e", "#8c5c34", "#76492a"]
    for i in range(6):
        x = i * 120
        s.rect(x + 3, 0, 114, 1280, fill=s.linear([(0, light(shades[i], 0.08)), (100, dark(shades[i], 0.12))],
                                                   0, 0, 100, 0))
        for k in range(7):
            y = 60 + k * 180 + (i * 53) % 120
            s.path("M%s %s C%s %s %s %s %s %s" % tuple(f(v) for v in (x + 20, y, x + 50, y + 40, x + 70, y - 30,
                                                                      x + 100, y + 20)),
                   stroke=dark(shades[i], 0.4), sw=3, stroke_opacity=0.35)
        s.ellipse(x + 60, 300 + (i * 211) % 800, 10, 22, fill=dark(shades[i], 0.45), fill_opacity=0.5)
        s.rect(x, 0, 4, 1280, fill="#2a180c", fill_opacity=0.8)
    for y in (180, 1100):
        s.rect(0, y, 720, 40, fill=s.linear([(0, "#6b7280"), (100, "#33373d")]))
        for x in range(30, 720, 120):
            _rivet(s, x + 30, y + 20, 6)
    s.rect(0, 0, 720, 1280, fill=s.radial_user([(0, "#ffd27a", 0.18), (60, "#000000", 0.1), (100, "#000000", 0.5)],
                                               360, 640, 800))
    return s.text()


def background_jewelry():
    s = Svg(720, 1280)
    s.rect(0, 0, 720, 1280, fill=s.linear([(0, "#3a1a4a"), (50, "#2a1238"), (100, "#160a20")]))
    # Quilted velvet.
    for row in range(-1, 12):
        for col in range(-1, 7):
            cx = col * 120 + (60 if row % 2 else 0)
            cy = row * 120
            s.poly([(cx, cy - 60), (cx + 60, cy), (cx, cy + 60), (cx - 60, cy)],
                   fill=s.radial_user([(0, "#6a2e80", 0.55), (100, "#2a1238", 0.0)], cx - 10, cy - 14, 64),
                   stroke="#1a0a22", sw=3, stroke_opacity=0.6)
            s.circle(cx, cy + 60, 4, fill="#d9a441", fill_opacity=0.7)
    s.rect(0, 0, 720, 1280, fill=s.radial_user([(0, "#ffffff", 0.0), (55, "#000000", 0.0), (100, "#000000", 0.55)],
                                               360, 640, 820))
    for x, y, r in ((90, 160, 12), (620, 240, 9), (560, 1040, 14), (140, 980, 8), (360, 90, 7), (660, 700, 8),
                    (60, 620, 7)):
        s.poly(star_pts(x, y, r, r * 0.25, 4), fill="#ffffff", fill_opacity=0.8)
    return s.text()


def home_background():
    s = Svg(720, 1280)
    s.rect(0, 0, 720, 1280, fill=s.linear([(0, "#1b1216"), (45, "#3a2118"), (100, "#1a0f0a")]))
    # Stone wall.
    for row in range(16):
        y = 380 + row * 56
        off = 0 if row % 2 else 60
        for col in range(-1, 7):
            x = col * 120 + off
            tone = ["#4a3428", "#54392b", "#443026", "#5a3e2e"][(row * 3 + col) % 4]
            s.rect(x + 3, y + 3, 114, 50, 8, fill=tone, stroke="#1e120c", sw=3)
    # Furnace mouth with fire.
    s.path("M180 1010 V760 A180 180 0 0 1 540 760 V1010 Z", fill="#2a1810", stroke="#120a06", sw=10)
    s.path("M220 1010 V780 A140 140 0 0 1 500 780 V1010 Z",
           fill=s.linear([(0, "#ff9a3a"), (60, "#e0441a"), (100, "#7a1a08")]))
    s.path("M240 1010 C250 900 300 920 300 840 C330 900 360 860 360 780 C400 860 440 880 420 940 C460 920 470 960 "
           "480 1010 Z", fill=s.linear([(0, "#fff3b0"), (60, "#ffb347"), (100, "#ff7a1a")]))
    s.rect(0, 0, 720, 1280, fill=s.radial_user([(0, "#ff9a3a", 0.45), (45, "#ff7a1a", 0.12), (100, "#000000", 0.0)],
                                               360, 900, 620))
    # Floor.
    s.rect(0, 1010, 720, 270, fill=s.linear([(0, "#3a2418"), (100, "#140c08")]))
    s.path("M0 1010 H720", stroke="#1e120c", sw=8)
    # Anvil in front.
    s.path(anvil_d(360, 1090, 360), fill=s.linear([(0, "#7a828c"), (50, "#3a3e45"), (100, "#1b1c20")]),
           stroke="#120a06", sw=8)
    s.path("M210 1030 H470", stroke="#ffb347", sw=5, stroke_opacity=0.6)
    # Embers drifting up.
    for x, y, r in ((300, 700, 5), (420, 640, 4), (360, 560, 3), (250, 600, 3), (470, 520, 2.5), (330, 460, 2),
                    (400, 420, 2.5), (280, 380, 2)):
        s.circle(x, y, r * 2.4, fill="#ff9a3a", fill_opacity=0.25)
        s.circle(x, y, r, fill="#ffd27a")
    # Hanging chains and a soft vignette.
    for x in (90, 630):
        for k in range(8):
            s.ellipse(x, 20 + k * 34, 9, 17, stroke="#6b7280", sw=5)
    s.rect(0, 0, 720, 1280, fill=s.radial_user([(0, "#000000", 0.0), (60, "#000000", 0.1), (100, "#000000", 0.6)],
                                               360, 700, 820))
    return s.text()


# ---------------------------------------------------------------- board furniture

def top_bar():
    s = Svg(720, 180)
    s.path("M0 0 H720 V140 C720 156 708 164 692 164 H28 C12 164 0 156 0 140 Z", fill="#1e0f08", fill_opacity=0.4,
           transform="translate(0 8)")
    s.path("M0 0 H720 V140 C720 156 708 164 692 164 H28 C12 164 0 156 0 140 Z",
           fill=s.linear([(0, "#9a6a3a"), (60, "#7a4e2a"), (100, "#5a361c")]), stroke=OUTLINE, sw=6)
    for y in (44, 92):
        s.path("M8 %d H712" % y, stroke="#4a2c16", sw=3, stroke_opacity=0.6)
    # The brass trim runs along the lower rim, under the counts; the rivets sit in the corners, clear of the texts.
    s.path("M14 156 H706", stroke=s.linear([(0, "#ffe08a"), (50, BRASS), (100, "#8a5a1a")], 0, 0, 100, 0), sw=8)
    for x in (12, 708):
        _rivet(s, x, 18, 6)
        _rivet(s, x, 134, 6)
    s.path("M40 10 H480", stroke="#ffffff", sw=4, stroke_opacity=0.25)
    return s.text()


def score_bar():
    s = Svg(400, 56)
    s.path(rounded_rect_d(3, 3, 394, 50, 25), fill=s.linear([(0, "#ffe08a"), (50, BRASS), (100, "#7a4a12")]),
           stroke=OUTLINE, sw=4)
    s.path(rounded_rect_d(12, 12, 376, 32, 16), fill=s.linear([(0, "#120a06"), (100, "#3a2418")]))
    s.path("M24 8 H240", stroke="#ffffff", sw=3, stroke_opacity=0.5)
    return s.text()


def score_bar_fill():
    s = Svg(400, 56)
    s.path(rounded_rect_d(12, 12, 376, 32, 16), fill=s.linear([(0, "#ffe08a"), (45, "#ff9a2a"), (100, "#c2410c")]))
    s.path(rounded_rect_d(22, 15, 356, 9, 4.5), fill="#ffffff", fill_opacity=0.5)
    return s.text()


def highlight_ring():
    s = Svg(128, 128)
    s.path(rounded_rect_d(5, 5, 118, 118, 18), stroke=OUTLINE, sw=10)
    s.path(rounded_rect_d(5, 5, 118, 118, 18), stroke=s.linear([(0, "#fff3b0"), (100, "#ffb347")], 0, 0, 100, 100),
           sw=5.5)
    for d in ("M4 30 V4 H30", "M98 4 H124 V30", "M124 98 V124 H98", "M30 124 H4 V98"):
        s.path(d, stroke=OUTLINE, sw=11)
        s.path(d, stroke="#ffffff", sw=5)
    return s.text()


def hint_glow():
    s = Svg(128, 128)
    s.circle(64, 64, 62, fill=s.radial([(0, "#fff8e0", 0.95), (45, "#ffe08a", 0.6), (100, "#ffb347", 0.0)]))
    return s.text()


# ---------------------------------------------------------------- particles (white, tinted at run time)

def particle(kind):
    s = Svg(64, 64)
    if kind == "Spark":
        s.circle(32, 32, 26, fill=s.radial([(0, "#ffffff", 0.8), (100, "#ffffff", 0.0)]))
        s.poly(star_pts(32, 32, 30, 5, 4), fill="#ffffff")
    elif kind == "Smoke":
        for cx, cy, r in ((26, 36, 18), (40, 30, 16), (32, 22, 14), (44, 42, 12)):
            s.circle(cx, cy, r, fill=s.radial([(0, "#ffffff", 0.7), (70, "#e0e0e0", 0.35), (100, "#d0d0d0", 0.0)]))
    elif kind == "Shard":
        s.poly([(10, 40), (30, 6), (54, 22), (40, 58)], fill=s.linear([(0, "#ffffff"), (100, "#b8b8b8")], 0, 0, 100,
                                                                          100))
        s.poly([(10, 40), (30, 6), (34, 30)], fill="#ffffff")
        s.poly([(10, 40), (30, 6), (54, 22), (40, 58)], stroke="#8a8a8a", sw=2)
    elif kind == "Star":
        s.poly(star_pts(32, 34, 29, 13), fill=s.radial([(0, "#ffffff"), (100, "#d8d8d8")]), stroke="#9a9a9a", sw=2)
    elif kind == "Glow":
        s.circle(32, 32, 31, fill=s.radial([(0, "#ffffff", 1.0), (35, "#ffffff", 0.55), (100, "#ffffff", 0.0)]))
    elif kind == "Heart":
        s.path(heart_d(32, 33, 26), fill=s.radial([(0, "#ffffff"), (100, "#d0d0d0")], 35, 30, 75), stroke="#9a9a9a",
               sw=2)
    return s.text()


def particle_coin():
    s = Svg(64, 64)
    s.circle(32, 32, 28, fill=s.radial([(0, "#ffffff"), (70, "#e0e0e0"), (100, "#a0a0a0")], 38, 32, 75),
             stroke="#7a7a7a", sw=2.5)
    s.circle(32, 32, 19, stroke="#9a9a9a", sw=2.5)
    s.poly(star_pts(32, 32, 12, 5, 4), fill="#bdbdbd")
    return s.text()


def ui_kit():
    out = {
        "UI/Button": button(EMBER), "UI/ButtonPressed": button(EMBER, True),
        "UI/ButtonDisabled": button("#9a918a"),
        "UI/ButtonGreen": button(GREEN), "UI/ButtonGreenPressed": button(GREEN, True),
        "UI/ButtonRed": button(RED), "UI/ButtonRedPressed": button(RED, True),
        "UI/ButtonRound": button_round(EMBER),
        "UI/PopupFrame": popup_frame(), "UI/Panel": panel(True), "UI/PanelDark": panel(False),
        "UI/SliderBackground": slider_background(), "UI/SliderFill": slider_fill(),
        "UI/SliderHandle": slider_handle(), "UI/ToggleOn": toggle(True), "UI/ToggleOff": toggle(False),
        "UI/Coin": coin(), "UI/Heart": heart_icon(), "UI/Star": star_icon(True), "UI/StarEmpty": star_icon(False),
        "UI/Close": close_icon(), "UI/Tick": tick_icon(), "UI/Cross": cross_icon(),
        "UI/BadgeMostPopular": ribbon_badge("#d8432f"), "UI/BadgeBestValue": ribbon_badge("#3f9a5a"),
        "UI/BadgeDiscount": discount_badge(), "UI/Hand": hand(), "UI/Spotlight": spotlight(),
        "UI/Lock": lock_icon(), "UI/Plus": plus_icon(), "UI/Settings": settings_icon(),
        "UI/SoundOn": sound_icon(True), "UI/SoundOff": sound_icon(False),
        "UI/MusicOn": music_icon(True), "UI/MusicOff": music_icon(False),
        "UI/MotionOn": motion_icon(True), "UI/MotionOff": motion_icon(False),
        "UI/Play": play_icon(), "UI/Back": back_icon(), "UI/Language": language_icon(), "UI/Title": title(),
        "UI/HomeBackground": home_background(),
        "Game/BackgroundMetal": background_metal(), "Game/BackgroundWood": background_wood(),
        "Game/BackgroundJewelry": background_jewelry(), "Game/TopBar": top_bar(), "Game/ScoreBar": score_bar(),
        "Game/ScoreBarFill": score_bar_fill(), "Game/StarOff": star_icon(False), "Game/StarOn": star_icon(True),
        "Game/Highlight": highlight_ring(), "Game/HintGlow": hint_glow(),
        "Particles/Coin": particle_coin(),
    }
    for kind in ("Spark", "Smoke", "Shard", "Star", "Glow", "Heart"):
        out["Particles/" + kind] = particle(kind)
    return out

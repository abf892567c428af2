"""Pictures the meta-game asks for beyond the core kit: time boosters, machines, coin rewards and shop packs, the
journeyman and avatars, the roulette wheel, the gift box and the story's buildings."""

import math

from svglib import OUTLINE, Svg, dark, f, heart_d, light, poly_d, rounded_rect_d, star_pts
from ui import BRASS, GREEN, RED, anvil_d

GOLD = ("#fff0a0", "#e9b634", "#9a6212")
SKIN = "#f2c29a"
SKIN_SHADE = "#d99a70"


def _metal(s, tones, x2=0, y2=100):
    return s.linear([(0, tones[0]), (45, tones[1]), (100, tones[2])], 0, 0, x2, y2)


def heart_empty():
    s = Svg(128, 128)
    s.path(heart_d(64, 66, 50), fill=s.linear([(0, "#3a2a22"), (100, "#5a463a")]), stroke=OUTLINE, sw=5)
    s.path(heart_d(64, 68, 34), fill="#1e140f", fill_opacity=0.45)
    return s.text()


# ---------------------------------------------------------------- time boosters (hourglasses)

def hourglass(frame, sand_top, gem=None):
    s = Svg(128, 128)
    s.ellipse(64, 120, 36, 5, fill="#1e0f08", fill_opacity=0.3)
    glass = "M40 22 C40 46 58 56 58 64 C58 72 40 82 40 106 H88 C88 82 70 72 70 64 C70 56 88 46 88 22 Z"
    s.path(glass, fill=s.linear([(0, "#e8fbff", 0.8), (100, "#a6d8ea", 0.6)], 0, 0, 100, 0), stroke=OUTLINE, sw=4)
    # Sand: what is left on top, the heap below, and the falling thread.
    top = 22 + (1 - sand_top) * 30
    s.path("M%s %s C%s %s 60 58 64 62 C68 58 %s %s %s %s Z" % (f(44 + (top - 22) * 0.3), f(top), f(46), f(top + 16),
                                                            f(82), f(top + 16), f(84 - (top - 22) * 0.3), f(top)),
           fill=s.linear([(0, "#ffd27a"), (100, "#e08a2a")]))
    s.path("M64 62 V100", stroke="#f0a040", sw=2.5)
    heap = 100 - (1 - sand_top) * 18
    s.path("M44 104 C50 %s 58 %s 64 %s C70 %s 78 %s 84 104 Z" % (f(heap + 2), f(heap - 4), f(heap - 6), f(heap - 4),
                                                              f(heap + 2)),
           fill=s.linear([(0, "#ffd27a"), (100, "#c8641a")]))
    s.path("M46 28 C46 44 56 52 58 58", stroke="#ffffff", sw=3, stroke_opacity=0.7)
    for y in (10, 104):
        s.path(rounded_rect_d(28, y, 72, 14, 6), fill=_metal(s, frame), stroke=OUTLINE, sw=4)
        s.path("M34 %d H80" % (y + 4), stroke="#ffffff", sw=2.5, stroke_opacity=0.55)
    for x in (32, 96):
        s.path("M%d 24 V104" % x, stroke=OUTLINE, sw=9)
        s.path("M%d 24 V104" % x, stroke=frame[1], sw=4)
    if gem:
        s.circle(64, 17, 6, fill=s.radial([(0, light(gem, 0.6)), (60, gem), (100, dark(gem, 0.35))], 35, 30, 80),
                 stroke=OUTLINE, sw=2.5)
    return s.text()


# ---------------------------------------------------------------- forge machines (material badges)

def _badge(s, base):
    s.circle(64, 68, 56, fill=dark(base, 0.5), stroke=OUTLINE, sw=5)
    s.circle(64, 62, 56, fill=s.radial([(0, light(base, 0.35)), (60, base), (100, dark(base, 0.3))], 40, 30, 75),
             stroke=OUTLINE, sw=5)
    s.circle(64, 62, 46, stroke=light(base, 0.25), sw=2.5, stroke_opacity=0.6)


def machine_metal():
    s = Svg(128, 128)
    _badge(s, "#5a606a")
    s.path(anvil_d(64, 78, 84), fill=_metal(s, ("#b8c0ca", "#5a606a", "#2a2d33")), stroke=OUTLINE, sw=4)
    s.path(rounded_rect_d(40, 50, 42, 12, 4), fill=s.linear([(0, "#fff3b0"), (50, "#ff9a2a"), (100, "#c2410c")]),
           stroke=OUTLINE, sw=3.5)
    for x, y, r in ((90, 40, 6), (82, 30, 4), (98, 52, 3.5)):
        s.poly(star_pts(x, y, r * 1.6, r * 0.5, 4), fill="#ffe08a")
    s.ellipse(44, 30, 16, 8, fill="#ffffff", fill_opacity=0.3, transform="rotate(-30 44 30)")
    return s.text()


def machine_wood():
    s = Svg(128, 128)
    _badge(s, "#7a4e2a")
    # A log end with rings, and a saw laid across it.
    s.circle(58, 66, 30, fill=s.radial([(0, "#f0c890"), (70, "#d69a5e"), (100, "#a86a3a")]), stroke=OUTLINE, sw=4)
    for r in (8, 15, 22):
        s.circle(58, 66, r, stroke="#a86a3a", sw=2)
    s.circle(58, 66, 30, stroke="#6a3a1a", sw=5)
    blade = "M60 34 L108 20 L112 34 L66 48 Z"
    s.path(blade, fill=_metal(s, ("#ffffff", "#b9c2cc", "#5a626c")), stroke=OUTLINE, sw=3.5)
    teeth = [(66, 48)]
    for i in range(8):
        x = 66 + i * 5.7
        y = 48 - i * 1.75
        teeth += [(x + 2.8, y + 3.5), (x + 5.7, y - 1.75)]
    s.poly(teeth + [(112, 34)], fill="#b9c2cc", stroke=OUTLINE, sw=1.5)
    s.path(rounded_rect_d(40, 30, 24, 16, 5), fill=s.linear([(0, "#e0504a"), (100, "#8a1a14")]), stroke=OUTLINE,
           sw=3.5, transform="rotate(-16 52 38)")
    return s.text()


def machine_jewelry():
    s = Svg(128, 128)
    _badge(s, "#5a2a78")
    pts = [(40, 48), (52, 34), (76, 34), (88, 48), (64, 96)]
    s.poly(pts, fill="#36c4d6", stroke=OUTLINE, sw=4)
    s.poly([(40, 48), (52, 34), (58, 48)], fill="#a8f0ff")
    s.poly([(58, 48), (52, 34), (76, 34), (70, 48)], fill="#7ae0f0")
    s.poly([(70, 48), (76, 34), (88, 48)], fill="#2aa8c0")
    s.poly([(40, 48), (58, 48), (64, 96)], fill="#5ad4e6")
    s.poly([(58, 48), (70, 48), (64, 96)], fill="#36c4d6")
    s.poly([(70, 48), (88, 48), (64, 96)], fill="#1f8aa8")
    s.poly(pts, stroke=OUTLINE, sw=4)
    s.path("M40 48 H88", stroke=OUTLINE, sw=2.5)
    s.poly(star_pts(92, 30, 9, 2.5, 4), fill="#ffffff")
    s.poly(star_pts(36, 80, 6, 1.8, 4), fill="#ffffff", fill_opacity=0.8)
    return s.text()


# ---------------------------------------------------------------- coins: rewards and shop packs

def _coin_side(s, cx, cy, r=16):
    """A coin seen from the front, for piles."""
    s.circle(cx, cy + 2.5, r, fill="#9a6212", stroke=OUTLINE, sw=3)
    s.circle(cx, cy, r, fill=s.radial([(0, "#fff6c0"), (55, "#ffd23a"), (100, "#d09018")], 38, 30, 75),
             stroke=OUTLINE, sw=3)
    s.circle(cx, cy, r * 0.62, stroke="#b07a12", sw=2)
    s.path("M%s %s A%s %s 0 0 1 %s %s" % (f(cx - r * 0.6), f(cy - r * 0.3), f(r * 0.7), f(r * 0.7), f(cx - r * 0.1),
                                          f(cy - r * 0.68)), stroke="#ffffff", sw=2.2, stroke_opacity=0.8)


def _coin_stack(s, cx, base_y, count, r=20):
    for i in range(count):
        y = base_y - i * 8
        s.ellipse(cx, y + 3, r, r * 0.38, fill="#9a6212", stroke=OUTLINE, sw=3)
        s.ellipse(cx, y, r, r * 0.38, fill=s.linear([(0, "#fff0a0"), (100, "#e0a020")]), stroke=OUTLINE, sw=3)
    top = base_y - (count - 1) * 8
    s.ellipse(cx, top, r * 0.6, r * 0.2, stroke="#b07a12", sw=2)


def coins_pile(level):
    """Rising amounts: 0 a few coins ... 5 an overflowing chest."""
    s = Svg(128, 128)
    s.ellipse(64, 118, 46, 7, fill="#1e0f08", fill_opacity=0.3)
    if level == 0:
        _coin_side(s, 50, 86, 18)
        _coin_side(s, 78, 92, 16)
        _coin_side(s, 66, 66, 18)
    elif level == 1:
        _coin_stack(s, 64, 106, 6)
        _coin_side(s, 92, 98, 14)
    elif level == 2:
        _coin_stack(s, 46, 108, 5)
        _coin_stack(s, 82, 108, 8)
        _coin_side(s, 104, 102, 12)
    elif level == 3:
        for x, y in ((30, 104), (54, 106), (78, 106), (100, 104), (42, 88), (66, 90), (88, 88), (54, 72), (78, 72),
                     (66, 56)):
            _coin_side(s, x, y, 15)
    elif level == 4:
        bag = "M34 60 C20 80 22 114 64 116 C106 114 108 80 94 60 C88 52 76 50 64 50 C52 50 40 52 34 60 Z"
        s.path(bag, fill=s.radial([(0, "#d8b07a"), (60, "#a8784a"), (100, "#6a4424")], 40, 35, 75), stroke=OUTLINE,
               sw=5)
        s.path("M46 50 C40 40 48 30 56 36 C60 28 68 28 72 36 C80 30 88 40 82 50 Z",
               fill=s.linear([(0, "#c8a070"), (100, "#8a5a32")]), stroke=OUTLINE, sw=4)
        s.path("M42 52 H86", stroke=RED, sw=6)
        s.poly(star_pts(64, 86, 16, 7, 4), fill="#ffd23a", stroke=OUTLINE, sw=3)
        _coin_side(s, 30, 104, 12)
        _coin_side(s, 100, 106, 12)
        _coin_side(s, 58, 30, 10)
        _coin_side(s, 74, 26, 9)
    else:
        # Chest.
        s.path(rounded_rect_d(18, 62, 92, 50, 8), fill=s.linear([(0, "#a86a3a"), (100, "#5e3a1e")]), stroke=OUTLINE,
               sw=5)
        for x, y in ((30, 48), (44, 40), (60, 44), (76, 38), (92, 46), (52, 30), (70, 26), (40, 56), (86, 56)):
            _coin_side(s, x, y, 12)
        s.path("M14 62 H114", stroke=OUTLINE, sw=12)
        s.path("M14 62 H114", stroke=_metal(s, GOLD), sw=6)
        for x in (30, 98):
            s.path("M%d 64 V110" % x, stroke=OUTLINE, sw=10)
            s.path("M%d 64 V110" % x, stroke=_metal(s, GOLD), sw=5)
        s.path(rounded_rect_d(56, 68, 16, 18, 3), fill=_metal(s, GOLD), stroke=OUTLINE, sw=3)
        s.circle(64, 76, 3, fill=OUTLINE)
        s.poly(star_pts(106, 24, 9, 2.5, 4), fill="#ffffff")
    return s.text()


def shop_screen(crossed):
    s = Svg(128, 128)
    s.ellipse(64, 118, 42, 6, fill="#1e0f08", fill_opacity=0.3)
    s.path(rounded_rect_d(14, 24, 100, 74, 12), fill=s.linear([(0, "#6b7280"), (100, "#33373d")]), stroke=OUTLINE,
           sw=5)
    s.path(rounded_rect_d(24, 34, 80, 54, 6), fill=s.linear([(0, "#5ab0e8"), (100, "#1f4f94")]), stroke=OUTLINE,
           sw=3)
    s.path("M52 98 L46 112 H82 L76 98", fill="#4a4f57", stroke=OUTLINE, sw=4)
    s.path("M54 46 L80 61 L54 76 Z", fill="#fff3dc", stroke=OUTLINE, sw=3.5)
    s.path("M30 40 H66", stroke="#ffffff", sw=3, stroke_opacity=0.45)
    if crossed:
        s.circle(64, 61, 44, stroke=OUTLINE, sw=16)
        s.circle(64, 61, 44, stroke=RED, sw=9)
        s.path("M33 30 L95 92", stroke=OUTLINE, sw=16)
        s.path("M33 30 L95 92", stroke=RED, sw=9)
    else:
        s.circle(100, 28, 16, fill=s.radial([(0, light(GREEN, 0.4)), (100, dark(GREEN, 0.2))]), stroke=OUTLINE,
                 sw=3.5)
        s.path("M100 19 V37 M91 28 H109", stroke="#fff3dc", sw=5)
    return s.text()


# ---------------------------------------------------------------- characters

def _face(s, cx, cy, r, hair, girl):
    # Hair behind the head.
    if girl:
        s.path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % tuple(f(v) for v in (
            cx - r * 1.15, cy + r * 1.3, cx - r * 1.5, cy - r * 0.2, cx - r * 0.9, cy - r * 1.35, cx, cy - r * 1.2,
            cx + r * 0.9, cy - r * 1.35, cx + r * 1.5, cy - r * 0.2, cx + r * 1.15, cy + r * 1.3)),
            fill=s.linear([(0, light(hair, 0.2)), (100, dark(hair, 0.3))]), stroke=OUTLINE, sw=4)
    s.ellipse(cx - r * 0.95, cy + r * 0.1, r * 0.18, r * 0.26, fill=SKIN_SHADE, stroke=OUTLINE, sw=3)
    s.ellipse(cx + r * 0.95, cy + r * 0.1, r * 0.18, r * 0.26, fill=SKIN_SHADE, stroke=OUTLINE, sw=3)
    s.ellipse(cx, cy, r * 0.92, r, fill=s.radial([(0, light(SKIN, 0.3)), (70, SKIN), (100, SKIN_SHADE)], 40, 35, 75),
              stroke=OUTLINE, sw=4)
    # Fringe.
    s.path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % tuple(f(v) for v in (
        cx - r * 0.95, cy - r * 0.1, cx - r * 1.0, cy - r * 1.2, cx + r * 0.2, cy - r * 1.45, cx + r * 0.95, cy - r * 0.5,
        cx + r * 0.6, cy - r * 0.55, cx + r * 0.1, cy - r * 0.5, cx - r * 0.2, cy - r * 0.75,
        cx - r * 0.35, cy - r * 0.45, cx - r * 0.7, cy - r * 0.35, cx - r * 0.95, cy - r * 0.1)),
        fill=s.linear([(0, light(hair, 0.25)), (100, dark(hair, 0.2))]), stroke=OUTLINE, sw=3.5)
    for dx in (-0.36, 0.36):
        s.ellipse(cx + r * dx, cy + r * 0.05, r * 0.11, r * 0.15, fill=OUTLINE)
        s.circle(cx + r * dx + r * 0.04, cy - r * 0.02, r * 0.04, fill="#ffffff")
        s.path("M%s %s Q%s %s %s %s" % tuple(f(v) for v in (cx + r * dx - r * 0.16, cy - r * 0.22, cx + r * dx,
                                                             cy - r * 0.32, cx + r * dx + r * 0.16, cy - r * 0.22)),
               stroke=dark(hair, 0.3), sw=2.5)
    s.ellipse(cx - r * 0.55, cy + r * 0.35, r * 0.15, r * 0.09, fill="#f08080", fill_opacity=0.5)
    s.ellipse(cx + r * 0.55, cy + r * 0.35, r * 0.15, r * 0.09, fill="#f08080", fill_opacity=0.5)
    s.path("M%s %s Q%s %s %s %s" % tuple(f(v) for v in (cx - r * 0.25, cy + r * 0.48, cx, cy + r * 0.68, cx + r * 0.25,
                                                         cy + r * 0.48)), stroke=OUTLINE, sw=3)


def journeyman():
    s = Svg(256, 256)
    s.circle(128, 128, 124, fill=s.radial([(0, "#ffd27a", 0.55), (70, "#ff7a1a", 0.15), (100, "#ff7a1a", 0.0)]))
    # Body: shirt and leather apron.
    body = "M44 256 C44 196 76 172 128 172 C180 172 212 196 212 256 Z"
    s.path(body, fill=s.linear([(0, "#e8dcc8"), (100, "#b8a890")]), stroke=OUTLINE, sw=5)
    s.path("M84 256 V196 C100 188 156 188 172 196 V256 Z", fill=s.linear([(0, "#a86a3a"), (100, "#5e3a1e")]),
           stroke=OUTLINE, sw=4)
    s.path("M92 196 L72 176 M164 196 L184 176", stroke="#5e3a1e", sw=6)
    s.circle(128, 224, 6, fill=_metal(s, GOLD), stroke=OUTLINE, sw=2)
    # Neck and head.
    s.path("M112 150 V178 C120 184 136 184 144 178 V150 Z", fill=SKIN_SHADE, stroke=OUTLINE, sw=4)
    _face(s, 128, 112, 50, "#7a4a26", False)
    # Bandana.
    s.path("M80 86 C92 54 164 54 176 86 C160 78 96 78 80 86 Z", fill=s.linear([(0, "#e8503a"), (100, "#9a2418")]),
           stroke=OUTLINE, sw=4)
    s.path("M174 84 L196 96 L184 74 Z", fill="#c23b2e", stroke=OUTLINE, sw=3.5)
    s.circle(104, 70, 3, fill="#ffffff", fill_opacity=0.8)
    s.circle(128, 66, 3, fill="#ffffff", fill_opacity=0.8)
    s.circle(152, 70, 3, fill="#ffffff", fill_opacity=0.8)
    # Soot smudge, because he works.
    s.ellipse(150, 132, 9, 4, fill="#5a3a2a", fill_opacity=0.4)
    # Hammer over the shoulder.
    s.path("M196 250 L222 170", stroke=OUTLINE, sw=14)
    s.path("M196 250 L222 170", stroke=s.linear([(0, "#d69a5e"), (100, "#7a4a26")], 0, 0, 100, 0), sw=7)
    s.path(poly_d([(200, 160), (240, 172), (234, 192), (194, 180)]), fill=_metal(s, ("#d8dde3", "#8a929c",
                                                                                     "#3a3e45")), stroke=OUTLINE, sw=4)
    return s.text()


def avatar(girl):
    s = Svg(128, 128)
    bg = "#3f9a9a" if girl else "#d9772b"
    s.circle(64, 64, 60, fill=s.radial([(0, light(bg, 0.4)), (100, dark(bg, 0.2))], 40, 30, 75), stroke=OUTLINE, sw=5)
    # Shoulders end on the frame's circle, as if seen through it.
    s.path("M23.2 108 C26 98 40 92 64 92 C88 92 102 98 104.8 108 A60 60 0 0 1 23.2 108 Z",
           fill="#8a5a32" if girl else "#3f68c8", stroke=OUTLINE, sw=4)
    _face(s, 64, 58, 30, "#c8642a" if girl else "#4a2c16", girl)
    if girl:
        s.circle(88, 34, 7, fill="#f06cae", stroke=OUTLINE, sw=2.5)
        s.circle(88, 34, 2.5, fill="#ffe08a")
    s.circle(64, 64, 60, stroke=_metal(s, GOLD), sw=6)
    s.circle(64, 64, 60, stroke=OUTLINE, sw=1.5)
    return s.text()


# ---------------------------------------------------------------- misc

def magnifier():
    s = Svg(128, 128)
    s.path("M80 80 L112 112", stroke=OUTLINE, sw=20)
    s.path("M80 80 L112 112", stroke=s.linear([(0, "#d69a5e"), (100, "#6a3a1a")], 0, 0, 100, 100), sw=12)
    s.circle(54, 54, 38, fill=s.radial([(0, "#ffffff", 0.6), (60, "#bfe8f8", 0.45), (100, "#7ac0e0", 0.55)], 40, 35,
                                       75))
    s.circle(54, 54, 38, stroke=OUTLINE, sw=13)
    s.circle(54, 54, 38, stroke=_metal(s, GOLD, 100, 100), sw=7)
    s.path("M32 44 A26 26 0 0 1 50 28", stroke="#ffffff", sw=5, stroke_opacity=0.85)
    return s.text()


def gift():
    s = Svg(128, 128)
    s.ellipse(64, 120, 44, 6, fill="#1e0f08", fill_opacity=0.3)
    s.path(rounded_rect_d(20, 56, 88, 60, 6), fill=s.linear([(0, "#e8503a"), (100, "#8a1a14")]), stroke=OUTLINE, sw=5)
    s.path(rounded_rect_d(12, 40, 104, 22, 6), fill=s.linear([(0, "#f07a60"), (100, "#b82a20")]), stroke=OUTLINE,
           sw=5)
    s.path("M64 40 V116", stroke=OUTLINE, sw=18)
    s.path("M64 40 V116", stroke=_metal(s, GOLD, 100, 0), sw=11)
    s.path("M64 40 C48 16 26 20 34 34 C40 42 56 42 64 40 C72 42 88 42 94 34 C102 20 80 16 64 40 Z",
           fill=_metal(s, GOLD), stroke=OUTLINE, sw=4)
    s.path("M22 46 H56", stroke="#ffffff", sw=3, stroke_opacity=0.5)
    s.poly(star_pts(104, 22, 9, 2.5, 4), fill="#ffffff")
    return s.text()


def wheel():
    s = Svg(512, 512)
    cx = cy = 256
    s.circle(cx, cy + 8, 244, fill="#1e0f08", fill_opacity=0.4)
    s.circle(cx, cy, 244, fill=s.linear([(0, "#ffe08a"), (50, BRASS), (100, "#7a4a12")]), stroke=OUTLINE, sw=8)
    colours = ["#e3263f", "#f4cf2e", "#2f5ee0", "#f08a24", "#1fb46e", "#f06cae", "#9d4fe2", "#36c4d6"]
    r = 208
    for i, c in enumerate(colours):
        a0 = math.radians(-90 - 22.5 + i * 45)
        a1 = math.radians(-90 + 22.5 + i * 45)
        g = s.radial_user([(0, light(c, 0.45)), (100, c)], cx, cy, r)
        s.path("M%s %s L%s %s A%s %s 0 0 1 %s %s Z" % tuple(f(v) for v in (
            cx, cy, cx + r * math.cos(a0), cy + r * math.sin(a0), r, r, cx + r * math.cos(a1), cy + r * math.sin(a1))),
            fill=g, stroke=OUTLINE, sw=4)
    s.circle(cx, cy, r, stroke=OUTLINE, sw=6)
    for i in range(16):
        a = math.radians(-90 + i * 22.5)
        x, y = cx + 226 * math.cos(a), cy + 226 * math.sin(a)
        s.circle(x, y, 8, fill=s.radial([(0, "#ffffff"), (60, "#fff0a0"), (100, "#e0a020")]), stroke=OUTLINE, sw=2.5)
    s.circle(cx, cy, 40, fill=s.radial([(0, "#fff0b0"), (55, BRASS), (100, "#7a4a12")], 38, 32, 72), stroke=OUTLINE,
             sw=6)
    s.circle(cx, cy, 14, fill="#7a4a12", stroke=OUTLINE, sw=3)
    s.path("M120 110 A190 190 0 0 1 250 56", stroke="#ffffff", sw=8, stroke_opacity=0.35)
    return s.text()


def wheel_pointer():
    s = Svg(96, 128)
    d = "M48 124 L14 40 C8 20 24 4 48 4 C72 4 88 20 82 40 Z"
    s.path(d, fill="#1e0f08", fill_opacity=0.35, transform="translate(2 4)")
    s.path(d, fill=s.linear([(0, "#ffe08a"), (50, BRASS), (100, "#7a4a12")], 0, 0, 100, 0), stroke=OUTLINE, sw=5)
    s.circle(48, 34, 14, fill=s.radial([(0, "#ffb0b8"), (60, "#e3263f"), (100, "#7a1020")], 35, 30, 80),
             stroke=OUTLINE, sw=3.5)
    s.circle(43, 29, 4, fill="#ffffff", fill_opacity=0.85)
    s.path("M26 28 C28 16 36 10 46 9", stroke="#ffffff", sw=3.5, stroke_opacity=0.6)
    return s.text()


# ---------------------------------------------------------------- story buildings

def _house(s, x, y, w, h, wall, roof, door=True, chimney=False):
    if chimney:
        s.rect(x + w * 0.62, y - h * 0.62, w * 0.14, h * 0.4, fill="#7a5a4a", stroke=OUTLINE, sw=3)
    s.rect(x, y, w, h, fill=s.linear([(0, light(wall, 0.15)), (100, dark(wall, 0.15))]), stroke=OUTLINE, sw=3.5)
    s.poly([(x - w * 0.12, y + 2), (x + w / 2, y - h * 0.7), (x + w * 1.12, y + 2)],
           fill=s.linear([(0, light(roof, 0.2)), (100, dark(roof, 0.25))]), stroke=OUTLINE, sw=3.5)
    if door:
        s.path(rounded_rect_d(x + w * 0.38, y + h * 0.45, w * 0.24, h * 0.55, w * 0.08), fill="#6a3a1a",
               stroke=OUTLINE, sw=2.5)
    s.rect(x + w * 0.12, y + h * 0.22, w * 0.18, h * 0.22, fill="#ffd27a", stroke=OUTLINE, sw=2.5)
    s.rect(x + w * 0.7, y + h * 0.22, w * 0.18, h * 0.22, fill="#ffd27a", stroke=OUTLINE, sw=2.5)


def _ground(s):
    s.ellipse(128, 226, 118, 22, fill=s.linear([(0, "#7ab84a"), (100, "#3f7a2a")]), stroke=OUTLINE, sw=4)


def _tower(s, x, y, w, h, wall, roof, flag=None):
    s.rect(x, y, w, h, fill=s.linear([(0, light(wall, 0.15)), (100, dark(wall, 0.2))], 0, 0, 100, 0), stroke=OUTLINE,
           sw=3.5)
    s.poly([(x - 6, y + 2), (x + w / 2, y - w * 1.1), (x + w + 6, y + 2)],
           fill=s.linear([(0, light(roof, 0.2)), (100, dark(roof, 0.25))]), stroke=OUTLINE, sw=3.5)
    s.path(rounded_rect_d(x + w * 0.35, y + h * 0.2, w * 0.3, h * 0.18, w * 0.15), fill="#ffd27a", stroke=OUTLINE,
           sw=2.5)
    if flag:
        top = y - w * 1.1
        s.path("M%s %s V%s" % (f(x + w / 2), f(top), f(top - 26)), stroke=OUTLINE, sw=3)
        s.poly([(x + w / 2, top - 26), (x + w / 2 + 22, top - 20), (x + w / 2, top - 13)], fill=flag, stroke=OUTLINE,
               sw=2.5)


def story(stage):
    s = Svg(256, 256)
    s.circle(128, 120, 118, fill=s.radial([(0, "#fff3c0", 0.9), (70, "#ffd27a", 0.35), (100, "#ffd27a", 0.0)]))
    _ground(s)
    if stage == "FamilyHome":
        for k, (x, y, r) in enumerate(((160, 70, 10), (170, 52, 13), (184, 30, 16))):
            s.circle(x, y, r, fill="#e8e0d8", fill_opacity=0.8 - k * 0.15, stroke="#8a8078", sw=2)
        _house(s, 70, 130, 116, 86, "#d8b88a", "#b8491a", chimney=True)
        s.path("M40 216 C60 200 70 214 80 206", stroke="#3f7a2a", sw=6)
    elif stage == "Village":
        _house(s, 30, 150, 70, 60, "#d8b88a", "#8a5a32", chimney=True)
        _house(s, 150, 146, 76, 64, "#e0c8a0", "#b8491a")
        _house(s, 90, 120, 80, 92, "#c8a070", "#6a3a1a")
    elif stage == "Town":
        _house(s, 20, 158, 60, 54, "#e0c8a0", "#b8491a")
        _house(s, 176, 158, 60, 54, "#d8b88a", "#2f5ec0")
        _tower(s, 104, 70, 48, 146, "#b8b0a6", "#2f5ec0", flag="#e3263f")
        _house(s, 60, 150, 50, 64, "#c8a070", "#8a5a32", door=False)
        _house(s, 148, 150, 50, 64, "#c8a070", "#8a5a32", door=False)
    else:  # Capital
        s.rect(36, 130, 184, 86, fill=s.linear([(0, "#c8c0b6"), (100, "#8a827a")]), stroke=OUTLINE, sw=4)
        for x in range(36, 220, 23):
            s.rect(x, 118, 14, 14, fill="#b8b0a6", stroke=OUTLINE, sw=3)
        s.path("M108 216 V170 A20 20 0 0 1 148 170 V216 Z", fill="#5e3a1e", stroke=OUTLINE, sw=3.5)
        _tower(s, 16, 100, 40, 116, "#b8b0a6", "#9d4fe2", flag="#f4cf2e")
        _tower(s, 200, 100, 40, 116, "#b8b0a6", "#9d4fe2", flag="#f4cf2e")
        _tower(s, 104, 56, 48, 80, "#d0c8be", "#e3263f", flag="#2f5ee0")
        s.poly(star_pts(128, 30, 10, 3, 4), fill="#ffffff")
    return s.text()


def extras():
    out = {
        "UI/HeartEmpty": heart_empty(),
        "UI/TimeBooster1": hourglass(("#f0c8a0", "#b87333", "#6a3a1a"), 0.35),
        "UI/TimeBooster5": hourglass(("#ffffff", "#b9c2cc", "#5a626c"), 0.65, "#2f5ee0"),
        "UI/TimeBooster10": hourglass(GOLD, 0.95, "#e3263f"),
        "UI/MachineMetal": machine_metal(), "UI/MachineWood": machine_wood(), "UI/MachineJewelry": machine_jewelry(),
        "UI/CoinsLow": coins_pile(0), "UI/CoinsMed": coins_pile(2), "UI/CoinsBig": coins_pile(5),
        "UI/Journeyman": journeyman(), "UI/AvatarGirl": avatar(True), "UI/AvatarBoy": avatar(False),
        "UI/Magnifier": magnifier(), "UI/Gift": gift(), "UI/Wheel": wheel(), "UI/WheelPointer": wheel_pointer(),
        "Shop/NoAds": shop_screen(True), "Shop/Ads": shop_screen(False),
    }
    for i, name in enumerate(("VerySmall", "Small", "MediumSmall", "MediumLarge", "Large", "VeryLarge")):
        out["Shop/" + name] = coins_pile(i)
    for stage in ("FamilyHome", "Village", "Town", "Capital"):
        out["Story/" + stage] = story(stage)
    return out

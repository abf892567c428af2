"""Order item icons: one picture for every kind of item a customer can order (viewBox 128)."""

import math

from svglib import OUTLINE, Svg, circle_d, dark, f, light, poly_d, rounded_rect_d, star_pts

GOLD = ("#fff0a0", "#e9b634", "#9a6212")
SILVER = ("#ffffff", "#b9c2cc", "#5a626c")
STEEL = ("#f4f8fc", "#a8b4c2", "#4a5462")


def _shadow(s, cx=64, cy=118, rx=40):
    s.ellipse(cx, cy, rx, 6, fill="#1e0f08", fill_opacity=0.3)


def _gem(s, cx, cy, r, base, sides=0):
    if sides:
        pts = [(cx + r * math.cos(math.radians(-90 + i * 360 / sides)), cy + r * math.sin(math.radians(-90 + i * 360 /
                                                                                                          sides)))
               for i in range(sides)]
        s.poly(pts, fill=s.radial([(0, light(base, 0.6)), (55, base), (100, dark(base, 0.35))], 35, 30, 80),
               stroke=OUTLINE, sw=2.5)
    else:
        s.circle(cx, cy, r, fill=s.radial([(0, light(base, 0.6)), (55, base), (100, dark(base, 0.35))], 35, 30, 80),
                 stroke=OUTLINE, sw=2.5)
    s.circle(cx - r * 0.35, cy - r * 0.35, max(1.2, r * 0.28), fill="#ffffff", fill_opacity=0.85)


def _metal(s, tones, x2=0, y2=100):
    return s.linear([(0, tones[0]), (45, tones[1]), (100, tones[2])], 0, 0, x2, y2)


# ------------------------------------------------------------------ swords

def sword(blade, guard, grip, gem, flame=False, wide=False, dark_blade=False, cross_guard=True):
    s = Svg(128, 128)
    _shadow(s, 64, 120, 44)
    # Drawn upright about x=64, then turned to lie corner to corner.
    rot = "rotate(45 64 64)"
    bw = 11 if wide else 8
    tip = 4
    base_y = 84
    blade_d = poly_d([(64, tip), (64 + bw, tip + 16), (64 + bw, base_y), (64 - bw, base_y), (64 - bw, tip + 16)])
    if flame:
        pts = [(64, tip)]
        for i in range(5):
            y = tip + 14 + i * 14
            pts += [(64 + bw + 5, y), (64 + bw - 1, y + 7)]
        pts += [(64 + bw, base_y), (64 - bw, base_y)]
        for i in reversed(range(5)):
            y = tip + 14 + i * 14
            pts += [(64 - bw + 1, y + 7), (64 - bw - 5, y)]
        blade_d = poly_d(pts)
    s.path(blade_d, fill=_metal(s, blade, 100, 0), stroke=OUTLINE, sw=4, transform=rot)
    s.path("M64 %d V%d" % (tip + 10, base_y - 4), stroke=dark(blade[1], 0.35) if not dark_blade else light(blade[1], 0.4),
           sw=2.5, transform=rot)
    s.path("M%s %d V%d" % (f(64 - bw + 3), tip + 20, base_y - 8), stroke="#ffffff", sw=2.5, stroke_opacity=0.6,
           transform=rot)
    if cross_guard:
        gd = rounded_rect_d(64 - 26, base_y - 1, 52, 10, 5)
        s.path(gd, fill=_metal(s, guard), stroke=OUTLINE, sw=4, transform=rot)
        s.circle(64 - 26, base_y + 4, 6, fill=_metal(s, guard), stroke=OUTLINE, sw=3, transform=rot)
        s.circle(64 + 26, base_y + 4, 6, fill=_metal(s, guard), stroke=OUTLINE, sw=3, transform=rot)
    else:
        gd = "M40 %d C50 %d 78 %d 88 %d C80 %d 48 %d 40 %d Z" % (base_y - 8, base_y + 2, base_y + 2, base_y - 8,
                                                                 base_y + 14, base_y + 14, base_y - 8)
        s.path(gd, fill=_metal(s, guard), stroke=OUTLINE, sw=4, transform=rot)
    s.path(rounded_rect_d(59, base_y + 9, 10, 22, 3), fill=s.linear([(0, light(grip, 0.3)), (100, dark(grip, 0.3))],
                                                                    0, 0, 100, 0), stroke=OUTLINE, sw=3.5,
           transform=rot)
    for k in range(3):
        s.path("M59 %d L69 %d" % (base_y + 14 + k * 6, base_y + 11 + k * 6), stroke=dark(grip, 0.5), sw=1.6,
               transform=rot)
    s.circle(64, base_y + 36, 7, fill=_metal(s, guard), stroke=OUTLINE, sw=3.5, transform=rot)
    if gem:
        s.circle(64, base_y + 4, 4.5, fill=gem, stroke=OUTLINE, sw=2, transform=rot)
        s.circle(63, base_y + 3, 1.6, fill="#ffffff", transform=rot)
    return s.text()


# ------------------------------------------------------------------ staves

def staff(wood, head):
    s = Svg(128, 128)
    _shadow(s, 64, 120, 36)
    rot = "rotate(30 64 64)"
    crooked = head == "poor"
    shaft = "M61 40 C58 60 66 80 61 122 L68 122 C72 80 64 60 68 40 Z" if crooked else rounded_rect_d(60, 36, 8, 88, 4)
    s.path(shaft, fill=s.linear([(0, light(wood, 0.3)), (100, dark(wood, 0.35))], 0, 0, 100, 0), stroke=OUTLINE,
           sw=3.5, transform=rot)
    if head == "poor":
        s.path("M61 42 C54 30 56 18 66 14 C74 12 78 20 72 26", stroke=OUTLINE, sw=10, transform=rot)
        s.path("M61 42 C54 30 56 18 66 14 C74 12 78 20 72 26", stroke=wood, sw=5, transform=rot)
        s.path("M58 64 L50 58", stroke=OUTLINE, sw=6, transform=rot)
        s.path("M58 64 L50 58", stroke=wood, sw=2.5, transform=rot)
        s.ellipse(50, 56, 4, 7, fill="#6fae3a", stroke=OUTLINE, sw=2, transform=rot)
        s.path("M60 90 H69", stroke="#c9a46a", sw=5, transform=rot)
    elif head == "priest":
        s.path(rounded_rect_d(56, 40, 16, 8, 3), fill=_metal(s, GOLD), stroke=OUTLINE, sw=3, transform=rot)
        s.poly(star_pts(64, 24, 22, 9, 8), fill=s.radial([(0, "#ffffff"), (50, "#ffe08a"), (100, "#e9b634")]),
               stroke=OUTLINE, sw=3, transform=rot)
        s.circle(64, 24, 8, fill=s.radial([(0, "#ffffff"), (100, "#ffd23a")]), stroke=OUTLINE, sw=2.5,
                 transform=rot)
    elif head == "mage":
        s.path("M56 44 C48 34 50 18 58 12 M72 44 C80 34 78 18 70 12", stroke=OUTLINE, sw=8, transform=rot)
        s.path("M56 44 C48 34 50 18 58 12 M72 44 C80 34 78 18 70 12", stroke=wood, sw=4, transform=rot)
        s.circle(64, 26, 16, fill=s.radial([(0, "#e0f6ff", 0.9), (40, "#8fd0ff", 0.7), (100, "#2f5ee0", 0.3)], 40, 35,
                                          60), transform=rot)
        s.circle(64, 26, 11, fill=s.radial([(0, "#ffffff"), (50, "#6cc3ff"), (100, "#2f5ee0")], 35, 30, 80),
                 stroke=OUTLINE, sw=3, transform=rot)
        s.circle(60, 22, 3, fill="#ffffff", transform=rot)
        s.path(rounded_rect_d(57, 44, 14, 7, 3), fill=_metal(s, GOLD), stroke=OUTLINE, sw=3, transform=rot)
    elif head == "dark":
        s.poly([(64, 2), (76, 22), (70, 44), (58, 44), (52, 22)],
               fill=s.linear([(0, "#e0b0ff"), (50, "#9d4fe2"), (100, "#3a1060")], 0, 0, 100, 100), stroke=OUTLINE,
               sw=3.5, transform=rot)
        s.path("M64 2 L64 44 M52 22 L76 22", stroke="#f0d8ff", sw=1.6, stroke_opacity=0.7, transform=rot)
        s.path("M50 50 C46 38 52 30 58 40 M78 50 C82 38 76 30 70 40", stroke=OUTLINE, sw=7, transform=rot)
        s.path("M50 50 C46 38 52 30 58 40 M78 50 C82 38 76 30 70 40", stroke="#5a606a", sw=3.5, transform=rot)
        s.path(rounded_rect_d(54, 44, 20, 9, 4), fill=_metal(s, ("#8a929c", "#3a3e45", "#15171c")), stroke=OUTLINE,
               sw=3, transform=rot)
    return s.text()


# ------------------------------------------------------------------ rings

def ring(band, gem=None, gem_sides=0, double=False):
    s = Svg(128, 128)
    _shadow(s, 64, 118, 38)
    if double:
        for cx, cy, tone in ((50, 72, GOLD), (78, 72, ("#fff6d0", "#f0c850", "#a0701a"))):
            s.circle(cx, cy, 30, stroke=OUTLINE, sw=16)
            s.circle(cx, cy, 30, stroke=s.linear([(0, tone[0]), (50, tone[1]), (100, tone[2])], 0, 0, 100, 100), sw=9)
            s.path("M%s %s A30 30 0 0 1 %s %s" % (cx - 24, cy - 18, cx - 4, cy - 30), stroke="#ffffff", sw=3,
                   stroke_opacity=0.7)
        # The left ring passes over the right one at the top.
        s.path("M70 46 A30 30 0 0 1 80 52", stroke=OUTLINE, sw=16)
        s.path("M70 46 A30 30 0 0 1 80 52", stroke=GOLD[1], sw=9)
        _gem(s, 64, 28, 11, "#dff6ff", 8)
        s.poly(star_pts(100, 28, 8, 2.2, 4), fill="#ffffff")
        return s.text()
    s.ellipse(64, 78, 38, 34, stroke=OUTLINE, sw=18)
    s.ellipse(64, 78, 38, 34, stroke=s.linear([(0, band[0]), (50, band[1]), (100, band[2])], 0, 0, 100, 100), sw=10)
    s.path("M34 64 A38 34 0 0 1 54 46", stroke="#ffffff", sw=3.5, stroke_opacity=0.75)
    if gem:
        s.path("M46 46 L54 36 H74 L82 46 L64 50 Z", fill=_metal(s, band), stroke=OUTLINE, sw=3.5)
        _gem(s, 64, 30, 16, gem, gem_sides)
    else:
        s.path("M40 60 L50 52 M88 60 L78 52", stroke=band[2], sw=2)
    return s.text()


# ------------------------------------------------------------------ shields

def shield(kind):
    s = Svg(128, 128)
    _shadow(s, 64, 120, 40)
    if kind == 1:
        # Round wooden shield with an iron boss.
        s.circle(64, 62, 54, fill=s.radial([(0, "#c98a5a"), (60, "#8a5a32"), (100, "#5a361c")], 40, 35, 75),
                 stroke=OUTLINE, sw=5)
        for x in (44, 64, 84):
            s.path("M%d 12 V112" % x, stroke="#4a2c16", sw=2.5, stroke_opacity=0.6)
        s.circle(64, 62, 50, stroke=_metal(s, STEEL), sw=7)
        s.circle(64, 62, 50, stroke=OUTLINE, sw=1.5)
        s.circle(64, 62, 16, fill=s.radial([(0, "#ffffff"), (50, "#a8b4c2"), (100, "#3a4250")], 35, 30, 75),
                 stroke=OUTLINE, sw=4)
        for a in range(0, 360, 45):
            x = 64 + 44 * math.cos(math.radians(a))
            y = 62 + 44 * math.sin(math.radians(a))
            s.circle(x, y, 3, fill="#d8dde3", stroke=OUTLINE, sw=1.5)
        return s.text()
    outline = "M64 8 L112 20 C112 70 96 100 64 120 C32 100 16 70 16 20 Z"
    if kind == 2:
        s.path(outline, fill="#f3e6c8", stroke=OUTLINE, sw=5)
        s.path("M64 10 L112 20 C112 70 96 100 64 118 Z", fill=s.linear([(0, "#e8503a"), (100, "#9a2418")]))
        s.path("M16 60 H112", stroke=OUTLINE, sw=3)
        s.path("M17 60 C18 70 22 80 28 90 L64 60 Z", fill="#e8503a", fill_opacity=0)
        s.path(outline, stroke=_metal(s, SILVER), sw=6)
        s.path(outline, stroke=OUTLINE, sw=1.5)
        s.poly(star_pts(40, 40, 12, 5), fill="#e8503a", stroke=OUTLINE, sw=2)
        s.poly(star_pts(88, 88, 10, 4), fill="#f3e6c8", stroke=OUTLINE, sw=2)
    elif kind == 3:
        kite = "M64 6 C88 6 108 18 108 38 C108 70 88 100 64 122 C40 100 20 70 20 38 C20 18 40 6 64 6 Z"
        s.path(kite, fill=s.linear([(0, "#5a8ae8"), (60, "#2f5ec0"), (100, "#1a3478")]), stroke=OUTLINE, sw=5)
        s.path("M64 14 V114 M26 44 H102", stroke=OUTLINE, sw=14)
        s.path("M64 14 V114 M26 44 H102", stroke=_metal(s, GOLD), sw=8)
        s.path(kite, stroke=_metal(s, GOLD), sw=5)
        s.path(kite, stroke=OUTLINE, sw=1.5)
        _gem(s, 64, 44, 8, "#e3263f")
    elif kind == 4:
        s.path(outline, fill=s.linear([(0, "#8a4fbe"), (100, "#3a1a60")]), stroke=OUTLINE, sw=5)
        s.path("M64 16 L104 26 C104 68 90 94 64 110 C38 94 24 68 24 26 Z", stroke=_metal(s, GOLD), sw=5)
        s.poly(star_pts(64, 58, 28, 12, 8), fill=_metal(s, GOLD), stroke=OUTLINE, sw=3)
        _gem(s, 64, 58, 10, "#36c4d6", 6)
        for x, y in ((34, 28), (94, 28), (64, 100)):
            _gem(s, x, y, 4.5, "#e3263f")
        s.path(outline, stroke=OUTLINE, sw=5)
    s.path("M24 24 L58 14", stroke="#ffffff", sw=4, stroke_opacity=0.55)
    return s.text()


# ------------------------------------------------------------------ jewellery

def diadem():
    s = Svg(128, 128)
    _shadow(s, 64, 112, 44)
    d = "M10 96 C30 104 98 104 118 96 L112 58 L92 74 L80 40 L64 60 L48 40 L36 74 L16 58 Z"
    s.path(d, fill=_metal(s, GOLD), stroke=OUTLINE, sw=5)
    s.path("M14 86 C34 94 94 94 114 86", stroke=GOLD[2], sw=3)
    for x, y, r, c in ((64, 22, 10, "#e3263f"), (48, 32, 6, "#2f5ee0"), (80, 32, 6, "#2f5ee0"), (16, 50, 5, "#1fb46e"),
                       (112, 50, 5, "#1fb46e")):
        s.path("M%s %s V%s" % (x, y + r, y + r + 10), stroke=GOLD[2], sw=3)
        _gem(s, x, y, r, c)
    for x in (36, 64, 92):
        _gem(s, x, 84, 5, "#f06cae" if x != 64 else "#36c4d6", 4)
    s.poly(star_pts(104, 24, 9, 2.5, 4), fill="#ffffff")
    return s.text()


def medallion(magic):
    s = Svg(128, 128)
    _shadow(s, 64, 120, 34)
    s.path("M24 6 C30 40 50 48 64 50 C78 48 98 40 104 6", stroke=OUTLINE, sw=7)
    s.path("M24 6 C30 40 50 48 64 50 C78 48 98 40 104 6", stroke=GOLD[1] if magic else "#a0703a", sw=3.5)
    if magic:
        s.circle(64, 80, 38, fill=_metal(s, GOLD), stroke=OUTLINE, sw=5)
        s.poly(star_pts(64, 80, 32, 24, 12), fill=GOLD[2], fill_opacity=0.45)
        s.circle(64, 80, 26, fill=s.radial([(0, "#e0f6ff"), (40, "#6cc3ff"), (100, "#1f3fa0")], 38, 32, 75),
                 stroke=OUTLINE, sw=3.5)
        s.poly(star_pts(64, 80, 16, 4, 4), fill="#ffffff", fill_opacity=0.9)
        s.circle(64, 80, 34, stroke="#ffffff", sw=2, stroke_opacity=0.35)
    else:
        s.circle(64, 80, 38, fill=s.radial([(0, "#d8b88a"), (60, "#a0703a"), (100, "#5e3a1e")], 38, 32, 75),
                 stroke=OUTLINE, sw=5)
        s.circle(64, 80, 28, stroke="#5e3a1e", sw=3)
        # Runes: straight strokes cut into the bronze, lit along one edge.
        for d in ("M56 66 V94 M56 72 L68 64", "M72 66 L80 80 L72 94", "M46 78 L52 86", "M64 98 L70 102"):
            s.path(d, stroke="#3a2010", sw=4.5)
            s.path(d, stroke="#ffd27a", sw=1.5, stroke_opacity=0.8)
    s.circle(64, 44, 7, fill=_metal(s, GOLD), stroke=OUTLINE, sw=3)
    s.path("M40 56 A36 36 0 0 1 60 44", stroke="#ffffff", sw=4, stroke_opacity=0.55)
    return s.text()


def amulet(kind):
    s = Svg(128, 128)
    _shadow(s, 64, 120, 32)
    cord = "#7a4a26"
    s.path("M30 4 C34 30 48 40 64 42 C80 40 94 30 98 4", stroke=OUTLINE, sw=6)
    s.path("M30 4 C34 30 48 40 64 42 C80 40 94 30 98 4", stroke=cord, sw=3)
    if kind == 1:
        # A carved bone fang with a knot charm.
        s.path("M50 46 C50 80 58 104 68 120 C78 100 82 76 80 46 Z", fill=s.linear([(0, "#fff8e6"), (100, "#d8c6a0")],
                                                                                  0, 0, 100, 0), stroke=OUTLINE, sw=4.5)
        s.path("M60 60 C62 80 66 96 68 108", stroke="#b8a27a", sw=2.5)
        s.path(rounded_rect_d(46, 38, 38, 14, 6), fill="#c23b2e", stroke=OUTLINE, sw=3.5)
        for x in (54, 64, 74):
            s.circle(x, 45, 2.6, fill="#ffe08a")
    else:
        # A wooden disc charm with a sun sign and feathers.
        for dx, c in ((-18, "#3f8a9e"), (18, "#c23b2e")):
            s.path("M%d 84 C%d 100 %d 112 %d 122 C%d 110 %d 98 %d 84 Z" % (64 + dx, 64 + dx - 8, 64 + dx - 4, 64 + dx,
                                                                         64 + dx + 4, 64 + dx + 8, 64 + dx),
                   fill=c, stroke=OUTLINE, sw=3)
        s.circle(64, 72, 28, fill=s.radial([(0, "#d69a5e"), (60, "#a86a3a"), (100, "#6a3a1a")], 38, 32, 75),
                 stroke=OUTLINE, sw=4.5)
        s.poly(star_pts(64, 72, 18, 8, 8), fill="#ffd27a", stroke="#6a3a1a", sw=2)
        s.circle(64, 72, 6, fill="#e3263f", stroke=OUTLINE, sw=2)
    return s.text()


def necklace(kind):
    s = Svg(128, 128)
    _shadow(s, 64, 120, 34)
    n = 15
    for i in range(n):
        t = i / (n - 1)
        a = math.radians(190 - 200 * t)
        x = 64 + 44 * math.cos(a)
        y = 14 + 46 * math.sin(a)
        if kind == 1:
            s.circle(x, y + 8, 6.5, fill=s.radial([(0, "#ffffff"), (60, "#f0e8e0"), (100, "#b8a8a0")], 35, 30, 80),
                     stroke=OUTLINE, sw=2)
        else:
            s.circle(x, y + 8, 4.5, fill=_metal(s, GOLD), stroke=OUTLINE, sw=2)
            if i % 3 == 1:
                _gem(s, x, y + 8, 5.5, "#e3263f", 4)
    if kind == 1:
        s.path("M64 74 C50 88 56 106 64 114 C72 106 78 88 64 74 Z", fill=s.radial([(0, "#ffffff"), (55, "#f0e0ff"),
                                                                                   (100, "#b89ad8")], 35, 30, 80),
               stroke=OUTLINE, sw=3.5)
        s.circle(64, 68, 5, fill=_metal(s, GOLD), stroke=OUTLINE, sw=2)
    else:
        s.path("M48 76 H80 L72 90 L64 114 L56 90 Z", fill=_metal(s, GOLD), stroke=OUTLINE, sw=3.5)
        _gem(s, 64, 92, 11, "#1fb46e", 6)
    return s.text()


# ------------------------------------------------------------------ tools and household

def tools():
    s = Svg(128, 128)
    _shadow(s, 64, 120, 44)
    # Tongs.
    for d in ("M28 118 L74 34 C78 26 88 24 92 30", "M40 120 L78 44 C82 38 92 40 96 34"):
        s.path(d, stroke=OUTLINE, sw=11)
        s.path(d, stroke=s.linear([(0, "#a8b4c2"), (100, "#4a5462")]), sw=5)
    # Hammer.
    s.path("M96 116 L46 44", stroke=OUTLINE, sw=14)
    s.path("M96 116 L46 44", stroke=s.linear([(0, "#d69a5e"), (100, "#7a4a26")], 0, 0, 100, 0), sw=7)
    s.path(poly_d([(18, 44), (52, 20), (64, 36), (30, 60)]), fill=_metal(s, STEEL), stroke=OUTLINE, sw=4.5)
    s.path(poly_d([(52, 20), (62, 14), (74, 30), (64, 36)]), fill=_metal(s, ("#d8dde3", "#6b7280", "#33373d")),
           stroke=OUTLINE, sw=4)
    s.path("M24 44 L50 26", stroke="#ffffff", sw=3, stroke_opacity=0.7)
    return s.text()


def tableware():
    s = Svg(128, 128)
    _shadow(s, 64, 120, 44)
    silver = SILVER
    # Plate behind.
    s.ellipse(64, 92, 52, 20, fill=_metal(s, ("#ffffff", "#e0dcd6", "#9a948c")), stroke=OUTLINE, sw=4)
    s.ellipse(64, 90, 34, 11, stroke="#b8b0a6", sw=2.5)
    # Fork, knife, spoon standing fanned.
    s.path("M38 96 L30 40", stroke=OUTLINE, sw=9)
    s.path("M38 96 L30 40", stroke=_metal(s, silver, 100, 0), sw=4)
    s.path("M22 14 L26 42 C28 48 36 48 36 42 L34 12 M28 14 L31 40", stroke=OUTLINE, sw=8)
    s.path("M22 14 L26 42 C28 48 36 48 36 42 L34 12 M28 14 L31 40", stroke=silver[1], sw=3.5)
    s.path("M64 98 V50", stroke=OUTLINE, sw=10)
    s.path("M64 98 V50", stroke=s.linear([(0, "#d69a5e"), (100, "#7a4a26")]), sw=5)
    s.path("M58 52 V14 C58 8 70 6 72 14 L70 52 Z", fill=_metal(s, silver, 100, 0), stroke=OUTLINE, sw=4)
    s.path("M90 96 L98 50", stroke=OUTLINE, sw=9)
    s.path("M90 96 L98 50", stroke=_metal(s, silver, 100, 0), sw=4)
    s.ellipse(101, 30, 12, 20, fill=_metal(s, silver, 100, 100), stroke=OUTLINE, sw=4, transform="rotate(10 101 30)")
    s.ellipse(98, 24, 4, 8, fill="#ffffff", fill_opacity=0.7, transform="rotate(10 98 24)")
    return s.text()


def axe():
    s = Svg(128, 128)
    _shadow(s, 64, 120, 40)
    s.path("M38 120 L86 12", stroke=OUTLINE, sw=14)
    s.path("M38 120 L86 12", stroke=s.linear([(0, "#d69a5e"), (100, "#7a4a26")], 0, 0, 100, 0), sw=7)
    s.path("M44 106 L52 108 M50 94 L58 96", stroke="#4a2c16", sw=2)
    head = "M66 30 C80 12 106 10 120 20 C110 36 110 60 116 76 C100 72 84 60 74 52 Z"
    s.path(head, fill=_metal(s, STEEL, 100, 100), stroke=OUTLINE, sw=5)
    s.path("M118 22 C110 38 110 58 114 72", stroke="#ffffff", sw=3, stroke_opacity=0.8)
    s.path(poly_d([(64, 30), (80, 38), (74, 54), (60, 48)]), fill=_metal(s, ("#d8dde3", "#6b7280", "#33373d")),
           stroke=OUTLINE, sw=4)
    return s.text()


def orders():
    return {
        "Orders/diademma": diadem(),
        "Orders/instrumenty": tools(),
        "Orders/magMedalyon": medallion(True),
        "Orders/runicheskiyMedalyon": medallion(False),
        "Orders/obereg": amulet(1),
        "Orders/obereg2": amulet(2),
        "Orders/ojerelie1": necklace(1),
        "Orders/ojerelie2": necklace(2),
        "Orders/ring1": ring(GOLD),
        "Orders/ring2": ring(SILVER, "#2f5ee0", 0),
        "Orders/ring3": ring(GOLD, "#e3263f", 8),
        "Orders/svadebnoeKolco": ring(GOLD, double=True),
        "Orders/shit1": shield(1),
        "Orders/shit2": shield(2),
        "Orders/shit3": shield(3),
        "Orders/shit4": shield(4),
        "Orders/stoloviyNabor": tableware(),
        "Orders/topor": axe(),
        "Orders/guardiansword": sword(STEEL, SILVER, "#3f68c8", "#36c4d6"),
        "Orders/paladinsword": sword(("#ffffff", "#dfe6ee", "#8a96a4"), GOLD, "#f3e6c8", "#e3263f"),
        "Orders/ImperatorSword": sword(("#fff8e0", "#d8dde3", "#6b7280"), GOLD, "#7a2a8a", "#9d4fe2", wide=True,
                                       cross_guard=False),
        "Orders/Flamelordsword": sword(("#fff3b0", "#ff8a2a", "#b8260a"), ("#5a606a", "#2a2d33", "#15171c"), "#c23b2e",
                                       "#ffd23a", flame=True),
        "Orders/evillichsword": sword(("#c8ffd8", "#3aa86a", "#123a24"), ("#7a828c", "#33373d", "#15171c"), "#3a1a4a",
                                      "#9dff4a", dark_blade=True, cross_guard=False),
        "Orders/poorstaff": staff("#9a6a3a", "poor"),
        "Orders/priststaff": staff("#f3e6c8", "priest"),
        "Orders/magestaff": staff("#7a4a26", "mage"),
        "Orders/darkstaff": staff("#3a2a30", "dark"),
    }

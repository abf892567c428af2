"""Board pieces: the 24 block colours in three families, blockers, collectables and boosters (viewBox 128)."""

import math

from svglib import (CREAM, MARKS, OUTLINE, Svg, circle_d, dark, f, light, mark_d, mix, poly_d, regular_pts,
                    rounded_rect_d, star_pts)

# Eight hues per family; each index also owns a shape mark, so colours read apart without hue.
# The eighth metal block is ivory: the one colour that stays apart from the slate backdrop and from the other seven
# under every common colour-vision deficiency (checked with simulated protan, deutan and tritan vision).
METAL = ["#cc2f2f", "#ee8a2a", "#e6bb35", "#4fa85a", "#35a4b4", "#3f68c8", "#8b58c8", "#f2ede4"]
WOOD = ["#c23b2e", "#d97a2c", "#e0b043", "#6f9c3c", "#2f8f86", "#3f6fae", "#8a4f9e", "#e0a0a8"]
JEWEL = ["#e3263f", "#f08a24", "#f4cf2e", "#1fb46e", "#36c4d6", "#2f5ee0", "#9d4fe2", "#f06cae"]


def _is_light(base):
    r, g, b = (int(base[i:i + 2], 16) for i in (1, 3, 5))
    return min(r, g, b) > 200


def _mark(s, kind, cx, cy, size, base):
    # Soft drop shade below the mark, then the cream mark with a deep outline of the block's own colour;
    # a cream mark would vanish on a light block, so that one gets a deep crimson mark.
    d = mark_d(kind, cx, cy + 2.5, size)
    s.path(d, fill=dark(base, 0.55), fill_opacity=0.45)
    if _is_light(base):
        s.path(mark_d(kind, cx, cy, size), fill=s.linear([(0, "#e0344a"), (100, "#a81c2e")]), stroke="#5a0e18",
               sw=3.2)
        return
    s.path(mark_d(kind, cx, cy, size), fill=s.linear([(0, "#fffaf0"), (100, "#f3dcb6")]), stroke=dark(base, 0.6),
           sw=3.2)


def metal_block(base, kind):
    s = Svg(128, 128)
    body = s.linear([(0, light(base, 0.45)), (45, base), (100, dark(base, 0.35))])
    s.path(rounded_rect_d(10, 12, 108, 108, 16), fill=dark(base, 0.7), fill_opacity=0.35)  # contact shadow
    s.path(rounded_rect_d(8, 8, 112, 110, 16), fill=body, stroke=OUTLINE, sw=5)
    # Inset plate: darker at the top, lighter at the bottom reads as a pressed-in face.
    plate = s.linear([(0, dark(base, 0.18)), (100, light(base, 0.22))])
    s.path(rounded_rect_d(20, 20, 88, 86, 10), fill=plate, stroke=dark(base, 0.45), sw=2)
    # Diagonal sheen across the plate.
    s.path("M22 58 L58 22 L76 22 L22 76 Z", fill="#ffffff", fill_opacity=0.16)
    # Rivets.
    for x, y in ((15.5, 15.5), (112.5, 15.5), (15.5, 111), (112.5, 111)):
        s.circle(x, y, 4, fill=light(base, 0.55), stroke=dark(base, 0.55), sw=1.5)
    # One highlight on the rim, top-left.
    s.path("M20 12 H72", fill="none", stroke="#ffffff", sw=4, stroke_opacity=0.55)
    _mark(s, kind, 64, 63, 24, base)
    return s.text()


def wood_block(base, kind):
    s = Svg(128, 128)
    body = s.linear([(0, light(base, 0.32)), (55, base), (100, dark(base, 0.3))])
    s.path(rounded_rect_d(10, 12, 108, 108, 26), fill=dark(base, 0.7), fill_opacity=0.35)
    s.path(rounded_rect_d(8, 8, 112, 110, 26), fill=body, stroke=OUTLINE, sw=5)
    grain = dark(base, 0.45)
    for d in ("M18 34 C40 28 60 40 84 33 S108 30 112 34", "M16 58 C34 52 48 62 70 56 S100 52 113 58",
              "M16 84 C36 78 58 90 80 82 S104 80 112 86", "M22 104 C44 99 66 108 92 102"):
        s.path(d, stroke=grain, sw=2.2, stroke_opacity=0.35)
    s.ellipse(92, 72, 6, 3.5, fill=grain, fill_opacity=0.3)  # knot
    s.path("M22 16 C38 11 60 11 76 13", stroke="#ffffff", sw=5, stroke_opacity=0.45)
    s.path(rounded_rect_d(8, 8, 112, 110, 26), fill="none", stroke=light(base, 0.35), sw=2, stroke_opacity=0.0)
    _mark(s, kind, 64, 63, 25, base)
    return s.text()


OCT_OUT = [(38, 8), (90, 8), (120, 38), (120, 90), (90, 120), (38, 120), (8, 90), (8, 38)]
OCT_IN = [(48, 30), (80, 30), (98, 48), (98, 80), (80, 98), (48, 98), (30, 80), (30, 48)]


def jewel_block(base, kind):
    s = Svg(128, 128)
    s.poly([(x + 1.5, y + 3) for x, y in OCT_OUT], fill=dark(base, 0.7), fill_opacity=0.35)
    s.poly(OCT_OUT, fill=base)
    # Facets: lit from the top-left, each edge one step darker going round.
    tones = [light(base, 0.5), light(base, 0.22), dark(base, 0.12), dark(base, 0.3),
             dark(base, 0.42), dark(base, 0.25), light(base, 0.08), light(base, 0.35)]
    for i in range(8):
        j = (i + 1) % 8
        s.poly([OCT_OUT[i], OCT_OUT[j], OCT_IN[j], OCT_IN[i]], fill=tones[i], stroke=dark(base, 0.5), sw=1,
               stroke_opacity=0.5)
    table = s.linear([(0, light(base, 0.42)), (100, mix(base, "#ffffff", 0.05))], 0, 0, 100, 100)
    s.poly(OCT_IN, fill=table, stroke=dark(base, 0.35), sw=1.5)
    s.poly(OCT_OUT, fill="none", stroke=OUTLINE, sw=5)
    s.path("M40 14 L70 14 L56 24 L44 24 Z", fill="#ffffff", fill_opacity=0.55)  # glint
    s.poly(star_pts(104, 24, 8, 2.2, 4, -90), fill="#ffffff", fill_opacity=0.9)
    _mark(s, kind, 64, 64, 22, base)
    return s.text()


def blocks():
    out = {}
    for i, c in enumerate(METAL):
        out["Game/Block%d" % (i + 1)] = metal_block(c, MARKS[i])
    for i, c in enumerate(WOOD):
        out["Game/Block%d" % (i + 9)] = wood_block(c, MARKS[i])
    for i, c in enumerate(JEWEL):
        out["Game/Block%d" % (i + 17)] = jewel_block(c, MARKS[i])
    return out


def ball():
    # A polished iron cannonball.
    s = Svg(128, 128)
    s.ellipse(64, 114, 40, 7, fill="#1e0f08", fill_opacity=0.3)
    g = s.radial([(0, "#e8eef5"), (18, "#9aa6b4"), (60, "#4a5260"), (100, "#1f232b")], 38, 34, 70, 32, 28)
    s.circle(64, 62, 50, fill=g, stroke=OUTLINE, sw=5)
    s.path("M26 80 A44 44 0 0 0 100 92", stroke="#c98a5a", sw=3, stroke_opacity=0.45)  # warm bounce light
    s.ellipse(46, 40, 14, 9, fill="#ffffff", fill_opacity=0.7, transform="rotate(-35 46 40)")
    s.circle(76, 34, 3, fill="#ffffff", fill_opacity=0.6)
    return s.text()


def stone():
    s = Svg(128, 128)
    pts = [(30, 22), (74, 10), (108, 30), (120, 70), (100, 110), (52, 118), (14, 96), (10, 52)]
    s.poly([(x + 2, y + 4) for x, y in pts], fill="#1e0f08", fill_opacity=0.3)
    s.poly(pts, fill=s.linear([(0, "#b2aaa2"), (100, "#5e5650")], 0, 0, 60, 100))
    # Facets.
    s.poly([(30, 22), (74, 10), (70, 44), (38, 50)], fill="#cfc8c0")
    s.poly([(74, 10), (108, 30), (96, 56), (70, 44)], fill="#9f968e")
    s.poly([(108, 30), (120, 70), (96, 56)], fill="#7a716a")
    s.poly([(10, 52), (30, 22), (38, 50), (26, 78)], fill="#b7afa7")
    s.poly([(38, 50), (70, 44), (96, 56), (84, 86), (44, 86)], fill="#a39a92")
    s.poly([(96, 56), (120, 70), (100, 110), (84, 86)], fill="#675e58")
    s.poly([(26, 78), (44, 86), (84, 86), (100, 110), (52, 118), (14, 96)], fill="#7d746d")
    s.poly([(10, 52), (26, 78), (14, 96)], fill="#8c837b")
    s.path("M58 64 L66 72 L62 80", stroke="#4b4440", sw=2.5)  # crack
    s.poly(pts, fill="none", stroke=OUTLINE, sw=5)
    s.path("M36 24 L70 14", stroke="#ffffff", sw=4, stroke_opacity=0.55)
    return s.text()


def dirt():
    # A clod of earth with pebbles: the first collectable.
    s = Svg(128, 128)
    d = "M18 84 C8 64 22 40 44 36 C52 18 80 16 92 32 C112 32 124 54 114 74 C120 96 100 114 76 110 " \
        "C60 120 34 116 26 102 C18 98 16 92 18 84 Z"
    s.path(d, fill="#1e0f08", fill_opacity=0.3, transform="translate(2 4)")
    s.path(d, fill=s.radial([(0, "#a8734a"), (60, "#7a4e2e"), (100, "#4e301b")], 40, 35, 70), stroke=OUTLINE, sw=5)
    for cx, cy, r, c in ((50, 62, 7, "#c9b59a"), (80, 52, 5, "#b8a084"), (86, 86, 8, "#a89274"),
                         (44, 92, 5, "#d2c0a6"), (66, 78, 4, "#9a8468")):
        s.circle(cx, cy, r, fill=c, stroke="#3b2014", sw=2)
        s.circle(cx - r * 0.35, cy - r * 0.35, r * 0.35, fill="#ffffff", fill_opacity=0.5)
    s.path("M64 20 C58 10 60 4 66 2 M66 22 C74 12 82 12 86 16", stroke="#5a8a2c", sw=4)  # sprout
    s.path("M34 46 C40 38 50 34 58 34", stroke="#ffffff", sw=4, stroke_opacity=0.35)
    return s.text()


def gear_d(cx, cy, r_out, r_in, teeth, hole):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = r_out if (i % 4) in (1, 2) else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    d = poly_d(pts)
    # Hole traced the other way so the even-odd / non-zero rules both cut it out.
    k = 24
    hole_pts = [(cx + hole * math.cos(-2 * math.pi * i / k), cy + hole * math.sin(-2 * math.pi * i / k))
                for i in range(k)]
    return d + " " + poly_d(hole_pts)


def rust():
    # A rusted cog: the second collectable.
    s = Svg(128, 128)
    s.path(gear_d(66, 68, 54, 42, 10, 14), fill="#1e0f08", fill_opacity=0.3)
    s.path(gear_d(64, 64, 54, 42, 10, 14),
           fill=s.radial([(0, "#d88a4a"), (55, "#a4511f"), (100, "#5e2a10")], 38, 34, 75), stroke=OUTLINE, sw=4.5)
    s.circle(64, 64, 28, fill="none", stroke="#5e2a10", sw=3, stroke_opacity=0.6)
    for cx, cy, r in ((44, 50, 6), (82, 80, 8), (52, 86, 4), (88, 44, 5)):
        s.circle(cx, cy, r, fill="#6b3413", fill_opacity=0.55)
        s.circle(cx + 1, cy + 1, r * 0.5, fill="#e3a062", fill_opacity=0.5)
    s.path("M30 40 A40 40 0 0 1 56 22", stroke="#ffd0a0", sw=4, stroke_opacity=0.6)
    return s.text()


def ice():
    # Translucent overlay: the block beneath must stay readable.
    s = Svg(128, 128)
    g = s.linear([(0, "#e8fbff", 0.75), (50, "#a6e4f5", 0.55), (100, "#6cc3e6", 0.7)], 0, 0, 100, 100)
    s.path(rounded_rect_d(5, 5, 118, 118, 14), fill=g, stroke="#1d5f82", sw=4.5)
    s.path(rounded_rect_d(12, 12, 104, 104, 9), fill="none", stroke="#ffffff", sw=2.5, stroke_opacity=0.7)
    s.path("M14 40 L40 14 L58 14 L14 58 Z", fill="#ffffff", fill_opacity=0.55)
    s.path("M78 114 L114 78 L114 90 L90 114 Z", fill="#ffffff", fill_opacity=0.35)
    s.path("M84 20 L74 44 L90 56 L80 78 M74 44 L56 50 M90 56 L108 62", stroke="#ffffff", sw=2.5,
           stroke_opacity=0.85)
    s.path("M30 84 L44 94 L40 108 M44 94 L60 92", stroke="#ffffff", sw=2, stroke_opacity=0.7)
    s.poly(star_pts(30, 28, 9, 2, 4), fill="#ffffff")
    return s.text()


def _bomb_body(s):
    s.ellipse(64, 116, 36, 6, fill="#1e0f08", fill_opacity=0.3)
    g = s.radial([(0, "#7d8794"), (40, "#3b414b"), (100, "#15171c")], 36, 32, 72, 30, 26)
    s.circle(64, 70, 42, fill=g, stroke=OUTLINE, sw=5)
    s.rect(52, 20, 24, 14, 4, fill=s.linear([(0, "#e0b04a"), (100, "#8a5a1a")]), stroke=OUTLINE, sw=4)
    s.path("M64 20 C64 10 74 6 82 10", stroke="#c9a46a", sw=4)
    s.poly(star_pts(86, 10, 10, 3.5, 6, -90), fill="#ffd35a", stroke="#ff7a1a", sw=1.5)
    s.circle(86, 10, 3, fill="#ffffff")
    s.ellipse(48, 52, 12, 8, fill="#ffffff", fill_opacity=0.55, transform="rotate(-35 48 52)")


def _arrow_pair(s, vertical):
    # Two ember arrows pointing out from the centre.
    col = s.linear([(0, "#ffe08a"), (100, "#ff7a1a")])
    shapes = []
    left = [(18, 70), (40, 54), (40, 63), (56, 63), (56, 77), (40, 77), (40, 86)]
    right = [(128 - x, y) for x, y in left]
    for pts in (left, right):
        if vertical:
            pts = [(64 + (y - 70), 70 + (x - 64)) for x, y in pts]
        shapes.append(pts)
    for pts in shapes:
        s.poly(pts, fill=col, stroke=OUTLINE, sw=3.5)


def horizontal_bomb():
    s = Svg(128, 128)
    _bomb_body(s)
    _arrow_pair(s, False)
    return s.text()


def vertical_bomb():
    s = Svg(128, 128)
    _bomb_body(s)
    _arrow_pair(s, True)
    return s.text()


def dynamite():
    s = Svg(128, 128)
    s.ellipse(64, 118, 42, 6, fill="#1e0f08", fill_opacity=0.3)
    stick = s.linear([(0, "#ff7a6a"), (40, "#d8312a"), (100, "#7a1410")], 0, 0, 100, 0)
    for x in (26, 52, 78):
        s.rect(x, 40, 24, 74, 6, fill=stick, stroke=OUTLINE, sw=4)
        s.rect(x + 4, 44, 5, 64, 2.5, fill="#ffffff", fill_opacity=0.4)
    s.rect(20, 66, 88, 14, 4, fill=s.linear([(0, "#f0d79a"), (100, "#b08a4a")]), stroke=OUTLINE, sw=3.5)
    s.path("M64 40 C62 28 70 20 80 20 C92 20 96 12 94 6", stroke="#c9a46a", sw=4)
    s.poly(star_pts(95, 7, 12, 4, 7, -90), fill="#ffd35a", stroke="#ff7a1a", sw=1.5)
    s.circle(95, 7, 3.5, fill="#ffffff")
    return s.text()


def color_bomb():
    # A jewelled orb with every family's colour in its facets.
    s = Svg(128, 128)
    s.ellipse(64, 118, 38, 6, fill="#1e0f08", fill_opacity=0.3)
    cols = ["#e3263f", "#f08a24", "#f4cf2e", "#1fb46e", "#36c4d6", "#2f5ee0", "#9d4fe2", "#f06cae"]
    cx, cy, r = 64, 64, 50
    for i, c in enumerate(cols):
        a0 = math.radians(-90 + i * 45 - 22.5)
        a1 = math.radians(-90 + i * 45 + 22.5)
        p0 = (cx + r * math.cos(a0), cy + r * math.sin(a0))
        p1 = (cx + r * math.cos(a1), cy + r * math.sin(a1))
        g = s.linear([(0, light(c, 0.35)), (100, dark(c, 0.15))])
        s.path("M%s %s L%s %s A%s %s 0 0 1 %s %s Z" % tuple(f(v) for v in (cx, cy, p0[0], p0[1], r, r, p1[0], p1[1])),
               fill=g)
    s.circle(cx, cy, 50, fill=s.radial([(0, "#ffffff", 0.0), (70, "#ffffff", 0.0), (100, "#1e0f08", 0.45)]))
    s.circle(cx, cy, 22, fill=s.radial([(0, "#ffffff"), (60, "#fff3c0"), (100, "#ffc94a")]), stroke=OUTLINE, sw=3)
    s.circle(cx, cy, 50, fill="none", stroke=OUTLINE, sw=5)
    s.ellipse(44, 36, 14, 8, fill="#ffffff", fill_opacity=0.6, transform="rotate(-35 44 36)")
    s.poly(star_pts(64, 64, 14, 4, 4), fill="#ffffff")
    return s.text()


def cell_background():
    # Light and neutral on purpose: the board tints it per material family.
    s = Svg(128, 128)
    s.path(rounded_rect_d(3, 3, 122, 122, 12), fill=s.linear([(0, "#fbf8f4"), (100, "#e4ddd4")]))
    s.path(rounded_rect_d(3, 3, 122, 122, 12), fill="none", stroke="#c9bfb3", sw=2)
    s.path(rounded_rect_d(9, 9, 110, 110, 8), fill="none", stroke="#ffffff", sw=2, stroke_opacity=0.8)
    return s.text()


def pieces():
    out = blocks()
    out.update({
        "Game/Ball": ball(), "Game/Stone": stone(), "Game/Dirt": dirt(), "Game/Rust": rust(), "Game/Ice": ice(),
        "Game/HorizontalBomb": horizontal_bomb(), "Game/VerticalBomb": vertical_bomb(), "Game/Dynamite": dynamite(),
        "Game/ColorBomb": color_bomb(), "Game/CellBackground": cell_background(),
    })
    return out

"""Scenery of the map and the forge: the crow on its branch, water flowers and lilies, swamp bubbles, eyes in the
dark, candles, the voodoo doll, the lens, tap toys (a magic stone, a lightning rod, a cursed skull, a hanging sack)
the boat and the map's pond, with a swamp and a workshop backdrop for the scenery stand."""

import math

from svglib import OUTLINE, Svg, dark, f, light, poly_d, rounded_rect_d

SHADE = "#1e0f08"


def _shadow(s, cx, cy, rx, ry=None):
    s.ellipse(cx, cy, rx, ry or rx * 0.18, fill=SHADE, fill_opacity=0.35)


def crow():
    s = Svg(128, 128)
    _shadow(s, 64, 118, 34)
    black = s.linear([(0, "#5a5266"), (55, "#2c2633"), (100, "#15111a")])
    # Tail, body, wing, head.
    s.path("M30 84 L8 100 L14 86 L6 80 L30 74 Z", fill=black, stroke=OUTLINE, sw=4)
    s.ellipse(58, 78, 32, 24, fill=black, stroke=OUTLINE, sw=5)
    s.path("M40 70 C52 58 72 60 80 74 C70 86 52 90 40 82 Z", fill=s.linear([(0, "#6a6278"), (100, "#2a2431")]),
           stroke=OUTLINE, sw=3.5)
    s.circle(86, 52, 20, fill=black, stroke=OUTLINE, sw=5)
    s.poly([(102, 48), (124, 56), (102, 62)], fill=s.linear([(0, "#ffe08a"), (100, "#d9a441")]), stroke=OUTLINE, sw=3.5)
    s.circle(90, 48, 6, fill="#fff3dc", stroke=OUTLINE, sw=2)
    s.circle(91, 48, 3, fill="#1e0f08")
    # Legs.
    for x in (52, 66):
        s.path("M%d 100 L%d 114 M%d 114 L%d 114" % (x, x - 2, x - 8, x + 4), stroke="#d9a441", sw=4)
    s.path("M72 40 C78 34 88 34 94 38", stroke="#ffffff", sw=3, stroke_opacity=0.55)
    return s.text()


def perch():
    s = Svg(320, 100)
    wood = s.linear([(0, "#b07440"), (60, "#8a5a32"), (100, "#5e3a1e")])
    s.path("M8 52 C80 36 200 40 312 58 L310 74 C200 60 90 58 10 70 Z", fill=wood, stroke=OUTLINE, sw=5)
    s.path("M220 48 C240 26 260 18 286 14 C270 28 258 40 250 50 Z", fill=wood, stroke=OUTLINE, sw=4)
    s.path("M70 50 C110 44 150 44 190 48", stroke="#ffffff", sw=3, stroke_opacity=0.45)
    for x, y in ((100, 40), (160, 38)):
        s.ellipse(x, y - 6, 12, 6, fill=s.linear([(0, "#7fd06a"), (100, "#3f8a2a")]), stroke=OUTLINE, sw=3)
    return s.text()


def _petals(s, cx, cy, r, n, color, rot=0):
    body = s.linear([(0, light(color, 0.5)), (60, color), (100, dark(color, 0.35))])
    for i in range(n):
        a = math.radians(rot + 360.0 * i / n)
        tx, ty = cx + math.cos(a) * r, cy + math.sin(a) * r * 0.6
        lx, ly = cx + math.cos(a - 0.45) * r * 0.55, cy + math.sin(a - 0.45) * r * 0.35
        rx, ry = cx + math.cos(a + 0.45) * r * 0.55, cy + math.sin(a + 0.45) * r * 0.35
        s.path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(cx), f(cy), f(lx), f(ly - 6), f(tx), f(ty), f(rx),
                                                    f(ry - 6), f(cx), f(cy)), fill=body, stroke=OUTLINE, sw=3)


def water_flower():
    s = Svg(128, 128)
    s.ellipse(64, 90, 52, 14, fill="#36c4d6", fill_opacity=0.35, stroke="#ffffff", sw=2, stroke_opacity=0.4)
    _petals(s, 64, 78, 44, 7, "#f4cf2e", rot=-90)
    _petals(s, 64, 72, 28, 5, "#fff0a0", rot=-54)
    s.circle(64, 70, 9, fill=s.radial([(0, "#fff3dc"), (100, "#f08a24")]), stroke=OUTLINE, sw=3)
    return s.text()


def lily_pad():
    s = Svg(256, 144)
    green = s.linear([(0, "#8ad86a"), (60, "#4fae3a"), (100, "#2f6a22")])
    s.path("M128 72 L236 60 C236 104 186 130 128 130 C64 130 20 106 20 72 C20 38 66 14 128 14 C176 14 214 30 230 50 Z",
           fill=green, stroke=OUTLINE, sw=6)
    for a in (-150, -110, -60, -20, 30):
        r = math.radians(a)
        s.path("M128 72 L%s %s" % (f(128 + math.cos(r) * 90), f(72 + math.sin(r) * 46)), stroke="#2f6a22", sw=3,
               stroke_opacity=0.7)
    s.path("M50 48 C70 30 100 24 124 24", stroke="#ffffff", sw=4, stroke_opacity=0.5)
    return s.text()


def lily_bloom():
    s = Svg(128, 128)
    _shadow(s, 64, 110, 36)
    _petals(s, 64, 92, 50, 8, "#f06cae", rot=-90)
    _petals(s, 64, 84, 32, 6, "#ffc2de", rot=-60)
    s.circle(64, 80, 10, fill=s.radial([(0, "#fff3dc"), (100, "#f4cf2e")]), stroke=OUTLINE, sw=3)
    return s.text()


def bubble():
    s = Svg(128, 128)
    s.circle(64, 64, 52, fill=s.radial([(0, "#e6ffd0", 0.35), (70, "#9fd27a", 0.55), (100, "#4f8a3a", 0.8)], 40, 35, 65),
             stroke="#2f5a22", sw=4)
    s.path("M34 48 C40 34 52 26 66 24", stroke="#ffffff", sw=6, stroke_opacity=0.7)
    s.circle(86, 84, 6, fill="#ffffff", fill_opacity=0.45)
    return s.text()


def eyes(kind):
    s = Svg(256, 128)
    colors = {1: ("#fff0a0", "#f4cf2e"), 2: ("#c8ffb0", "#1fb46e"), 3: ("#ffd0c0", "#e3263f")}[kind]
    for cx in (84, 172):
        s.ellipse(cx, 64, 46, 34, fill=s.radial([(0, colors[0], 0.6), (100, colors[1], 0)]))
        if kind == 1:
            s.ellipse(cx, 64, 26, 18, fill=colors[1], stroke=OUTLINE, sw=4)
            s.ellipse(cx, 64, 6, 16, fill=SHADE)
        elif kind == 2:
            s.path("M%d 64 Q%d 40 %d 64 Q%d 80 %d 64 Z" % (cx - 30, cx, cx + 30, cx, cx - 30), fill=colors[1],
                   stroke=OUTLINE, sw=4)
            s.circle(cx, 62, 7, fill=SHADE)
        else:
            s.circle(cx, 64, 20, fill=colors[1], stroke=OUTLINE, sw=4)
            s.circle(cx, 64, 8, fill=SHADE)
        s.circle(cx - 8, 56, 4, fill="#ffffff", fill_opacity=0.8)
    return s.text()


def candle():
    s = Svg(64, 128)
    _shadow(s, 32, 122, 24)
    wax = s.linear([(0, "#fff8e8"), (60, "#f3e6c8"), (100, "#c8b088")], 0, 0, 100, 0)
    s.path(rounded_rect_d(14, 26, 36, 92, 6), fill=wax, stroke=OUTLINE, sw=4)
    s.path("M14 34 C20 44 24 30 30 40 C34 50 40 34 50 38", fill="none", stroke="#ffffff", sw=3, stroke_opacity=0.6)
    s.path("M32 26 V12", stroke=OUTLINE, sw=3)
    s.path(rounded_rect_d(8, 110, 48, 12, 5), fill=s.linear([(0, "#ffe08a"), (100, "#8a5a1a")]), stroke=OUTLINE, sw=4)
    return s.text()


def sconce():
    # The iron bracket a candle stands on, fixed to a post.
    s = Svg(64, 64)
    iron = s.linear([(0, "#8a929c"), (100, "#3a3f47")])
    s.path(rounded_rect_d(26, 6, 12, 54, 4), fill=iron, stroke=OUTLINE, sw=3)
    s.path("M32 46 C18 40 10 26 8 10 M32 46 C46 40 54 26 56 10", stroke=OUTLINE, sw=7)
    s.path("M32 46 C18 40 10 26 8 10 M32 46 C46 40 54 26 56 10", stroke="#6a7078", sw=3)
    s.path(rounded_rect_d(4, 4, 56, 10, 4), fill=iron, stroke=OUTLINE, sw=3)
    for y in (24, 52):
        s.circle(32, y, 3, fill="#c8ccd2", stroke=OUTLINE, sw=1.5)
    return s.text()


def candle_flame():
    s = Svg(64, 96)
    s.ellipse(32, 58, 30, 36, fill=s.radial([(0, "#ffd27a", 0.7), (100, "#ff7a1a", 0)]))
    s.path("M32 8 C44 30 50 46 46 62 C42 78 22 78 18 62 C14 46 22 30 32 8 Z",
           fill=s.linear([(0, "#fff0a0"), (50, "#ffb040"), (100, "#ff7a1a")]), stroke="#c2410c", sw=3)
    s.path("M32 34 C38 46 38 58 32 66 C26 58 26 46 32 34 Z", fill="#fff8e0")
    return s.text()


def voodoo_doll():
    s = Svg(128, 160)
    _shadow(s, 64, 152, 36)
    cloth = s.linear([(0, "#e0b887"), (60, "#b8875a"), (100, "#7a5232")])
    s.path("M50 70 L20 62 C14 60 12 72 18 74 L48 86 Z", fill=cloth, stroke=OUTLINE, sw=4)
    s.path("M78 70 L108 62 C114 60 116 72 110 74 L80 86 Z", fill=cloth, stroke=OUTLINE, sw=4)
    s.path("M46 62 C40 90 40 118 44 146 H60 L64 124 L68 146 H84 C88 118 88 90 82 62 Z", fill=cloth, stroke=OUTLINE,
           sw=5)
    s.circle(64, 38, 28, fill=cloth, stroke=OUTLINE, sw=5)
    # Button eyes, a stitched mouth and patches.
    for cx in (54, 74):
        s.circle(cx, 36, 6, fill="#2a2431", stroke=OUTLINE, sw=2)
        s.path("M%d 32 L%d 40 M%d 32 L%d 40" % (cx - 4, cx + 4, cx + 4, cx - 4), stroke="#8a929c", sw=1.5)
    s.path("M52 52 H76", stroke=OUTLINE, sw=2.5)
    for x in (56, 62, 68, 74):
        s.path("M%d 48 V56" % x, stroke=OUTLINE, sw=2)
    s.path(rounded_rect_d(52, 90, 22, 18, 3), fill="#9d4fe2", stroke=OUTLINE, sw=3)
    s.path("M86 84 L104 70", stroke="#8a929c", sw=3)
    s.circle(104, 70, 5, fill="#e3263f", stroke=OUTLINE, sw=2)
    s.path("M46 24 C50 16 58 12 66 12", stroke="#ffffff", sw=3, stroke_opacity=0.5)
    return s.text()


def lens():
    s = Svg(128, 128)
    s.path("M88 88 L116 116", stroke=OUTLINE, sw=16)
    s.path("M88 88 L116 116", stroke=s.linear([(0, "#b07440"), (100, "#5e3a1e")]), sw=9)
    s.circle(56, 56, 40, fill=s.radial([(0, "#e8fbff", 0.5), (100, "#a6d8ea", 0.7)], 40, 35, 70),
             stroke=s.linear([(0, "#ffe08a"), (60, "#d9a441"), (100, "#8a5a1a")]), sw=10)
    s.circle(56, 56, 40, stroke=OUTLINE, sw=3)
    s.path("M32 44 C36 32 46 24 58 22", stroke="#ffffff", sw=5, stroke_opacity=0.7)
    return s.text()


def magic_stone():
    s = Svg(128, 128)
    _shadow(s, 64, 114, 40)
    s.poly([(64, 10), (104, 40), (96, 104), (32, 104), (24, 40)],
           fill=s.linear([(0, "#c8f4ff"), (50, "#36c4d6"), (100, "#1a6a78")], 0, 0, 100, 100), stroke=OUTLINE, sw=5)
    s.path("M64 10 L64 104 M24 40 L64 56 L104 40", stroke="#1a6a78", sw=2.5, stroke_opacity=0.7)
    s.path("M36 42 L60 22", stroke="#ffffff", sw=4, stroke_opacity=0.7)
    return s.text()


def lightning_rod():
    s = Svg(64, 160)
    _shadow(s, 32, 152, 22)
    s.path("M32 20 V146", stroke=OUTLINE, sw=11)
    s.path("M32 20 V146", stroke=s.linear([(0, "#d8dde3"), (100, "#4a4f57")], 0, 0, 100, 0), sw=6)
    s.circle(32, 18, 11, fill=s.radial([(0, "#fff0a0"), (100, "#d9a441")]), stroke=OUTLINE, sw=4)
    s.path(rounded_rect_d(14, 138, 36, 14, 5), fill=s.linear([(0, "#8a929c"), (100, "#4a4f57")]), stroke=OUTLINE, sw=4)
    s.path("M28 12 C30 10 32 9 34 9", stroke="#ffffff", sw=2.5, stroke_opacity=0.7)
    return s.text()


def cursed_skull():
    s = Svg(128, 128)
    s.circle(64, 64, 58, fill=s.radial([(0, "#9d4fe2", 0.45), (100, "#9d4fe2", 0)]))
    bone = s.linear([(0, "#fbf1da"), (60, "#ecd8b0"), (100, "#a08860")])
    s.path("M30 58 C30 30 48 18 64 18 C80 18 98 30 98 58 C98 74 90 80 86 84 V98 H42 V84 C38 80 30 74 30 58 Z",
           fill=bone, stroke=OUTLINE, sw=5)
    for cx in (50, 78):
        s.ellipse(cx, 60, 10, 12, fill="#2a1a35", stroke=OUTLINE, sw=3)
        s.circle(cx, 60, 3.5, fill="#d9a8ff")
    s.poly([(64, 70), (58, 82), (70, 82)], fill="#2a1a35")
    for x in (50, 58, 66, 74):
        s.path("M%d 90 V98" % x, stroke=OUTLINE, sw=2.5)
    s.path("M42 36 C48 26 56 22 64 22", stroke="#ffffff", sw=4, stroke_opacity=0.6)
    return s.text()


def rope():
    s = Svg(32, 160)
    s.path("M16 0 V160", stroke=OUTLINE, sw=10)
    s.path("M16 0 V160", stroke="#c8a070", sw=6)
    for y in range(6, 160, 14):
        s.path("M12 %d L20 %d" % (y, y + 8), stroke="#7a5232", sw=2)
    return s.text()


def sack():
    s = Svg(128, 140)
    cloth = s.linear([(0, "#e0b887"), (55, "#b8875a"), (100, "#6a4428")], 0, 0, 100, 100)
    s.path("M50 18 C42 30 18 46 16 82 C14 118 40 134 64 134 C88 134 114 118 112 82 C110 46 86 30 78 18 Z",
           fill=cloth, stroke=OUTLINE, sw=5)
    s.path(rounded_rect_d(44, 10, 40, 14, 6), fill="#8a5a32", stroke=OUTLINE, sw=4)
    s.circle(64, 86, 16, fill=s.radial([(0, "#fff0a0"), (100, "#e9b634")]), stroke=OUTLINE, sw=3)
    s.path("M30 70 C34 54 44 42 54 36", stroke="#ffffff", sw=4, stroke_opacity=0.5)
    return s.text()


def boat():
    s = Svg(256, 160)
    s.ellipse(128, 132, 110, 12, fill="#ffffff", fill_opacity=0.3)
    wood = s.linear([(0, "#d08a50"), (55, "#8a5a32"), (100, "#5e3a1e")])
    s.path("M128 14 V104", stroke=OUTLINE, sw=8)
    s.path("M128 14 V104", stroke="#b07440", sw=4)
    s.path("M134 20 C180 40 196 72 200 96 H134 Z", fill=s.linear([(0, "#fff8e8"), (100, "#ecd8b0")], 0, 0, 100, 0),
           stroke=OUTLINE, sw=4)
    s.path("M20 98 H236 C226 124 196 136 128 136 C60 136 30 124 20 98 Z", fill=wood, stroke=OUTLINE, sw=5)
    s.path("M34 108 H222", stroke="#5e3a1e", sw=3)
    s.path("M40 102 H150", stroke="#ffffff", sw=3, stroke_opacity=0.45)
    return s.text()


def pond():
    # In the colours of the map's river, with reeds at both ends.
    s = Svg(256, 128)
    bank = "M14 66 C10 34 60 14 128 14 C196 14 248 30 244 64 C240 98 190 116 126 116 C58 116 18 98 14 66 Z"
    s.path(bank, fill="#3a8fc8", stroke=OUTLINE, sw=6)
    s.path("M36 62 C40 40 80 28 128 28 C176 28 222 40 224 62", stroke="#7cc8ee", sw=10, stroke_opacity=0.6)
    for x, y, w in ((70, 80, 40), (150, 92, 52), (180, 66, 30)):
        s.path("M%d %d C%d %d %d %d %d %d" % (x, y, x + w * 0.3, y - 5, x + w * 0.7, y + 5, x + w, y),
               stroke="#ffffff", sw=3, stroke_opacity=0.35)
    # Reeds at both ends.
    for x, h, lean in ((22, 44, -6), (32, 58, 2), (42, 40, 8), (222, 50, -6), (232, 62, 4)):
        s.path("M%d 78 C%d %d %d %d %d %d" % (x, x + lean * 0.3, 78 - h * 0.5, x + lean, 78 - h * 0.8, x + lean,
                                              78 - h), stroke="#3b6a22", sw=5)
        s.ellipse(x + lean, 78 - h + 6, 4, 9, fill="#8a5a32", stroke=OUTLINE, sw=2)
    return s.text()


def swamp():
    s = Svg(720, 640)
    s.rect(0, 0, 720, 640, fill=s.linear([(0, "#2a3a2a"), (50, "#3f5a34"), (100, "#24321f")]))
    s.path("M0 380 C160 340 300 420 460 390 C580 366 660 380 720 400 V640 H0 Z",
           fill=s.linear([(0, "#2f8f86"), (100, "#1a4a50")]))
    for y in (430, 500, 570):
        s.path("M40 %d C120 %d 200 %d 280 %d M420 %d C500 %d 580 %d 660 %d" % (y, y - 8, y + 8, y, y + 20, y + 12,
                                                                            y + 28, y + 20),
               stroke="#ffffff", sw=3, stroke_opacity=0.18)
    for x, h in ((40, 120), (90, 90), (640, 140), (690, 100), (320, 70)):
        s.path("M%d 400 C%d %d %d %d %d %d" % (x, x - 6, 400 - h * 0.5, x + 8, 400 - h * 0.8, x + 4, 400 - h),
               stroke="#6f9c3c", sw=6)
    s.circle(600, 90, 46, fill=s.radial([(0, "#fff8e0"), (70, "#ffd27a", 0.6), (100, "#ffd27a", 0)]))
    return s.text()


def workshop():
    s = Svg(720, 640)
    s.rect(0, 0, 720, 640, fill=s.linear([(0, "#3b2a22"), (60, "#261b17"), (100, "#1e140f")]))
    for x in range(0, 720, 90):
        s.path("M%d 0 V460" % x, stroke="#1e0f08", sw=4, stroke_opacity=0.5)
    s.path("M0 460 H720 V640 H0 Z", fill=s.linear([(0, "#8a5a32"), (100, "#3b2014")]))
    s.path("M0 460 H720", stroke=OUTLINE, sw=6)
    s.ellipse(360, 330, 170, 110, fill=s.radial([(0, "#ffd27a", 0.55), (60, "#ff7a1a", 0.25), (100, "#c2410c", 0)]))
    s.path(rounded_rect_d(250, 300, 220, 160, 30), fill=s.linear([(0, "#8a929c"), (100, "#4a4f57")]), stroke=OUTLINE,
           sw=6)
    s.path(rounded_rect_d(290, 340, 140, 80, 20), fill=s.radial([(0, "#fff0a0"), (60, "#ff7a1a"), (100, "#c2410c")]),
           stroke=OUTLINE, sw=5)
    return s.text()


def decor():
    return {
        "Decor/Crow": crow(), "Decor/Perch": perch(), "Decor/WaterFlower": water_flower(),
        "Decor/LilyPad": lily_pad(), "Decor/LilyBloom": lily_bloom(), "Decor/Bubble": bubble(),
        "Decor/Eyes1": eyes(1), "Decor/Eyes2": eyes(2), "Decor/Eyes3": eyes(3),
        "Decor/Candle": candle(), "Decor/Sconce": sconce(), "Decor/CandleFlame": candle_flame(), "Decor/VoodooDoll": voodoo_doll(),
        "Decor/Lens": lens(), "Decor/MagicStone": magic_stone(), "Decor/LightningRod": lightning_rod(),
        "Decor/CursedSkull": cursed_skull(), "Decor/Rope": rope(), "Decor/Sack": sack(), "Decor/Boat": boat(),
        "Decor/Pond": pond(),
        "Decor/Swamp": swamp(), "Decor/Workshop": workshop(),
    }

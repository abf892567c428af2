"""The idle forge's pictures: the workshop, its three machines, the trader, the box, the signs, the search ring,
the window onto the town and the water of the quench channel."""

import math

from svglib import OUTLINE, Svg, dark, f, light, poly_d, rounded_rect_d, star_pts
from ui import anvil_d

IRON = ("#d8dde3", "#8a929c", "#4a4f57")
BRASS = ("#ffe08a", "#d9a441", "#8a5a1a")
WOOD = ("#b07440", "#8a5a32", "#5e3a1e")
EMBER = ("#ffd27a", "#ff7a1a", "#c2410c")


def _tones(s, tones, x2=0, y2=100):
    return s.linear([(0, tones[0]), (50, tones[1]), (100, tones[2])], 0, 0, x2, y2)


def _shadow(s, cx, cy, rx, ry):
    s.ellipse(cx, cy, rx, ry, fill="#1e0f08", fill_opacity=0.35)


# ---------------------------------------------------------------- the room

def workshop():
    s = Svg(720, 1280)
    # Stone wall, warm from the hearth below.
    s.rect(0, 0, 720, 1280, fill=s.linear([(0, "#2c1f1a"), (45, "#4a3226"), (100, "#3b2014")]))
    for row in range(14):
        y = 20 + row * 58
        off = 0 if row % 2 == 0 else 60
        for col in range(-1, 7):
            x = off + col * 120
            shade = 0.08 + 0.05 * ((row * 7 + col * 3) % 4)
            s.path(rounded_rect_d(x + 4, y + 4, 112, 50, 10), fill=light("#4a3226", shade), stroke="#261b17", sw=4)
            s.path("M%s %s H%s" % (f(x + 16), f(y + 14), f(x + 60)), stroke="#ffffff", sw=3, stroke_opacity=0.08)
    # The hearth's glow over the middle of the wall.
    s.rect(0, 0, 720, 1280, fill=s.radial_user([(0, "#ff9a3a", 0.45), (55, "#ff7a1a", 0.12), (100, "#ff7a1a", 0)],
                                                 360, 700, 520))
    # Beams.
    for x in (40, 680):
        s.rect(x - 26, 0, 52, 1280, fill=_tones(s, WOOD, 100, 0), stroke=OUTLINE, sw=5)
    s.rect(0, 130, 720, 46, fill=_tones(s, WOOD), stroke=OUTLINE, sw=5)
    for x in range(60, 720, 120):
        s.circle(x, 153, 6, fill=IRON[1], stroke=OUTLINE, sw=2.5)
    # Hanging tools along the beam.
    for i, x in enumerate((150, 560)):
        s.path("M%d 176 V230" % x, stroke="#261b17", sw=4)
        s.path(rounded_rect_d(x - 30, 226, 60, 26, 6), fill=_tones(s, IRON), stroke=OUTLINE, sw=4)
        s.path("M%d 252 V330" % x, stroke=OUTLINE, sw=12)
        s.path("M%d 252 V330" % x, stroke=WOOD[0], sw=6)
    # Wooden floor.
    s.rect(0, 800, 720, 480, fill=s.linear([(0, "#6a4226"), (100, "#3b2014")]))
    for i in range(9):
        y = 800 + i * 54
        s.path("M0 %d H720" % y, stroke="#2a160c", sw=4)
        for j in range(4):
            x = (j * 190 + i * 70) % 720
            s.path("M%d %d V%d" % (x, y, y + 54), stroke="#2a160c", sw=3)
    s.path("M0 800 H720", stroke=OUTLINE, sw=8)
    # The hearth's embers along the floor line, behind the machines.
    s.ellipse(360, 812, 300, 40, fill=s.radial([(0, "#ffd27a", 0.5), (100, "#ff7a1a", 0)]))
    return s.text()


def window_sky():
    s = Svg(280, 250)
    s.rect(0, 0, 280, 250, fill=s.linear([(0, "#f7c88a"), (55, "#f08a5a"), (100, "#8a4a6a")]))
    s.circle(210, 70, 26, fill="#fff3b0", fill_opacity=0.9)
    s.path("M0 190 C60 160 120 175 170 165 C220 155 250 170 280 160 V250 H0 Z", fill="#5e3a4a", fill_opacity=0.7)
    s.path("M0 215 C80 195 160 210 280 195 V250 H0 Z", fill="#3b2a34")
    return s.text()


def window_frame():
    s = Svg(300, 270)
    outer = rounded_rect_d(6, 6, 288, 258, 26)
    inner = rounded_rect_d(28, 28, 244, 214, 14)
    s.path(outer + " " + inner, fill=_tones(s, WOOD), stroke=OUTLINE, sw=5, fill_rule="evenodd")
    s.path(inner, stroke=OUTLINE, sw=4)
    s.path("M150 28 V242 M28 135 H272", stroke=OUTLINE, sw=9, stroke_opacity=0.9)
    s.path("M150 28 V242 M28 135 H272", stroke=WOOD[0], sw=4)
    s.path("M30 14 H150", stroke="#ffffff", sw=4, stroke_opacity=0.4)
    s.rect(14, 248, 272, 18, rx=6, fill=_tones(s, WOOD), stroke=OUTLINE, sw=4)
    return s.text()


def water():
    # 720 wide and seamless: every wave's period divides 720.
    s = Svg(720, 60)
    d = "M0 30"
    for x in range(0, 721, 10):
        y = 26 + 6 * math.sin(x * 2 * math.pi / 120) + 3 * math.sin(x * 2 * math.pi / 240)
        d += " L%s %s" % (f(x), f(y))
    d += " V60 H0 Z"
    s.path(d, fill=s.linear([(0, "#7ad8e8", 0.95), (60, "#2f8fb4", 0.9), (100, "#1f4f78", 0.9)]))
    for x in range(30, 720, 120):
        s.path("M%d 24 C%d 20 %d 20 %d 24" % (x, x + 10, x + 26, x + 36), stroke="#ffffff", sw=3, stroke_opacity=0.6)
    return s.text()


def water_bed():
    s = Svg(720, 90)
    s.rect(0, 0, 720, 90, fill=s.linear([(0, "#1f3a52"), (100, "#0f1e2c")]))
    s.rect(0, 0, 720, 12, fill=_tones(s, IRON), stroke=OUTLINE, sw=4)
    for x in range(30, 720, 90):
        s.circle(x, 6, 3.5, fill=IRON[0], stroke=OUTLINE, sw=1.5)
    return s.text()


# ---------------------------------------------------------------- the machines

def _machine_base(s, tones):
    _shadow(s, 128, 238, 96, 12)
    s.path(rounded_rect_d(34, 150, 188, 84, 16), fill=_tones(s, tones), stroke=OUTLINE, sw=6)
    s.path("M50 164 H150", stroke="#ffffff", sw=4, stroke_opacity=0.45)
    for x in (52, 204):
        s.circle(x, 216, 7, fill=IRON[1], stroke=OUTLINE, sw=3)


def big_machine_metal():
    # A steam hammer over an anvil with a hot bar on it.
    s = Svg(256, 256)
    _machine_base(s, IRON)
    s.path("M60 150 V40 M196 150 V40", stroke=OUTLINE, sw=18)
    s.path("M60 150 V40 M196 150 V40", stroke=IRON[1], sw=10)
    s.path(rounded_rect_d(44, 22, 168, 34, 10), fill=_tones(s, IRON), stroke=OUTLINE, sw=6)
    s.path(rounded_rect_d(100, 54, 56, 44, 8), fill=_tones(s, ("#ffe08a", "#d9a441", "#6a3a1a")), stroke=OUTLINE, sw=5)
    s.path(anvil_d(128, 132, 130), fill=_tones(s, ("#8a929c", "#4a4f57", "#261b17")), stroke=OUTLINE, sw=5)
    s.path(rounded_rect_d(96, 106, 64, 12, 5), fill=s.linear([(0, "#fff3b0"), (50, "#ff9a2a"), (100, "#c2410c")]),
           stroke=OUTLINE, sw=3.5)
    s.circle(128, 188, 20, fill=s.radial([(0, "#ffd27a"), (70, "#ff7a1a"), (100, "#c2410c")]), stroke=OUTLINE, sw=4)
    s.path("M56 30 H120", stroke="#ffffff", sw=4, stroke_opacity=0.5)
    return s.text()


def big_machine_wood():
    # A treadle lathe turning a log.
    s = Svg(256, 256)
    _machine_base(s, WOOD)
    for x in (58, 198):
        s.path(rounded_rect_d(x - 14, 56, 28, 100, 8), fill=_tones(s, WOOD, 100, 0), stroke=OUTLINE, sw=5)
    s.path(rounded_rect_d(70, 78, 116, 52, 24), fill=s.linear([(0, "#f0c890"), (50, "#d69a5e"), (100, "#8a5a32")]),
           stroke=OUTLINE, sw=5)
    for x in (96, 124, 152):
        s.path("M%d 82 C%d 96 %d 112 %d 126" % (x, x + 6, x - 6, x), stroke="#8a5a32", sw=3)
    s.circle(128, 190, 30, fill=_tones(s, IRON), stroke=OUTLINE, sw=5)
    for a in range(0, 360, 60):
        r = math.radians(a)
        s.path("M128 190 L%s %s" % (f(128 + 24 * math.cos(r)), f(190 + 24 * math.sin(r))), stroke=OUTLINE, sw=4)
    s.circle(128, 190, 8, fill=BRASS[1], stroke=OUTLINE, sw=3)
    s.path("M78 84 H150", stroke="#ffffff", sw=4, stroke_opacity=0.5)
    return s.text()


def big_machine_jewelry():
    # A gem-cutting wheel with a magnifying lamp.
    s = Svg(256, 256)
    _machine_base(s, ("#c8a0e8", "#7a4aa0", "#3a1a50"))
    s.ellipse(128, 142, 80, 18, fill=_tones(s, BRASS), stroke=OUTLINE, sw=5)
    s.ellipse(128, 136, 70, 14, fill=s.linear([(0, "#e8f4ff"), (100, "#8a929c")]), stroke=OUTLINE, sw=4)
    s.path("M190 140 C210 100 200 60 168 44", stroke=OUTLINE, sw=12)
    s.path("M190 140 C210 100 200 60 168 44", stroke=BRASS[1], sw=6)
    s.circle(150, 50, 28, fill=s.radial([(0, "#ffffff", 0.9), (70, "#9fe7ff", 0.6), (100, "#36c4d6", 0.5)]),
             stroke=OUTLINE, sw=5)
    gem = [(100, 104), (112, 92), (136, 92), (148, 104), (124, 134)]
    s.poly(gem, fill=s.linear([(0, "#f0a8ff"), (50, "#9d4fe2"), (100, "#5a1a8a")]), stroke=OUTLINE, sw=4)
    s.path("M100 104 H148 M112 92 L124 134 L136 92", stroke="#ffffff", sw=2, stroke_opacity=0.5)
    s.path("M140 38 C146 32 156 32 162 36", stroke="#ffffff", sw=4, stroke_opacity=0.7)
    return s.text()


# ---------------------------------------------------------------- signs and rings

def ready_glow():
    s = Svg(128, 128)
    s.circle(64, 64, 62, fill=s.radial([(0, "#fff3b0", 0.95), (45, "#ffd27a", 0.55), (100, "#ff7a1a", 0)]))
    for a in range(0, 360, 45):
        r = math.radians(a)
        s.path("M%s %s L%s %s" % (f(64 + 36 * math.cos(r)), f(64 + 36 * math.sin(r)), f(64 + 58 * math.cos(r)),
                                  f(64 + 58 * math.sin(r))), stroke="#fff3dc", sw=4, stroke_opacity=0.55)
    return s.text()


def sign():
    # A round "something is waiting" badge with an exclamation mark.
    s = Svg(64, 64)
    s.circle(32, 34, 28, fill="#1e0f08", fill_opacity=0.35)
    s.circle(32, 31, 27, fill=s.radial([(0, "#ffe08a"), (60, "#f08a24"), (100, "#c2410c")], 40, 30, 70),
             stroke=OUTLINE, sw=3.5)
    s.path(rounded_rect_d(28, 12, 8, 26, 4), fill="#fff3dc", stroke=OUTLINE, sw=2)
    s.circle(32, 46, 4.5, fill="#fff3dc", stroke=OUTLINE, sw=2)
    s.path("M16 22 C18 16 22 12 28 10", stroke="#ffffff", sw=3, stroke_opacity=0.6)
    return s.text()


def spin_sign():
    s = Svg(64, 64)
    s.circle(32, 32, 27, fill=s.radial([(0, "#9fe7ff"), (70, "#2f5ee0"), (100, "#1a2a78")], 40, 30, 70),
             stroke=OUTLINE, sw=3.5)
    for i in range(8):
        r = math.radians(i * 45)
        s.path("M32 32 L%s %s" % (f(32 + 20 * math.cos(r)), f(32 + 20 * math.sin(r))), stroke="#fff3dc", sw=2.5)
    s.circle(32, 32, 6, fill=BRASS[1], stroke=OUTLINE, sw=2)
    return s.text()


def timer_ring():
    s = Svg(128, 128)
    s.circle(64, 64, 52, stroke="#ffd27a", sw=13)
    s.circle(64, 64, 52, stroke="#fff3b0", sw=4, stroke_opacity=0.7)
    return s.text()


def timer_ring_back():
    s = Svg(128, 128)
    s.circle(64, 64, 52, stroke=OUTLINE, sw=22)
    s.circle(64, 64, 52, stroke="#4a3226", sw=14)
    return s.text()


# ---------------------------------------------------------------- the trader, the box, hub icons

def trader():
    s = Svg(256, 256)
    _shadow(s, 128, 240, 100, 12)
    # The stall: counter, posts and a striped awning.
    s.path("M40 60 V200 M216 60 V200", stroke=OUTLINE, sw=14)
    s.path("M40 60 V200 M216 60 V200", stroke=WOOD[0], sw=7)
    for i in range(6):
        x = 24 + i * 35
        colour = "#d8432f" if i % 2 == 0 else "#fff3dc"
        s.path("M%d 30 H%d L%d 74 C%d 84 %d 84 %d 74 Z" % (x, x + 35, x + 35, x + 30, x + 5, x),
               fill=colour, stroke=OUTLINE, sw=4)
    # The trader: a round figure with a hat and a moustache.
    s.circle(128, 118, 34, fill=s.radial([(0, "#ffe0c0"), (70, "#f2c29a"), (100, "#d99a70")], 40, 35, 70),
             stroke=OUTLINE, sw=5)
    s.path("M86 96 C90 70 166 70 170 96 Z", fill=s.linear([(0, "#4fae3a"), (100, "#2a6a1e")]), stroke=OUTLINE, sw=5)
    s.path(rounded_rect_d(80, 92, 96, 12, 6), fill="#2a6a1e", stroke=OUTLINE, sw=4)
    s.circle(116, 116, 4, fill=OUTLINE)
    s.circle(140, 116, 4, fill=OUTLINE)
    s.path("M108 132 C118 126 124 130 128 134 C132 130 138 126 148 132", stroke=OUTLINE, sw=5)
    s.path(rounded_rect_d(30, 150, 196, 64, 12), fill=_tones(s, WOOD), stroke=OUTLINE, sw=6)
    s.path("M46 162 H150", stroke="#ffffff", sw=4, stroke_opacity=0.4)
    # Wares on the counter.
    s.circle(70, 150, 16, fill=s.radial([(0, "#8a929c"), (100, "#261b17")], 35, 30, 70), stroke=OUTLINE, sw=4)
    s.path("M70 134 C74 126 80 124 84 126", stroke="#ffd27a", sw=3)
    s.poly([(176, 136), (188, 126), (200, 136), (188, 156)], fill="#36c4d6", stroke=OUTLINE, sw=3.5)
    s.path(rounded_rect_d(112, 138, 32, 16, 4), fill=_tones(s, BRASS), stroke=OUTLINE, sw=3)
    return s.text()


def box():
    # A brass-bound chest, lid closed, with a lock.
    s = Svg(128, 128)
    _shadow(s, 64, 116, 52, 7)
    s.path("M14 50 C14 20 114 20 114 50 Z", fill=_tones(s, WOOD), stroke=OUTLINE, sw=5)
    s.path(rounded_rect_d(14, 50, 100, 60, 8), fill=_tones(s, WOOD), stroke=OUTLINE, sw=5)
    for x in (30, 98):
        s.path("M%d 30 V110" % x, stroke=OUTLINE, sw=10)
        s.path("M%d 30 V110" % x, stroke=BRASS[1], sw=5)
    s.path("M14 52 H114", stroke=OUTLINE, sw=6)
    s.path(rounded_rect_d(54, 46, 20, 26, 5), fill=_tones(s, BRASS), stroke=OUTLINE, sw=3.5)
    s.circle(64, 58, 3.5, fill=OUTLINE)
    s.path("M24 40 C30 30 44 26 56 26", stroke="#ffffff", sw=4, stroke_opacity=0.5)
    return s.text()


def mailbox():
    s = Svg(128, 128)
    _shadow(s, 64, 118, 40, 6)
    s.path("M60 80 V116", stroke=OUTLINE, sw=12)
    s.path("M60 80 V116", stroke=WOOD[0], sw=6)
    s.path("M22 86 V50 C22 28 98 28 98 50 V86 Z", fill=s.linear([(0, "#e06a5a"), (50, "#d8432f"), (100, "#8a1a14")]),
           stroke=OUTLINE, sw=5)
    s.path(rounded_rect_d(34, 56, 40, 10, 4), fill="#3b2014")
    s.path("M98 40 V20 H118 V32 H98", fill=_tones(s, BRASS), stroke=OUTLINE, sw=4)
    s.path(rounded_rect_d(36, 22, 40, 22, 3), fill="#fbf1da", stroke=OUTLINE, sw=3)
    s.path("M36 24 L56 36 L76 24", stroke=OUTLINE, sw=2.5)
    s.path("M30 46 C32 40 38 36 46 34", stroke="#ffffff", sw=3.5, stroke_opacity=0.55)
    return s.text()


def map_scroll():
    s = Svg(128, 128)
    s.path("M20 30 L48 20 L80 30 L108 20 V98 L80 108 L48 98 L20 108 Z", fill=s.linear([(0, "#fbf1da"), (100, "#ecd8b0")]),
           stroke=OUTLINE, sw=5)
    s.path("M48 20 V98 M80 30 V108", stroke="#c8a878", sw=3)
    s.path("M30 82 C44 70 54 78 62 62 C70 48 84 56 96 40", stroke="#d8432f", sw=4)
    s.poly(star_pts(96, 40, 9, 4, 5), fill="#f4cf2e", stroke=OUTLINE, sw=2)
    s.circle(30, 82, 5, fill="#4fae3a", stroke=OUTLINE, sw=2)
    return s.text()


def forge_pictures():
    return {
        "Forge/Workshop": workshop(),
        "Forge/WindowSky": window_sky(),
        "Forge/WindowFrame": window_frame(),
        "Forge/Water": water(),
        "Forge/WaterBed": water_bed(),
        "Forge/MachineMetal": big_machine_metal(),
        "Forge/MachineWood": big_machine_wood(),
        "Forge/MachineJewelry": big_machine_jewelry(),
        "Forge/ReadyGlow": ready_glow(),
        "Forge/Sign": sign(),
        "Forge/SpinSign": spin_sign(),
        "Forge/TimerRing": timer_ring(),
        "Forge/TimerRingBack": timer_ring_back(),
        "Forge/Trader": trader(),
        "Forge/Box": box(),
        "Forge/Mailbox": mailbox(),
        "Forge/MapScroll": map_scroll(),
    }

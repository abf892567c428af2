"""Pictures of the level map: the landscape tiles, level, order and town buttons, the bottom bar."""

import random

from extras import _house, _tower
from svglib import OUTLINE, Svg, dark, f, light, mix, poly_d, rounded_rect_d, star_pts

W, H = 720, 1280
FAMILY = {"Metal": "#5f7389", "Wood": "#9a6232", "Jewelry": "#7a48b8"}


def level_button(family):
    base = FAMILY[family]
    s = Svg(128, 128)
    s.circle(64, 70, 56, fill=dark(base, 0.55), stroke=OUTLINE, sw=5)
    s.circle(64, 63, 56, fill=s.radial([(0, light(base, 0.45)), (55, base), (100, dark(base, 0.35))], 38, 28, 78),
             stroke=OUTLINE, sw=5)
    s.circle(64, 63, 42, fill=s.radial([(0, dark(base, 0.15)), (100, dark(base, 0.45))], 50, 40, 70),
             stroke=light(base, 0.3), sw=3)
    if family == "Metal":
        for a, b in ((64, 13), (64, 113), (14, 63), (114, 63)):
            s.circle(a, b, 4.5, fill="#d8dde3", stroke=OUTLINE, sw=2)
    elif family == "Wood":
        for y in (40, 63, 86):
            s.path("M30 %s C50 %s 78 %s 98 %s" % (y, y - 5, y + 5, y), stroke=dark(base, 0.5), sw=2.2,
                   stroke_opacity=0.5)
    else:
        for a, b in ((64, 13), (64, 113), (14, 63), (114, 63)):
            s.poly(star_pts(a, b, 7, 3, 4), fill="#f4cf2e", stroke=OUTLINE, sw=1.5)
    s.path("M28 44 C34 28 48 18 64 17", stroke="#ffffff", sw=5, stroke_opacity=0.55)
    return s.text()


def order_button(grey):
    s = Svg(128, 128)
    frame = ("#d9a441", "#ffe08a", "#8a5a1a") if not grey else ("#8a8580", "#c8c4c0", "#4a4643")
    page = ("#fbf1da", "#ecd8b0") if not grey else ("#d8d4cf", "#b8b2ac")
    d = "M64 6 L114 22 C116 62 104 96 64 122 C24 96 12 62 14 22 Z"
    s.path(d, fill="#1e0f08", fill_opacity=0.38, transform="translate(2 4)")
    s.path(d, fill=s.linear([(0, frame[1]), (50, frame[0]), (100, frame[2])], 0, 0, 100, 100), stroke=OUTLINE, sw=5)
    inner = "M64 18 L103 31 C104 63 94 88 64 109 C34 88 24 63 25 31 Z"
    s.path(inner, fill=s.linear([(0, page[0]), (100, page[1])]), stroke=OUTLINE, sw=3)
    s.path("M30 34 C34 26 46 20 60 18", stroke="#ffffff", sw=4, stroke_opacity=0.6)
    return s.text()


def town_button():
    s = Svg(128, 128)
    s.ellipse(64, 108, 58, 14, fill="#1e0f08", fill_opacity=0.35)
    s.ellipse(64, 104, 56, 14, fill=s.linear([(0, "#8ac85a"), (100, "#3f7a2a")]), stroke=OUTLINE, sw=4)
    _house(s, 30, 62, 68, 42, "#d8b88a", "#b8491a", chimney=True)
    s.path("M20 100 C34 92 40 102 48 96", stroke="#2f6a22", sw=4)
    s.circle(104, 40, 14, fill="#4fae3a", stroke=OUTLINE, sw=3.5)
    s.path("M104 32 V48 M96 40 H112", stroke="#fff3dc", sw=4.5)
    return s.text()


def smoke():
    s = Svg(64, 64)
    for k, (x, y, r) in enumerate(((22, 48, 10), (32, 34, 13), (44, 18, 15))):
        s.circle(x, y, r, fill=s.radial([(0, "#ffffff"), (100, "#c8c0b8")], 40, 35, 70), fill_opacity=0.85 - 0.15 * k,
                 stroke="#8a8078", sw=2, stroke_opacity=0.6)
    return s.text()


def shine():
    s = Svg(128, 128)
    s.circle(64, 64, 62, fill=s.radial([(0, "#fff3c0", 0.0), (55, "#ffd27a", 0.0), (72, "#ffd27a", 0.85),
                                         (88, "#f08a24", 0.35), (100, "#f08a24", 0.0)]))
    return s.text()


def path_dot():
    s = Svg(32, 32)
    s.ellipse(16, 19, 12, 8, fill="#1e0f08", fill_opacity=0.35)
    s.ellipse(16, 16, 12, 8, fill=s.linear([(0, "#f0dcb0"), (100, "#b89468")]), stroke=OUTLINE, sw=2.5)
    return s.text()


def arrow():
    s = Svg(64, 64)
    s.circle(32, 34, 28, fill=dark("#8a5a32", 0.4), stroke=OUTLINE, sw=4)
    s.circle(32, 31, 28, fill=s.linear([(0, "#c08850"), (100, "#6a4224")]), stroke=OUTLINE, sw=4)
    # Points down: a tap folds the bar away; turned half round it points up to bring it back.
    s.path(poly_d([(18, 26), (32, 42), (46, 26)], close=False), stroke="#fff3dc", sw=6)
    return s.text()


def bottom_bar():
    s = Svg(720, 150)
    s.rect(0, 10, 720, 140, fill=s.linear([(0, "#b07440"), (45, "#8a5a32"), (100, "#5e3a1e")]), stroke=OUTLINE, sw=5)
    for y in (52, 96):
        s.path("M0 %s H720" % y, stroke=dark("#8a5a32", 0.45), sw=3, stroke_opacity=0.6)
    for x in (16, 704):
        for y in (30, 130):
            s.circle(x, y, 6, fill="#d8dde3", stroke=OUTLINE, sw=2)
    s.path("M0 14 H720", stroke="#ffd27a", sw=4, stroke_opacity=0.6)
    return s.text()


# ---------------------------------------------------------------- landscape tiles

def _tree(s, x, y, r, pine=False):
    s.ellipse(x + 2, y + r * 0.9, r * 0.8, r * 0.3, fill="#1e0f08", fill_opacity=0.3)
    s.rect(x - r * 0.15, y, r * 0.3, r * 0.8, fill="#6a4224", stroke=OUTLINE, sw=2.5)
    if pine:
        s.poly([(x - r, y + r * 0.3), (x, y - r * 1.5), (x + r, y + r * 0.3)],
               fill=s.linear([(0, "#5aa84a"), (100, "#26602a")]), stroke=OUTLINE, sw=3)
    else:
        s.circle(x, y - r * 0.3, r, fill=s.radial([(0, "#8fd060"), (70, "#4f9a3a"), (100, "#2f6a22")], 35, 30, 75),
                 stroke=OUTLINE, sw=3)


def _river(s, rnd):
    # Enters and leaves every tile at the same x, so the tiles join into one long river.
    x0 = 70
    pts = [(x0, H + 10)]
    for k in range(1, 5):
        pts.append((x0 + rnd.choice((-30, 40, 70)), H - k * H / 5))
    pts.append((x0, -10))
    d = "M%s %s" % (f(pts[0][0]), f(pts[0][1]))
    for a, b in zip(pts, pts[1:]):
        my = (a[1] + b[1]) / 2
        d += " C%s %s %s %s %s %s" % (f(a[0]), f(my), f(b[0]), f(my), f(b[0]), f(b[1]))
    s.path(d, stroke=OUTLINE, sw=66)
    s.path(d, stroke="#3a8fc8", sw=58)
    s.path(d, stroke="#7cc8ee", sw=18, stroke_opacity=0.6)


def _smooth_d(pts):
    # Vertical tangents at every point: the ends meet the neighbouring tiles' ends straight on.
    d = "M%s %s" % (f(pts[0][0]), f(pts[0][1]))
    for a, b in zip(pts, pts[1:]):
        my = (a[1] + b[1]) / 2
        d += " C%s %s %s %s %s %s" % (f(a[0]), f(my), f(b[0]), f(my), f(b[0]), f(b[1]))
    return d


def _road(s):
    d = _smooth_d([(360, H + 10), (500, H * 0.75), (420, H * 0.5), (230, H * 0.28), (360, -10)])
    s.path(d, stroke=dark("#c8a070", 0.35), sw=96)
    s.path(d, stroke="#d8b888", sw=84)
    s.path(d, stroke="#e8d0a8", sw=30, stroke_opacity=0.5)


def landscape(stage, seed):
    s = Svg(W, H)
    # One edge colour for every stage: the town's tiles follow the fields' without a seam.
    grass = {"Fields": ("#9ad060", "#6aa83a"), "Village": ("#92c85a", "#6aa83a"),
             "Town": ("#8ac058", "#6aa83a"), "Capital": ("#86b85c", "#6aa83a")}[stage]
    # Darker at both edges alike, so that any two tiles meet without a seam.
    s.rect(0, 0, W, H, fill=s.linear([(0, grass[1]), (50, grass[0]), (100, grass[1])]))
    rnd = random.Random(seed)
    for _ in range(40):
        x, y = rnd.uniform(0, W), rnd.uniform(60, H - 60)
        s.ellipse(x, y, rnd.uniform(30, 80), rnd.uniform(12, 26), fill=light(grass[0], 0.2), fill_opacity=0.35)
    _river(s, rnd)
    _road(s)
    # Buildings gather at the right edge, more of them as the town grows; trees fill the rest.
    count = {"Fields": 1, "Village": 3, "Town": 5, "Capital": 6}[stage]
    for k in range(count):
        y = 140 + k * (H - 280) / max(1, count - 1) if count > 1 else H / 2
        x = 640 - (k % 2) * 30
        if stage == "Capital" and k % 2 == 0:
            _tower(s, x - 24, y - 40, 44, 110, "#c8c0b6", "#9d4fe2", flag="#f4cf2e")
        elif stage == "Town" and k % 3 == 1:
            _tower(s, x - 22, y - 30, 40, 96, "#b8b0a6", "#2f5ec0", flag="#e3263f")
        else:
            roof = rnd.choice(("#b8491a", "#8a5a32", "#2f5ec0" if stage != "Fields" else "#b8491a"))
            _house(s, x - 40, y, 76, 56, rnd.choice(("#d8b88a", "#e0c8a0", "#c8a070")), roof, chimney=k % 2 == 0)
    if stage == "Capital":
        s.rect(706, 0, 14, H, fill=s.linear([(0, "#c8c0b6"), (100, "#8a827a")], 0, 0, 100, 0), stroke=OUTLINE, sw=3)
    for _ in range(14):
        x = rnd.choice((rnd.uniform(140, 230), rnd.uniform(490, 560)))
        y = rnd.uniform(40, H - 40)
        _tree(s, x, y, rnd.uniform(16, 26), pine=rnd.random() < 0.4)
    for _ in range(10):
        x, y = rnd.uniform(150, 600), rnd.uniform(20, H - 20)
        s.circle(x, y, 4, fill=rnd.choice(("#f06cae", "#fff3dc", "#f4cf2e")), stroke=OUTLINE, sw=1.2)
    return s.text()


def map_art():
    out = {
        "Map/LevelMetal": level_button("Metal"), "Map/LevelWood": level_button("Wood"),
        "Map/LevelJewelry": level_button("Jewelry"),
        "Map/OrderButton": order_button(False), "Map/OrderButtonGrey": order_button(True),
        "Map/TownButton": town_button(), "Map/Smoke": smoke(), "Map/Shine": shine(), "Map/PathDot": path_dot(),
        "Map/Arrow": arrow(), "Map/BottomBar": bottom_bar(),
    }
    for k, stage in enumerate(("Fields", "Village", "Town", "Capital")):
        out["Map/" + stage] = landscape(stage, 11 + k)
    return out

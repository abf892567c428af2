"""Small helpers for writing the game's SVG pictures by hand-tuned code.

Only what nanosvg (SDL2_image) draws is used: paths, basic shapes, linear and radial gradients with percentage
coordinates defined before use, strokes, opacity. No text, no <use>, no clip paths, no filters.
"""

import math

OUTLINE = "#3b2014"      # soot: the warm dark outline of every piece
CREAM = "#fff3dc"        # marks and bright highlights
HIGHLIGHT = "#ffffff"


def hex_to_rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgb_to_hex(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def mix(a, b, t):
    ra, ga, ba = hex_to_rgb(a)
    rb, gb, bb = hex_to_rgb(b)
    return rgb_to_hex(ra + (rb - ra) * t, ga + (gb - ga) * t, ba + (bb - ba) * t)


def light(c, t):
    return mix(c, "#ffffff", t)


def dark(c, t):
    # Shade towards warm soot rather than black, so shadows stay in the forge palette.
    return mix(c, "#1e0f08", t)


def f(v):
    s = "%.2f" % v
    return s.rstrip("0").rstrip(".") if "." in s else s


class Svg:
    def __init__(self, w, h, vw=None, vh=None):
        self.w, self.h = w, h
        self.vw, self.vh = vw or w, vh or h
        self.defs = []
        self.body = []
        self.ids = 0

    def _id(self, prefix):
        self.ids += 1
        return "%s%d" % (prefix, self.ids)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=100):
        gid = self._id("l")
        s = "".join('<stop offset="%s%%" stop-color="%s"%s/>' % (
            f(o), c, ' stop-opacity="%s"' % f(a) if a < 1 else "") for o, c, a in _stops(stops))
        self.defs.append('<linearGradient id="%s" x1="%s%%" y1="%s%%" x2="%s%%" y2="%s%%">%s</linearGradient>'
                         % (gid, f(x1), f(y1), f(x2), f(y2), s))
        return "url(#%s)" % gid

    def radial(self, stops, cx=50, cy=50, r=50, fx=None, fy=None):
        gid = self._id("r")
        s = "".join('<stop offset="%s%%" stop-color="%s"%s/>' % (
            f(o), c, ' stop-opacity="%s"' % f(a) if a < 1 else "") for o, c, a in _stops(stops))
        fxy = ' fx="%s%%" fy="%s%%"' % (f(fx if fx is not None else cx), f(fy if fy is not None else cy))
        self.defs.append('<radialGradient id="%s" cx="%s%%" cy="%s%%" r="%s%%"%s>%s</radialGradient>'
                         % (gid, f(cx), f(cy), f(r), fxy, s))
        return "url(#%s)" % gid

    def radial_user(self, stops, cx, cy, r):
        gid = self._id("u")
        s = "".join('<stop offset="%s%%" stop-color="%s"%s/>' % (
            f(o), c, ' stop-opacity="%s"' % f(a) if a < 1 else "") for o, c, a in _stops(stops))
        self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s">%s'
                         '</radialGradient>' % (gid, f(cx), f(cy), f(r), s))
        return "url(#%s)" % gid

    def linear_user(self, stops, x1, y1, x2, y2):
        gid = self._id("v")
        s = "".join('<stop offset="%s%%" stop-color="%s"%s/>' % (
            f(o), c, ' stop-opacity="%s"' % f(a) if a < 1 else "") for o, c, a in _stops(stops))
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">'
                         '%s</linearGradient>' % (gid, f(x1), f(y1), f(x2), f(y2), s))
        return "url(#%s)" % gid

    def add(self, tag, **attrs):
        parts = []
        for k, v in attrs.items():
            if v is None:
                continue
            k = k.rstrip("_").replace("_", "-")
            parts.append('%s="%s"' % (k, f(v) if isinstance(v, (int, float)) else v))
        self.body.append("<%s %s/>" % (tag, " ".join(parts)))

    def path(self, d, fill="none", stroke=None, sw=None, **kw):
        self.add("path", d=d, fill=fill, stroke=stroke, stroke_width=sw,
                 stroke_linejoin="round" if stroke else None, stroke_linecap="round" if stroke else None, **kw)

    def circle(self, cx, cy, r, fill="none", stroke=None, sw=None, **kw):
        self.add("circle", cx=cx, cy=cy, r=r, fill=fill, stroke=stroke, stroke_width=sw, **kw)

    def ellipse(self, cx, cy, rx, ry, fill="none", stroke=None, sw=None, **kw):
        self.add("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, stroke=stroke, stroke_width=sw, **kw)

    def rect(self, x, y, w, h, rx=0, fill="none", stroke=None, sw=None, **kw):
        self.add("rect", x=x, y=y, width=w, height=h, rx=rx if rx else None, ry=rx if rx else None, fill=fill,
                 stroke=stroke, stroke_width=sw, stroke_linejoin="round" if stroke else None, **kw)

    def poly(self, pts, fill="none", stroke=None, sw=None, **kw):
        self.path(poly_d(pts), fill=fill, stroke=stroke, sw=sw, **kw)

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n<defs>\n%s\n'
                '</defs>\n%s\n</svg>\n' % (f(self.w), f(self.h), f(self.vw), f(self.vh), "\n".join(self.defs),
                                           "\n".join(self.body)))


def _stops(stops):
    out = []
    for s in stops:
        if len(s) == 2:
            out.append((s[0], s[1], 1.0))
        else:
            out.append(s)
    return out


def poly_d(pts, close=True):
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts)
    return d + (" Z" if close else "")


def rounded_rect_d(x, y, w, h, r):
    return ("M%s %s H%s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s H%s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s Z"
            % tuple(f(v) for v in (x + r, y, x + w - r, r, r, x + w, y + r, y + h - r, r, r, x + w - r, y + h,
                                   x + r, r, r, x, y + h - r, y + r, r, r, x + r, y)))


def star_pts(cx, cy, outer, inner, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def regular_pts(cx, cy, r, n, rot=-90):
    return [(cx + r * math.cos(math.radians(rot + i * 360.0 / n)), cy + r * math.sin(math.radians(rot + i * 360.0 / n)))
            for i in range(n)]


def circle_d(cx, cy, r):
    return "M%s %s A%s %s 0 1 0 %s %s A%s %s 0 1 0 %s %s Z" % tuple(
        f(v) for v in (cx - r, cy, r, r, cx + r, cy, r, r, cx - r, cy))


def heart_d(cx, cy, s):
    # s is the half width; the point sits at cy + s.
    return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % tuple(f(v) for v in (
        cx, cy + s * 0.95,
        cx - s * 0.55, cy + s * 0.55, cx - s * 1.05, cy + s * 0.15, cx - s * 1.0, cy - s * 0.35,
        cx - s * 0.95, cy - s * 0.95, cx - s * 0.2, cy - s * 1.05, cx, cy - s * 0.5,
        cx + s * 0.2, cy - s * 1.05, cx + s * 0.95, cy - s * 0.95, cx + s * 1.0, cy - s * 0.35,
        cx + s * 1.05, cy + s * 0.15, cx + s * 0.55, cy + s * 0.55, cx, cy + s * 0.95)))


def crescent_d(cx, cy, r):
    # The outer circle less an inner circle shifted up and right, traced as one closed outline.
    r2 = r * 0.78
    ox, oy = r * 0.42, -r * 0.22
    d = math.hypot(ox, oy)
    ux, uy = ox / d, oy / d
    a = (d * d + r * r - r2 * r2) / (2 * d)
    h = math.sqrt(max(0.0, r * r - a * a))
    p1 = (cx + a * ux - h * uy, cy + a * uy + h * ux)
    p2 = (cx + a * ux + h * uy, cy + a * uy - h * ux)
    return "M%s %s A%s %s 0 1 1 %s %s A%s %s 0 0 0 %s %s Z" % tuple(
        f(v) for v in (p1[0], p1[1], r, r, p2[0], p2[1], r2, r2, p1[0], p1[1]))


def cross_pts(cx, cy, s, t):
    # plus sign: half length s, half thickness t
    return [(cx - t, cy - s), (cx + t, cy - s), (cx + t, cy - t), (cx + s, cy - t), (cx + s, cy + t), (cx + t, cy + t),
            (cx + t, cy + s), (cx - t, cy + s), (cx - t, cy + t), (cx - s, cy + t), (cx - s, cy - t), (cx - t, cy - t)]


MARKS = ["circle", "triangle", "square", "diamond", "star", "cross", "crescent", "heart"]


def mark_d(kind, cx, cy, s):
    """Outline of a colour's shape mark, about 2*s across."""
    if kind == "circle":
        return circle_d(cx, cy, s * 0.8)
    if kind == "triangle":
        return poly_d([(cx, cy - s * 0.95), (cx + s * 0.98, cy + s * 0.75), (cx - s * 0.98, cy + s * 0.75)])
    if kind == "square":
        return rounded_rect_d(cx - s * 0.72, cy - s * 0.72, s * 1.44, s * 1.44, s * 0.15)
    if kind == "diamond":
        return poly_d([(cx, cy - s), (cx + s * 0.75, cy), (cx, cy + s), (cx - s * 0.75, cy)])
    if kind == "star":
        return poly_d(star_pts(cx, cy + s * 0.06, s * 1.02, s * 0.45))
    if kind == "cross":
        return poly_d(cross_pts(cx, cy, s * 0.9, s * 0.32))
    if kind == "crescent":
        return crescent_d(cx - s * 0.1, cy, s * 0.9)
    if kind == "heart":
        return heart_d(cx, cy + s * 0.02, s * 0.92)
    raise ValueError(kind)

"""Pictures of the services: the "Ad" label's plate on the game's own advertisements, the video button of the map
and the privacy shield of the consent popup."""

from svglib import OUTLINE, Svg, dark, light, rounded_rect_d
from ui import BRASS, GREEN

SAPPHIRE = "#2f5ee0"


def ad_badge():
    # A small brass plate, 128x64; the word is drawn by the text renderer over it.
    s = Svg(128, 64)
    s.path(rounded_rect_d(6, 10, 116, 48, 14), fill="#1e0f08", fill_opacity=0.35)
    s.path(rounded_rect_d(6, 6, 116, 48, 14), fill=s.linear([(0, light(BRASS, 0.35)), (50, BRASS),
                                                             (100, dark(BRASS, 0.35))]), stroke=OUTLINE, sw=4)
    s.path(rounded_rect_d(14, 13, 100, 34, 9), fill=s.linear([(0, "#7a4a18"), (100, "#4a2a0c")]))
    s.path("M20 16 H92", stroke="#ffffff", sw=2.5, stroke_opacity=0.5)
    for x in (11, 117):
        s.circle(x, 30, 3, fill=light(BRASS, 0.5), stroke=OUTLINE, sw=1.5)
    return s.text()


def video_ad():
    # A film screen with a play mark: the video that pays coins.
    s = Svg(128, 128)
    s.ellipse(64, 116, 40, 6, fill="#1e0f08", fill_opacity=0.3)
    s.path(rounded_rect_d(12, 22, 104, 80, 14), fill=s.linear([(0, "#8a929c"), (55, "#4a4f57"), (100, "#2c3036")]),
           stroke=OUTLINE, sw=5)
    s.path(rounded_rect_d(22, 32, 84, 60, 8), fill=s.linear([(0, light(SAPPHIRE, 0.45)), (100, dark(SAPPHIRE, 0.35))]),
           stroke=OUTLINE, sw=3)
    for y in (38, 52, 66, 80):
        s.rect(15, y, 4, 7, rx=1, fill="#d8dde3")
        s.rect(109, y, 4, 7, rx=1, fill="#d8dde3")
    s.circle(64, 62, 20, fill=s.radial([(0, light(GREEN, 0.45)), (70, GREEN), (100, dark(GREEN, 0.3))], 40, 35, 70),
             stroke=OUTLINE, sw=3.5)
    s.path("M58 51 L75 62 L58 73 Z", fill="#fff3dc", stroke=OUTLINE, sw=3)
    s.path("M28 38 H62", stroke="#ffffff", sw=3, stroke_opacity=0.45)
    return s.text()


def privacy():
    # A shield with a keyhole.
    s = Svg(128, 128)
    s.ellipse(64, 120, 36, 5, fill="#1e0f08", fill_opacity=0.3)
    shield = "M64 10 L108 24 C108 64 94 96 64 116 C34 96 20 64 20 24 Z"
    s.path(shield, fill=s.linear([(0, light(SAPPHIRE, 0.4)), (55, SAPPHIRE), (100, dark(SAPPHIRE, 0.4))]),
           stroke=OUTLINE, sw=5)
    s.path("M64 22 L98 32 C97 62 86 86 64 102 C42 86 31 62 30 32 Z",
           fill=s.linear([(0, light(BRASS, 0.4)), (100, dark(BRASS, 0.25))]), stroke=OUTLINE, sw=3)
    s.circle(64, 54, 11, fill="#3b2014")
    s.path("M58 58 L54 82 H74 L70 58 Z", fill="#3b2014")
    s.path("M36 30 C38 52 44 68 52 80", stroke="#ffffff", sw=3, stroke_opacity=0.55)
    return s.text()


def services_art():
    return {"UI/AdBadge": ad_badge(), "UI/VideoAd": video_ad(), "UI/Privacy": privacy()}

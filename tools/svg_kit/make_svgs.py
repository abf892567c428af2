#!/usr/bin/env python3
"""Writes every SVG picture of the game under assets/. Run from anywhere: python3 tools/svg_kit/make_svgs.py"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pieces  # noqa: E402
import decor  # noqa: E402
import extras  # noqa: E402
import forge  # noqa: E402
import map_art  # noqa: E402
import orders  # noqa: E402
import rewards  # noqa: E402
import services_art  # noqa: E402
import ui  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))


def main():
    pictures = {}
    pictures.update(pieces.pieces())
    pictures.update(ui.ui_kit())
    pictures.update(orders.orders())
    pictures.update(extras.extras())
    pictures.update(services_art.services_art())
    pictures.update(forge.forge_pictures())
    pictures.update(rewards.rewards())
    pictures.update(decor.decor())
    pictures.update(map_art.map_art())
    for name, text in sorted(pictures.items()):
        path = os.path.join(ROOT, name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
    print("svg_kit: wrote %d pictures under %s" % (len(pictures), ROOT))


if __name__ == "__main__":
    main()

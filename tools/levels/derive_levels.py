#!/usr/bin/env python3
"""Writes levels 46-90 from the layouts of levels 16-45, mirrored and recoloured within their family.

Each new level keeps its template's machine family (the family cycles every three levels), its
mechanics and its breather rhythm; colours move to other blocks of the same family, the board is
mirrored left to right, and colour and score goals ask for a little more. The limits and star
scores are then set by `glintfall-levels calibrate --write` (see docs/levels.md).
"""
import json
import re
import sys
from pathlib import Path

LEVELS = Path(__file__).resolve().parents[2] / "assets" / "Levels"
FAMILY_BASE = {"Metal": 1, "Wood": 9, "Jewelry": 17}


def shift_block(name, base, step):
    match = re.fullmatch(r"(Color)?Block(\d+)", name)
    if not match:
        return name
    n = int(match.group(2))
    if not base <= n < base + 8:
        return name
    shifted = base + (n - base + step) % 8
    return f"{match.group(1) or ''}Block{shifted}"


def derive(number):
    template = 16 + (number - 46) % 30
    level = json.loads((LEVELS / f"{template}.json").read_text())
    family = level["machineTypes"]
    base = FAMILY_BASE[family]
    # Later rounds shift further so that neighbours of a template never look alike.
    step = 3 if number <= 75 else 5
    width, height = level["width"], level["height"]
    tiles = level["tiles"]
    mirrored = []
    for y in range(height):
        row = tiles[y * width:(y + 1) * width]
        mirrored.extend(reversed(row))
    for tile in mirrored:
        if "type" in tile:
            tile["type"] = shift_block(tile["type"], base, step)
    level["tiles"] = mirrored
    level["id"] = number
    level["availableColors"] = [shift_block(c, base, step) for c in level["availableColors"]]
    harder = 1.15 if number <= 75 else 1.25
    for goal in level["goals"]:
        kind = goal["$type"]
        if kind == "CollectBlockGoal" and goal["blockType"].startswith("Block"):
            goal["blockType"] = shift_block(goal["blockType"], base, step)
            goal["amount"] = int(round(goal["amount"] * harder))
        elif kind == "ReachScoreGoal":
            goal["score"] = int(round(goal["score"] * harder / 50.0)) * 50
    return level


def to_text(level):
    # The shipped layout: four-space indents, one tile or goal a line.
    lines = ["{"]
    items = list(level.items())
    for i, (key, value) in enumerate(items):
        comma = "," if i + 1 < len(items) else ""
        if key in ("tiles", "goals"):
            inner = ",\n".join("        " + json.dumps(v, ensure_ascii=False) for v in value)
            lines.append(f'    "{key}": [\n{inner}\n    ]{comma}')
        else:
            lines.append(f'    "{key}": {json.dumps(value, ensure_ascii=False)}{comma}')
    lines.append("}")
    return "\n".join(lines) + "\n"


def main():
    first, last = (int(a) for a in sys.argv[1:3]) if len(sys.argv) >= 3 else (46, 90)
    for number in range(first, last + 1):
        (LEVELS / f"{number}.json").write_text(to_text(derive(number)))
        print(f"Levels/{number}")


if __name__ == "__main__":
    main()

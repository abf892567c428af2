#!/usr/bin/env bash
# Takes the screenshots the software-centre metadata shows, with the headless game.
#   take_screenshots.sh GAME OUT_DIR
set -euo pipefail
game="$1" out="$2"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
common=(--headless --fixed-dt 16 --seed 1 --clock 2026-06-01T12:00:00 --lang en)
"$game" "${common[@]}" --data-dir "$data/home" --scene HomeScene --seconds 3 --screenshot "$out/home.png"
"$game" "${common[@]}" --data-dir "$data/level" --scene GameScene --level 1 --seconds 6 --screenshot "$out/level.png"
echo "screenshots in $out"

#!/usr/bin/env bash
# Runs one autopilot script against the real game, headless, on a fresh data folder.
# A line "# args: ..." in the script adds command-line options (e.g. --level 1 --seed 3).
set -euo pipefail
game="$1"
script="$2"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
extra=$(sed -n 's/^# args: //p' "$script" | head -n 1)
# shellcheck disable=SC2086
exec "$game" --headless --fixed-dt 16 --seed 1 --clock 2026-06-01T12:00:00 --data-dir "$data" $extra --script "$script"

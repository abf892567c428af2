#!/usr/bin/env bash
# Runs one autopilot script against the real game, headless, on a fresh data folder.
# A line "# args: ..." in the script adds command-line options (e.g. --level 1 --seed 3).
set -euo pipefail
game="$1"
script="$2"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
trap 'exit 143' TERM INT
# The picture cache too, so runs side by side neither share nor keep one.
export XDG_CACHE_HOME="$data/xdg-cache"
extra=$(sed -n 's/^# args: //p' "$script" | head -n 1)
# Not exec: the trap must still run to remove the data folder.
# shellcheck disable=SC2086
"$game" --headless --fixed-dt 16 --seed 1 --clock 2026-06-01T12:00:00 --data-dir "$data" $extra --script "$script"

#!/usr/bin/env bash
# Release build, then the game. With no display it runs headless and saves a screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build -j "$(nproc)" --target glintfall
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [[ "$*" != *--headless* ]]; then
  echo "run: no display found; running headless for 3 seconds and saving glintfall-screenshot.png"
  echo "run: (under a desktop, or with 'xvfb-run bash scripts/run.sh', the game opens a window)"
  exec build/glintfall --headless --seconds 3 --screenshot glintfall-screenshot.png "$@"
fi
exec build/glintfall "$@"

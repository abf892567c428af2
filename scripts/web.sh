#!/usr/bin/env bash
# The web build: installs what is missing (Debian's emscripten and the rest), builds the libraries
# from Debian's source packages once, builds the game to WebAssembly and leaves a folder of static
# files in build-web/site that any static web server can host.
#   bash scripts/web.sh            build
#   bash scripts/web.sh --serve    build, then serve the folder on 127.0.0.1 and print the address
# GLINTFALL_JOBS sets the build's jobs; GLINTFALL_WEB_PORT the port of --serve (default 8026).
set -euo pipefail
cd "$(dirname "$0")/.."
serve=false
for a in "$@"; do
  case "$a" in
    --serve) serve=true ;;
    *) echo "usage: bash scripts/web.sh [--serve]" >&2; exit 2 ;;
  esac
done
jobs=${GLINTFALL_JOBS:-$(nproc)}
export GLINTFALL_JOBS=$jobs

# emscripten for the game, tclsh for SQLite's amalgamation, vorbis-tools for the music,
# the host's compiler and SDL for the icon renderer.
need=()
for p in emscripten cmake make tcl python3 vorbis-tools g++ libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev \
         libsdl2-mixer-dev nlohmann-json3-dev libsqlite3-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "web: need root or sudo to install: ${need[*]}" >&2; exit 1; }
    sudo="sudo"
  fi
  echo "web: installing ${need[*]}"
  $sudo apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 install -y -qq "${need[@]}" >/dev/null
fi

root=$PWD/build-web
# emscripten's tools need Debian's node modules (acorn); a node from elsewhere does not look there.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
prefix=$(bash scripts/web/deps.sh | tail -1)
emcmake cmake -S . -B "$root/game" -DCMAKE_BUILD_TYPE=Release -DGLINTFALL_WEB_DEPS="$prefix" > /dev/null
cmake --build "$root/game" -j "$jobs" --target glintfall
# The page's icons come from the emblem, drawn by the desktop's own icon renderer.
# GLINTFALL_ICONS_TOOL names one already built (the test command's).
icons=${GLINTFALL_ICONS_TOOL:-}
if [ -z "$icons" ]; then
  cmake -S . -B "$root/host" -DCMAKE_BUILD_TYPE=Release -DGLINTFALL_TESTS=OFF -DGLINTFALL_BENCH=OFF > /dev/null
  cmake --build "$root/host" -j "$jobs" --target glintfall-icons > /dev/null
  icons=$root/host/tools/icons/glintfall-icons
fi
rm -rf "$root/game/icons-out" "$root/game/web-icons"
ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=dummy "$icons" --assets assets --out "$root/game/icons-out" \
  --id glintfall --sizes 192,512 > /dev/null
mkdir -p "$root/game/web-icons"
cp "$root/game/icons-out/hicolor/scalable/apps/glintfall.svg" "$root/game/web-icons/icon.svg"
for size in 192 512; do
  cp "$root/game/icons-out/hicolor/${size}x${size}/apps/glintfall.png" "$root/game/web-icons/icon-$size.png"
done
bash dist/web/make_site.sh "$root/game" "$root/site"
echo "web: the page is in build-web/site"

if $serve; then
  port=${GLINTFALL_WEB_PORT:-8026}
  echo "web: serving build-web/site at http://127.0.0.1:$port/ (Ctrl+C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/site"
fi

#!/usr/bin/env bash
# The browser test: builds the web target, then plays it in Debian's chromium, headless, driven by
# puppeteer-core (pinned by package-lock.json, installed from the npm registry; it downloads no browser).
#   bash tests/web/run.sh [DESKTOP_GAME]    (the desktop build whose headless frame the page is held to)
set -euo pipefail
cd "$(dirname "$0")/../.."
desktop=${1:-build-debug/glintfall}
mkdir -p build-web
# The desktop build's icon renderer draws the page's icons too, instead of a build of its own.
icons=$(dirname "$desktop")/tools/icons/glintfall-icons
[ -x "$icons" ] && export GLINTFALL_ICONS_TOOL=$PWD/$icons
bash scripts/web.sh > build-web/web.log 2>&1 || { tail -40 build-web/web.log; echo "browser test: the web build failed" >&2; exit 1; }
need=()
for p in chromium npm; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
# A node from elsewhere may bring its own npm.
if [ ${#need[@]} -eq 1 ] && [ "${need[0]}" = npm ] && command -v npm >/dev/null; then need=(); fi
if [ ${#need[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "browser test: installing ${need[*]}"
  $sudo apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 install -y -qq "${need[@]}" >/dev/null
fi
client=build-web/browser-test
mkdir -p "$client"
if ! cmp -s tests/web/package-lock.json "$client/package-lock.json" || [ ! -d "$client/node_modules/puppeteer-core" ]; then
  cp tests/web/package.json tests/web/package-lock.json "$client/"
  (cd "$client" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
NODE_PATH=$PWD/$client/node_modules node tests/web/browser_test.js --site build-web/site --scripts tests/scripts \
  --desktop "$desktop" --out "$client/out"

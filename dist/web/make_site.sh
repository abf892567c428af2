#!/usr/bin/env bash
# Puts the built game and the page's files into one folder of static files:
#   make_site.sh GAME_BUILD_DIR SITE_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
site=$2
rm -rf "$site.new"
mkdir -p "$site.new/icons"
cp "$build/glintfall.js" "$build/glintfall.wasm" "$build/glintfall.data" "$site.new/"
cp "$here/index.html" "$here/manifest.webmanifest" "$site.new/"
if [ -d "$build/web-icons" ]; then cp "$build/web-icons/"* "$site.new/icons/"; fi
# The service worker's list: every file of the site, and a version that changes with any of them.
files=$(cd "$site.new" && find . -type f ! -name sw.js | sort | sed 's|^\./||')
version=$(cd "$site.new" && cat $files "$here/sw.js" | sha1sum | cut -c1-12)
list="'./'"
for f in $files; do list="$list, '$f'"; done
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$list|" "$here/sw.js" > "$site.new/sw.js"
rm -rf "$site"
mv "$site.new" "$site"

#!/usr/bin/env bash
# Builds what a release ships into dist/out/: the Debian package (checked as the test command checks it),
# the web build's static files as a zip when the project has a web build, and SHA256SUMS over them.
# GLINTFALL_JOBS sets the build's jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=${GLINTFALL_JOBS:-$(nproc)}
out=$PWD/dist/out
rm -rf "$out"
mkdir -p "$out"

deb=$(bash dist/package/build_package.sh build-release "$jobs")
version=$(dpkg-deb -f "$deb" Version)
bash dist/package/check_package.sh "$deb" "$PWD" "$version"
cp "$deb" "$out/"

# scripts/web.sh leaves the page in build-web/site.
if [ -f scripts/web.sh ]; then
  GLINTFALL_JOBS=$jobs bash scripts/web.sh
  site=$PWD/build-web/site
  [ -s "$site/index.html" ] || { echo "release: scripts/web.sh left no $site/index.html" >&2; exit 1; }
  # Sorted names and no extra attributes, so the same files make the same zip listing.
  (cd "$site" && find . -type f | LC_ALL=C sort | zip -q -X -@ "$out/glintfall-web-$version.zip")
fi

(cd "$out" && sha256sum -- * > SHA256SUMS && sha256sum --quiet -c SHA256SUMS)
echo "release: dist/out/"
(cd "$out" && ls -l)

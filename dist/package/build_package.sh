#!/usr/bin/env bash
# Builds the Debian package out/glintfall_<version>_<arch>.deb in BUILD_DIR: a Release build in the
# games layout with the hardening flags Debian builds its own packages with, then cpack.
#   build_package.sh BUILD_DIR [JOBS]      prints the package's path; the build talks on stderr
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
build=$(mkdir -p "$1" && cd "$1" && pwd)
jobs="${2:-$(nproc)}"
cd "$source"

# Release keeps its own optimisation; debug information would only be stripped again.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS | sed -e 's/\(^\| \)-g\( \|$\)/ /' -e 's/\(^\| \)-O2\( \|$\)/ /')"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DGLINTFALL_DEBIAN_PACKAGE=ON -DGLINTFALL_TESTS=OFF -DGLINTFALL_BENCH=OFF -DGLINTFALL_DEVELOPER_CONTROLS=OFF \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" > "$build/configure.log" ||
  { cat "$build/configure.log" >&2; exit 1; }
# Only what the package holds: the game, its icons and its documents, not the developer tools.
cmake --build "$build" -j "$jobs" --target glintfall glintfall_icons glintfall_package_docs >&2
rm -f "$build"/out/glintfall_*.deb
(cd "$build" && cpack -G DEB > cpack.log 2>&1) || { cat "$build/cpack.log" >&2; exit 1; }
debs=("$build"/out/glintfall_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -s "${debs[0]}" ] || { echo "build_package: cpack made no single package" >&2; exit 1; }
echo "${debs[0]}"

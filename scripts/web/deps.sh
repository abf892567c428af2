#!/usr/bin/env bash
# Builds the web target's libraries from Debian's source packages with Debian's emscripten, once per
# set of versions, into build-web/deps/<versions>/prefix. Prints that prefix on its last line.
# The source packages come through an apt configuration of our own (build-web/apt): the machine's
# lists are left alone.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=${GLINTFALL_WEB_BUILD:-$PWD/build-web}
jobs=${GLINTFALL_JOBS:-$(nproc)}
packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype sqlite3)

apt_dir=$root/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/src"
cat > "$apt_dir/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
LIST
apt_opts=(-o "Dir::Etc::sourcelist=$apt_dir/sources.list" -o "Dir::Etc::sourceparts=-"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
          -o "APT::Sandbox::User=root" -o "DPkg::Lock::Timeout=300")
# The lists are read again once a day, so a point release's new source is picked up.
if [ -z "$(find "$apt_dir/lists" -maxdepth 1 -name '*Sources*' -mmin -1440 2>/dev/null | head -1)" ]; then
  apt-get "${apt_opts[@]}" update -qq >&2
fi
versions=()
for p in "${packages[@]}"; do
  v=$(apt-cache "${apt_opts[@]}" showsrc "$p" | awk '/^Version:/ {print $2}' | sort -V | tail -1)
  [ -n "$v" ] || { echo "web: no source package $p" >&2; exit 1; }
  versions+=("$p=$v")
done
em_version=$(dpkg-query -W -f='${Version}' emscripten)
key=$(printf '%s\n' "emscripten=$em_version" "${versions[@]}" | sha1sum | cut -c1-12)
deps=$root/deps/$key
prefix=$deps/prefix
mkdir -p "$deps/src" "$prefix/include" "$prefix/lib"
# Each library is built once per recipe: a marker named after its options says it is there.
fetch() {  # package-name
  local v
  for v in "${versions[@]}"; do
    [ "${v%%=*}" = "$1" ] || continue
    # Upstream tarball of the package: Debian's own changes are packaging, not code we need.
    (cd "$apt_dir/src" && apt-get "${apt_opts[@]}" source --download-only -qq "$v" >&2)
  done
}
unpack() {  # package-name directory
  local orig
  fetch "$1"
  orig=$(ls "$apt_dir/src/${1}_"*.orig.tar.* | grep -v '\.asc$' | sort -V | tail -1)
  rm -rf "$deps/src/$2" "$deps/build/$2"; mkdir -p "$deps/src/$2"
  tar -xf "$orig" -C "$deps/src/$2" --strip-components=1
}
marker() { echo "$deps/done-$1-$(echo "$*" | sha1sum | cut -c1-8)"; }

common=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix"
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix")
cm() {  # package directory cmake-options...
  local package=$1 dir=$2 done; shift 2
  done=$(marker "$dir" "$@")
  [ -e "$done" ] && return
  echo "web: building $dir" >&2
  unpack "$package" "$dir"
  emcmake cmake -S "$deps/src/$dir" -B "$deps/build/$dir" "${common[@]}" "$@" >"$deps/build-$dir.log" 2>&1 &&
  cmake --build "$deps/build/$dir" -j "$jobs" >>"$deps/build-$dir.log" 2>&1 &&
  cmake --install "$deps/build/$dir" >>"$deps/build-$dir.log" 2>&1 ||
    { echo "web: building $dir failed; see $deps/build-$dir.log" >&2; tail -20 "$deps/build-$dir.log" >&2; exit 1; }
  touch "$done"
}
cm libsdl2 sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cm freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
   -DFT_DISABLE_BROTLI=ON
cm libsdl2-ttf sdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
cm libsdl2-image sdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
   -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
cm libsdl2-mixer sdl2-mixer -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
   -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
   -DSDL2MIXER_WAVPACK=OFF
# SQLite's source package is the full tree: its amalgamation needs tclsh. One thread, and the store's
# lock held for the whole connection, so WAL keeps its index in the heap rather than a shared mapping.
sqlite_flags=(-O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_LOCKING_MODE=1)
done=$(marker sqlite3 "${sqlite_flags[@]}")
if [ ! -e "$done" ]; then
  echo "web: building sqlite3" >&2
  unpack sqlite3 sqlite3
  mkdir -p "$deps/build/sqlite3"
  (cd "$deps/build/sqlite3" && "$deps/src/sqlite3/configure" --disable-tcl >"$deps/build-sqlite3.log" 2>&1 &&
   make sqlite3.c >>"$deps/build-sqlite3.log" 2>&1 &&
   emcc "${sqlite_flags[@]}" -c sqlite3.c -o sqlite3.o &&
   rm -f "$prefix/lib/libsqlite3.a" && emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o &&
   cp sqlite3.h "$prefix/include/") ||
    { echo "web: building sqlite3 failed; see $deps/build-sqlite3.log" >&2; exit 1; }
  touch "$done"
fi
# nlohmann-json is header-only: Debian's own headers, beside the others.
rm -rf "$prefix/include/nlohmann"
cp -r /usr/include/nlohmann "$prefix/include/"
echo "$prefix"

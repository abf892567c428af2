#!/usr/bin/env bash
# Checks the Debian package as a player's machine would meet it: lintian, then install into a
# throwaway root, run the installed game from an unrelated folder, compare what dpkg recorded with
# the expected layout, remove it and see that nothing is left.
#   check_package.sh DEB SOURCE_DIR VERSION
#
# The root is a fresh folder with its own dpkg database rather than the machine's: several builds and
# test runs share one machine, and a system-wide install would let them replace and remove each
# other's package (or a player's real install) mid-run. The database holds the machine's own records
# of the packages the game depends on, so dpkg still checks the computed dependencies.
set -euo pipefail
deb="$1" source="$2" version="$3"
here=$(cd "$(dirname "$0")" && pwd)
root=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$root" "$work"' EXIT
fail() { echo "check_package: $*" >&2; exit 1; }
need_tool() { command -v "$1" > /dev/null || fail "$1 is missing (Debian package $2; scripts/setup.sh installs it)"; }
need_tool dpkg-deb dpkg
need_tool lintian lintian
dpkg_root=(dpkg --root="$root")
if [ "$(id -u)" -ne 0 ]; then
  need_tool fakeroot fakeroot
  dpkg_root=(fakeroot dpkg --root="$root" --force-not-root)
fi

arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "glintfall_${version}_${arch}.deb" ] || fail "the package is named $(basename "$deb")"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = glintfall ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "package version $(field Version), expected $version"
[ "$(field Section)" = games ] || fail "section $(field Section)"
depends=$(field Depends)
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0; do
  echo "$depends" | grep -Eq "(^|, )$lib( |,|$)" || fail "the computed dependencies lack $lib: $depends"
done

# Errors and warnings both fail; the warnings kept are overridden in lintian-overrides, with reasons.
lintian_rc=0
lintian --fail-on error,warning "$deb" > "$work/lintian.log" 2>&1 || lintian_rc=$?
grep -v "running with root privileges" "$work/lintian.log" >&2 || true
[ "$lintian_rc" -eq 0 ] || fail "lintian found errors or warnings (above)"

mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
status="$root/var/lib/dpkg/status"
: > "$status"
for dep in $(echo "$depends" | tr ',' '\n' | sed 's/(.*//; s/|.*//'); do
  dpkg-query -s "$dep" >> "$status" 2> /dev/null || fail "dependency $dep is not installed on this machine"
  echo >> "$status"
  : > "$root/var/lib/dpkg/info/$(dpkg-query -W -f='${binary:Package}' "$dep").list"
done
"${dpkg_root[@]}" --install "$deb" > "$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "dpkg could not install it"; }

# What dpkg recorded is what the package holds, on disk, and the expected layout.
"${dpkg_root[@]}" --listfiles glintfall | grep -v "^/\.$" | sort > "$work/listed"
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -e 's|^\./|/|' -e 's|/$||' | grep -v '^/\?$' | sort > "$work/in-deb"
diff "$work/in-deb" "$work/listed" > "$work/diff" || { cat "$work/diff" >&2; fail "dpkg -L differs from the package's contents"; }
while read -r path; do [ -e "$root$path" ] || fail "listed but not on disk: $path"; done < "$work/listed"
assets=/usr/share/games/glintfall/assets
{ grep -v '^#' "$here/layout.txt"; (cd "$source/assets" && find . -type f | sed "s|^\.|$assets|"); } | sort > "$work/expected"
while read -r path; do [ -d "$root$path" ] || echo "$path"; done < "$work/listed" > "$work/files"
diff "$work/expected" "$work/files" > "$work/diff" ||
  { cat "$work/diff" >&2; fail "the installed files differ from the expected layout (< expected, > installed)"; }

game="$root/usr/games/glintfall"
cd "$work"
got=$("$game" --version)
[ "$got" = "Glintfall $version" ] || fail "--version says \"$got\""
args=(--headless --frames 30 --data-dir "$work/data" --screenshot "$work/shot.png")
# The source tree (which the binary also knows) hidden behind an empty folder, where the system allows it.
if unshare -r -m true 2> /dev/null; then
  unshare -r -m bash -c 'mount -t tmpfs none "$1" && shift && cd "$1" && shift && exec "$@"' \
    hide "$source" "$work" "$game" "${args[@]}" > "$work/run.log" 2>&1 ||
    { cat "$work/run.log" >&2; fail "the installed game failed with the source tree hidden"; }
else
  echo "check_package: no private mount namespace here; the source tree stays visible" >&2
  "$game" "${args[@]}" > "$work/run.log" 2>&1 || { cat "$work/run.log" >&2; fail "the installed game failed"; }
fi
grep -q "assets from $root$assets\$" "$work/data/glintfall.log" ||
  fail "the installed game did not use its installed assets: $(grep -m1 'assets from' "$work/data/glintfall.log" || true)"
if grep -E "not found|could not" "$work/data/glintfall.log"; then fail "the installed game missed files"; fi
[ "$(stat -c %s "$work/shot.png" 2> /dev/null || echo 0)" -gt 50000 ] || fail "the installed game drew no picture"

"${dpkg_root[@]}" --purge glintfall > "$work/remove.log" 2>&1 || { cat "$work/remove.log" >&2; fail "dpkg could not remove it"; }
left=$(cd "$root" && find . -mindepth 1 -not -path './var' -not -path './var/lib' -not -path './var/lib/dpkg' \
  -not -path './var/lib/dpkg/*')
[ -z "$left" ] || fail "removing it left behind: $left"
if ls "$root/var/lib/dpkg/info/glintfall".* > /dev/null 2>&1; then fail "dpkg still keeps records of glintfall"; fi
[ -z "$("${dpkg_root[@]}" --listfiles glintfall 2> /dev/null || true)" ] || fail "dpkg still lists files of glintfall"
echo "check_package: $(basename "$deb") passed lintian, installed into $root with its $(wc -l < "$work/files") files," \
  "ran from $work and was removed without a trace"

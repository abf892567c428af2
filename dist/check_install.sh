#!/usr/bin/env bash
# Installs the game into a fresh temporary prefix and checks what lands there.
#   check_install.sh validate BUILD_DIR SOURCE_DIR APP_ID VERSION   the menu entry, metadata, icons, manual
#   check_install.sh run      BUILD_DIR SOURCE_DIR APP_ID VERSION   the installed game, from elsewhere
set -euo pipefail
mode="$1" build="$2" source="$3" id="$4" version="$5"
prefix=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$prefix" "$work"' EXIT
fail() { echo "check_install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" > "$work/install.log" || { cat "$work/install.log" >&2; fail "install failed"; }

# Width and height from a PNG header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }
need_tool() { command -v "$1" > /dev/null || fail "$1 is missing (Debian package $2; scripts/setup.sh installs it)"; }

case "$mode" in
validate)
  desktop="$prefix/share/applications/$id.desktop"
  metainfo="$prefix/share/metainfo/$id.metainfo.xml"
  man="$prefix/share/man/man6/glintfall.6"
  for f in "$prefix/bin/glintfall" "$prefix/share/glintfall/assets/game_configuration.json" "$desktop" "$metainfo" \
           "$man" "$prefix/share/icons/hicolor/scalable/apps/$id.svg"; do
    [ -s "$f" ] || fail "not installed: ${f#"$prefix"/}"
  done
  for size in 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -s "$icon" ] || fail "not installed: ${icon#"$prefix"/}"
    [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is $(png_size "$icon"), not ${size}x${size}"
  done

  need_tool desktop-file-validate desktop-file-utils
  desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
  exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  [ -x "$prefix/bin/$exec_name" ] || fail "the menu entry starts $exec_name, which is not installed in bin"
  icon_name=$(sed -n 's/^Icon=//p' "$desktop")
  [ "$icon_name" = "$id" ] || fail "the menu entry's icon $icon_name is not the installed $id"

  need_tool appstreamcli appstream
  appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli refused $metainfo"
  grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata has no release $version"
  grep -q "<binary>glintfall</binary>" "$metainfo" || fail "the metadata does not provide the binary"
  # The project has no web page of its own and AppStream takes only web addresses: a placeholder
  # address (homepage, bug tracker, screenshots) must not creep back in.
  if grep -n "https\?://" "$metainfo"; then fail "the metadata names a web address the project does not have"; fi
  [ -s "$prefix/share/doc/glintfall/README.md" ] || fail "not installed: share/doc/glintfall/README.md"

  # The manual renders without warnings.
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$man" 2>&1 > /dev/null || true)
  [ -z "$warnings" ] || fail "the manual page has problems: $warnings"
  grep -q "Glintfall $version" "$man" || fail "the manual page does not carry version $version"
  echo "check_install: menu entry, metadata, icons and manual are valid"
  ;;
run)
  game="$prefix/bin/glintfall"
  cd "$work"
  got=$("$game" --version)
  [ "$got" = "Glintfall $version" ] || fail "--version says \"$got\", expected \"Glintfall $version\""

  # The sanitiser's suppressions may live in the source tree, which is about to vanish.
  if [[ "${LSAN_OPTIONS:-}" =~ suppressions=([^:]+) ]] && [ -f "${BASH_REMATCH[1]}" ]; then
    cp "${BASH_REMATCH[1]}" "$work/lsan.supp"
    export LSAN_OPTIONS="${LSAN_OPTIONS/${BASH_REMATCH[1]}/$work/lsan.supp}"
  fi
  args=(--headless --seconds 2 --data-dir "$work/data" --screenshot "$work/home.png")
  # Hide the source tree (and any build inside it) behind an empty folder, where the system allows it.
  if unshare -r -m true 2> /dev/null; then
    unshare -r -m bash -c 'mount -t tmpfs none "$1" && shift && cd "$1" && shift && exec "$@"' \
      hide "$source" "$work" "$game" "${args[@]}" || fail "the installed game failed with the source tree hidden"
    [ -d "$source/assets" ] || fail "the source tree is gone after the run"
  else
    echo "check_install: no private mount namespace here; the source tree stays visible" >&2
    "$game" "${args[@]}" || fail "the installed game failed"
  fi
  [ -s "$work/home.png" ] || fail "no screenshot"
  [ "$(png_size "$work/home.png")" = "720x1280" ] || fail "the screenshot is $(png_size "$work/home.png")"
  # A home screen drawn from its pictures is far larger than a blank frame.
  [ "$(stat -c %s "$work/home.png")" -gt 50000 ] || fail "the screenshot looks blank"
  grep -q "assets from $prefix/share/glintfall/assets" "$work/data/glintfall.log" ||
    fail "the installed game did not use its installed assets: $(grep -m1 'assets from' "$work/data/glintfall.log" || true)"
  if grep -E "not found|could not" "$work/data/glintfall.log"; then fail "the installed game missed files"; fi
  echo "check_install: the game installed in $prefix ran from $work and drew the home screen"
  ;;
*) fail "unknown mode $mode" ;;
esac

#!/usr/bin/env bash
# A second game on a data folder another one holds stops with exit code 2 and a line saying so, and
# changes nothing in the folder; once the first is killed (its lock file stays behind), a start works.
set -uo pipefail
game="$1"
data=$(mktemp -d)
cache=$(mktemp -d)
export XDG_CACHE_HOME="$cache"
first=""
cleanup() { [ -n "$first" ] && kill -9 "$first" 2>/dev/null; rm -rf "$data" "$cache"; }
trap cleanup EXIT
fail() { echo "second instance: $*" >&2; exit 1; }

"$game" --headless --data-dir "$data" --seconds 120 > /dev/null 2>&1 &
first=$!
for _ in $(seq 1 600); do
    [ -s "$data/prefs.sqlite" ] && grep -q . "$data/glintfall.log" 2>/dev/null && break
    sleep 0.1
done
[ -s "$data/prefs.sqlite" ] || fail "the first game never opened its store"
sleep 1
before=$(cd "$data" && find . -type f ! -name '*-shm' ! -name '*-wal' ! -name 'prefs.sqlite' ! -name 'glintfall.log' -print | sort)
log_before=$(wc -c < "$data/glintfall.log")
out=$("$game" --headless --data-dir "$data" --frames 5 2>&1 > /dev/null)
code=$?
[ "$code" -eq 2 ] || fail "exit code $code, not 2"
grep -q "already running" <<< "$out" || fail "no line saying the game is running: $out"
out=$("$game" --headless --data-dir "$data" --dump-prefs 2>&1 > /dev/null)
[ $? -eq 2 ] || fail "--dump-prefs went ahead beside a running game"
after=$(cd "$data" && find . -type f ! -name '*-shm' ! -name '*-wal' ! -name 'prefs.sqlite' ! -name 'glintfall.log' -print | sort)
[ "$before" = "$after" ] || fail "the folder's files changed: $before / $after"
grep -q "already running" "$data/glintfall.log" && fail "the second game wrote to the log"
[ "$(wc -c < "$data/glintfall.log")" -ge "$log_before" ] || fail "the log shrank"

kill -9 "$first"
wait "$first" 2>/dev/null
first=""
[ -e "$data/instance.lock" ] || fail "no lock file beside the store"
"$game" --headless --data-dir "$data" --frames 5 > /dev/null 2>&1 || fail "a stale lock blocked the start"
exit 0

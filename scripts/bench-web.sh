#!/usr/bin/env bash
# The web build's figures, measured in Debian's chromium (headless, SwiftShader) on this machine:
# the transfer of a first visit (gzip), navigation to the first home frame cold and warm, processor
# use of an idle map and a hidden tab, and the frame times of a busy board at 390x844.
#   bash scripts/bench-web.sh [RUNS]     (default 3 runs of the start-up figures, medians reported)
# Builds the web target first (scripts/web.sh); installs chromium and puppeteer-core as the browser
# test does.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
bash scripts/web.sh > /dev/null
dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed" || {
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 install -y -qq chromium >/dev/null
}
client=build-web/browser-test
mkdir -p "$client"
if ! cmp -s tests/web/package-lock.json "$client/package-lock.json" || [ ! -d "$client/node_modules/puppeteer-core" ]; then
  cp tests/web/package.json tests/web/package-lock.json "$client/"
  (cd "$client" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
NODE_PATH=$PWD/$client/node_modules node bench/web/bench_web.js --site build-web/site --bench bench/desktop --runs "$runs"

#!/usr/bin/env bash
# The package test: builds the package (only packs it again when scripts/test.sh built it already),
# then checks it.   test_package.sh PACKAGE_BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
deb=$(bash "$here/build_package.sh" "$1" "${GLINTFALL_JOBS:-4}")
bash "$here/check_package.sh" "$deb" "$2" "$3"

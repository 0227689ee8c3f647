#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the release build
# (widgets on the offscreen platform) and the core under ASan and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
export QT_QPA_PLATFORM=offscreen

scripts/build.sh release
ctest --preset release

scripts/build.sh sanitize
ctest --preset sanitize

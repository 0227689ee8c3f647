#!/usr/bin/env bash
# Builds if needed and writes docs/screenshot.png: the window after
# "Berechnen" with the start-up inputs, drawn on the offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/release/src/app/mindestnetto
scripts/install-deps.sh
scripts/build.sh release
mkdir -p docs
QT_QPA_PLATFORM=offscreen "$bin" --screenshot docs/screenshot.png 2> >(grep -v -e "propagateSizeHints" -e "XDG_RUNTIME_DIR" >&2)
echo "docs/screenshot.png geschrieben."

#!/usr/bin/env bash
# Builds the page and writes docs/web-screenshot.png: the page after
# "Berechnen" with the start-up inputs, and docs/web-liste.png: the example
# monthly list shown, drawn by headless Chromium; and their copies in the
# handbook (docs/handbuch/bilder).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh
scripts/web-tools.sh
mkdir -p docs
node tests/web/screenshot.mjs docs/web-screenshot.png docs/web-liste.png
scripts/handbuch-bilder.sh

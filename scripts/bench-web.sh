#!/usr/bin/env bash
# Benchmark of the web page in headless Chromium: the full range worst case
# (Von "1,00", Bis "1.000.000,00", "keine (BAT / TVöD)") from the click on
# "Berechnen" until the table is computed and its first rows are drawn, and
# the longest wait of an input event meanwhile; then "Drucken" of that table
# until the print dialog would open; the monthly list of 100,000 persons.
# Arguments: runs (default 5), and "liste" for the list only.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh
scripts/web-tools.sh
node tests/web/bench.mjs "${1:-5}" ${2:+"$2"}

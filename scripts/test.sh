#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the release build
# (widgets on the offscreen platform), the same with Extended in software, and
# the core under ASan and UBSan, and the web page in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
export QT_QPA_PLATFORM=offscreen

scripts/build.sh release
# The print test through the spooler needs the CUPS PDF queue. As root (CI)
# it must be set up; without root that test is skipped and says why. The queue
# goes again afterwards, and a scheduler that was started for it.
trap 'scripts/cups-test-queue.sh entfernen' EXIT
if [[ $(id -u) -eq 0 ]]; then
    scripts/cups-test-queue.sh
elif ! scripts/cups-test-queue.sh 2>/dev/null; then
    echo "Warnung: ohne root keine Druckwarteschlange MindestnettoPDF, der Drucktest über CUPS wird übersprungen." >&2
fi
ctest --preset release
scripts/cups-test-queue.sh entfernen
# The Debian package: lintian, desktop entry, AppStream, install, run, remove.
scripts/package-check.sh release

# Extended in software: every test, and the full-range tables of one
# combination per year set against the x87's digests (scripts/golden.sh
# compares all 60).
scripts/build.sh soft
ctest --preset soft

scripts/build.sh sanitize
ctest --preset sanitize

# The web page, held against the release build's CLI; ends with the browser
# test runner's summary.
scripts/test-web.sh

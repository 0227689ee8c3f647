#!/usr/bin/env bash
# Builds if needed and writes docs/screenshot.png: the window after
# "Berechnen" with the start-up inputs, drawn on the offscreen platform; and
# docs/speichern-dialog.png and docs/druckvorschau.png, Qt's German dialogs;
# docs/monatsliste.png, the example list in its window; and their copies in
# the handbook (docs/handbuch/bilder).
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/release/src/app/mindestnetto
scripts/install-deps.sh
scripts/build.sh release
mkdir -p docs
QT_QPA_PLATFORM=offscreen "$bin" --screenshot docs/screenshot.png 2> >(grep -v -e "propagateSizeHints" -e "XDG_RUNTIME_DIR" >&2)
echo "docs/screenshot.png geschrieben."
# The German save dialog and print preview, as the window's tests open them.
MN_BILDER="$PWD/docs" QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 LANGUAGE= \
    build/release/tests/gui/test_app --gtest_filter='Deutsch.SaveDialog*:Deutsch.Preview*:Liste.Opens*' >/dev/null
echo "docs/speichern-dialog.png, docs/druckvorschau.png und docs/monatsliste.png geschrieben."
scripts/handbuch-bilder.sh

#!/usr/bin/env bash
# The handbook's pictures are the README's screenshots under German names, so
# the handbook's folder stands alone (installed, opened offline). The screenshot
# scripts call this after writing docs/*.png; `pruefen` fails when a copy
# differs from its picture.
# Usage: handbuch-bilder.sh [kopieren|pruefen]
set -euo pipefail
cd "$(dirname "$0")/.."
# docs/<picture> -> docs/handbuch/bilder/<name>
bilder=(
    screenshot.png:fenster.png
    druckvorschau.png:druckvorschau.png
    speichern-dialog.png:speichern-dialog.png
    monatsliste.png:fenster-monatsliste.png
    web-screenshot.png:seite.png
    web-liste.png:seite-monatsliste.png
)
was="${1:-kopieren}"
fehler=0
for paar in "${bilder[@]}"; do
    quelle="docs/${paar%%:*}" ziel="docs/handbuch/bilder/${paar##*:}"
    case "$was" in
        kopieren) [[ ! -f $quelle ]] || cp "$quelle" "$ziel" ;;
        pruefen)
            if ! cmp -s "$quelle" "$ziel"; then
                echo "$ziel ist nicht $quelle: scripts/handbuch-bilder.sh kopiert es" >&2
                fehler=1
            fi ;;
        *) echo "Aufruf: $0 [kopieren|pruefen]" >&2; exit 64 ;;
    esac
done
exit "$fehler"

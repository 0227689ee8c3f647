#!/usr/bin/env bash
# The full-range tables (--von 1,00 --bis 1.000.000,00) of every year set, both
# ceilings, both legal areas and the percentages 70, 85 and 100: 60 CSV
# files, kept as SHA-256 digests in tests/golden/vollbereich.sha256. Every build
# on every platform must reproduce them byte for byte.
#
#   scripts/golden.sh pruefen  [--cli "BEFEHL"] [--nur MUSTER]   compares (default)
#   scripts/golden.sh erzeugen [--cli "BEFEHL"]                   rewrites the file
#
# BEFEHL runs the CLI and may carry a prefix, e.g.
#   --cli "qemu-aarch64 -cpu max,pauth-impdef=on -L / build/arm64/src/cli/mindestnetto-cli"
#   --cli "wine build/mingw/src/cli/mindestnetto-cli.exe"
# (default: $MN_CLI, else build/release/src/cli/mindestnetto-cli). It is split
# at blanks. MUSTER (default: $MN_GOLDEN_NUR, else all) is an extended regular
# expression matched against the line "Jahr|Obergrenze|Rechtskreis|Prozent",
# e.g. --nur '^2008-2010\|' or --nur 'West\|70$'.
set -euo pipefail
cd "$(dirname "$0")/.."

datei=tests/golden/vollbereich.sha256
modus=pruefen
cli="${MN_CLI:-build/release/src/cli/mindestnetto-cli}"
nur="${MN_GOLDEN_NUR:-}"

if [[ $# -gt 0 && "$1" != --* ]]; then
    modus="$1"
    shift
fi
while [[ $# -gt 0 ]]; do
    case "$1" in
        --cli) cli="$2"; shift 2 ;;
        --nur) nur="$2"; shift 2 ;;
        --datei) datei="$2"; shift 2 ;;
        *) echo "Unbekanntes Argument: $1" >&2; exit 64 ;;
    esac
done
read -r -a befehl <<<"$cli"

# The texts the CLI takes for --OPTION, one a line, in its order: those it
# names when it refuses another one ("möglich sind ..."). So a new year set
# is in the file once it is in the core.
texte() {
    local meldung
    meldung=$("${befehl[@]}" "--$1" "?" 2>&1 >/dev/null | tr -d '\r') || true
    if [[ $meldung != *": möglich sind "* ]]; then
        echo "FEHLER: ${befehl[*]} --$1 '?' nennt keine Auswahl: $meldung" >&2
        exit 1
    fi
    sed 's/.*: möglich sind //; s/, /\n/g' <<<"$meldung"
}

# The combinations, one per line, in the order of the file.
kombinationen() {
    local jahr grenze gebiet prozent jahre grenzen gebiete
    jahre=$(texte jahr) && grenzen=$(texte obergrenze) && gebiete=$(texte rechtskreis) || exit 1
    while IFS= read -r jahr; do
        while IFS= read -r grenze; do
            while IFS= read -r gebiet; do
                for prozent in 70 85 100; do
                    printf '%s|%s|%s|%s\n' "$jahr" "$grenze" "$gebiet" "$prozent"
                done
            done <<<"$gebiete"
        done <<<"$grenzen"
    done <<<"$jahre"
}

digest() {
    local jahr grenze gebiet prozent
    IFS='|' read -r jahr grenze gebiet prozent <<<"$1"
    if ! "${befehl[@]}" --csv --von 1,00 --bis 1.000.000,00 --jahr "$jahr" --obergrenze "$grenze" \
        --rechtskreis "$gebiet" --prozent "$prozent" | sha256sum | cut -d' ' -f1; then
        echo "FEHLER: ${befehl[*]} scheiterte bei $1" >&2
        return 1
    fi
}

case "$modus" in
erzeugen)
    mkdir -p "$(dirname "$datei")"
    alle=$(kombinationen) || exit 1
    neu="$(mktemp)"
    trap 'rm -f "$neu"' EXIT
    while IFS= read -r k; do
        printf '%s  %s\n' "$(digest "$k")" "$k" >>"$neu"
    done <<<"$alle"
    mv "$neu" "$datei"
    echo "$(wc -l <"$datei") Digests in $datei"
    ;;
pruefen)
    fehler=0
    geprueft=0
    # The file holds every combination of the core's texts, no more, no fewer.
    soll_kombinationen=$(kombinationen) || exit 1
    if [[ $(sed 's/^[^ ]*  //' "$datei") != "$soll_kombinationen" ]]; then
        echo "ABWEICHUNG: $datei hat nicht die Kombinationen der Texte, die ${befehl[*]} nimmt:" >&2
        diff <(sed 's/^[^ ]*  //' "$datei") <(printf '%s\n' "$soll_kombinationen") >&2 || true
        fehler=$((fehler + 1))
    fi
    while IFS= read -r zeile; do
        soll="${zeile%%  *}"
        k="${zeile#*  }"
        if [[ -n "$nur" ]] && ! [[ "$k" =~ $nur ]]; then
            continue
        fi
        ist="$(digest "$k")"
        geprueft=$((geprueft + 1))
        if [[ "$ist" != "$soll" ]]; then
            echo "ABWEICHUNG: $k" >&2
            fehler=$((fehler + 1))
        fi
    done <"$datei"
    if [[ $geprueft -eq 0 ]]; then
        echo "Keine Kombination ausgewählt (--nur '$nur')." >&2
        exit 1
    fi
    echo "$geprueft Tabellen geprüft, $fehler abweichend."
    [[ $fehler -eq 0 ]]
    ;;
*)
    echo "Modus: pruefen oder erzeugen" >&2
    exit 64
    ;;
esac

#!/usr/bin/env bash
# The PDFs of a few tables and of the example list (tests/golden/pdf-faelle.txt),
# kept as SHA-256 digests in tests/golden/pdf.sha256: every build on every
# platform must write them byte for byte.
#
#   scripts/golden-pdf.sh pruefen  [--cli "BEFEHL"]   compares the digests (default)
#   scripts/golden-pdf.sh lesen    [--cli "BEFEHL"]   checks the PDFs with independent readers:
#       qpdf --check, pdftoppm and mutool draw render every page without error,
#       and pdftotext -layout gives the rows of --csv (a list's rows: the CLI test)
#   scripts/golden-pdf.sh erzeugen [--cli "BEFEHL"]   rewrites the digests
#   scripts/golden-pdf.sh schreiben ORDNER [--cli "BEFEHL"]   writes the PDFs into
#       ORDNER as NAME.pdf, for the browser test of Chromium's PDF viewer
#
# BEFEHL runs the CLI and may carry a prefix (qemu, wine), as in golden.sh
# (default: $MN_CLI, else build/release/src/cli/mindestnetto-cli). The PDFs are
# written into a temporary folder under a relative name, which every emulator
# maps to the same file.
set -euo pipefail
cd "$(dirname "$0")/.."

datei="$PWD/tests/golden/pdf.sha256"
faelle="$PWD/tests/golden/pdf-faelle.txt"
beispiel="$PWD/data/beispiel-liste.csv"
modus=pruefen
cli="${MN_CLI:-build/release/src/cli/mindestnetto-cli}"
if [[ $# -gt 0 && "$1" != --* ]]; then
    modus="$1"
    shift
fi
ziel=""
if [[ $modus == schreiben ]]; then
    [[ $# -gt 0 && -d "$1" ]] || { echo "schreiben braucht einen vorhandenen Ordner" >&2; exit 64; }
    ziel="$(realpath "$1")"
    shift
fi
while [[ $# -gt 0 ]]; do
    case "$1" in
        --cli) cli="$2"; shift 2 ;;
        *) echo "Unbekanntes Argument: $1" >&2; exit 64 ;;
    esac
done
read -r -a befehl <<<"$cli"
# A relative program path still names it from the temporary folder.
for i in "${!befehl[@]}"; do
    [[ "${befehl[$i]}" == */* && -e "${befehl[$i]}" ]] && befehl[$i]="$(realpath "${befehl[$i]}")"
done

# Name, then the CLI's arguments, one table or list per line (the page's test
# reads the same list).
tabellen() {
    grep -v -e '^#' -e '^[[:space:]]*$' "$faelle"
}

ordner="$(mktemp -d)"
trap 'rm -rf "$ordner"' EXIT
cd "$ordner"
# The list under a relative name too.
cp "$beispiel" beispiel-liste.csv

pdf() { # name args...
    local name="$1" status=0 erlaubt=0
    shift
    # The example list has bad lines on purpose: their status, with the PDF written.
    [[ " $* " == *" --liste "* ]] && erlaubt=65
    "${befehl[@]}" --pdf "$name.pdf" "$@" 2>"$name.err" || status=$?
    if [[ $status -ne 0 && $status -ne $erlaubt ]]; then
        echo "FEHLER: ${befehl[*]} --pdf $name.pdf $* scheiterte: $(cat "$name.err")" >&2
        return 1
    fi
}

lesen() { # name args...
    local name="$1" f="$1.pdf" seiten
    shift
    pdf "$name" "$@"
    qpdf --check "$f" >"$name.qpdf" 2>&1 || { echo "FEHLER: qpdf --check $name:"; cat "$name.qpdf"; return 1; }
    seiten=$(pdfinfo "$f" | awk '/^Pages:/ {print $2}')
    # Every page rendered (small, to be quick); any complaint on stderr fails.
    pdftoppm -r 12 -gray "$f" "$name-p" 2>"$name.pop"
    [[ ! -s "$name.pop" && $(ls "$name"-p*.pgm | wc -l) -eq $seiten ]] \
        || { echo "FEHLER: pdftoppm $name:"; cat "$name.pop"; return 1; }
    rm -f "$name"-p*.pgm
    # Debian's MuPDF notes once that it was built without colour management.
    mutool draw -q -r 12 -c gray -o "$name-m%d.pgm" "$f" 2>&1 | grep -vx 'warning: ICC support is not available' \
        >"$name.mu" || true
    [[ ! -s "$name.mu" && $(ls "$name"-m*.pgm | wc -l) -eq $seiten ]] \
        || { echo "FEHLER: mutool draw $name:"; cat "$name.mu"; return 1; }
    rm -f "$name"-m*.pgm
    if [[ " $* " == *" --liste "* ]]; then
        echo "$name: $seiten Seiten lesbar"
        return 0
    fi
    # The rows: pdftotext's lines without title, footer and the title row of
    # each page, blanks squeezed, against the CSV with ";" as a blank.
    "${befehl[@]}" --csv "$@" | tr ';' ' ' >"$name.csv"
    sed 1d "$name.csv" >"$name.csv.txt"
    local kopf
    kopf="$(head -1 "$name.csv")"
    pdftotext -layout "$f" - | sed -E 's/^ +//; s/ +$//; s/ {2,}/ /g' \
        | grep -v -e '^$' -e '^Mindestnettotabelle ' -e '^ReZiduridorizodaravev ' -e $'\f' \
        | grep -vxF "$kopf" >"$name.pdf.txt" || true
    if ! cmp -s "$name.csv.txt" "$name.pdf.txt"; then
        echo "FEHLER: die Zeilen von $name weichen von --csv ab:"
        diff "$name.csv.txt" "$name.pdf.txt" | head -10
        return 1
    fi
    echo "$name: $seiten Seiten lesbar, Zeilen wie --csv"
}

case "$modus" in
erzeugen)
    neu="$(mktemp)"
    while read -r name args; do
        read -r -a a <<<"$args"
        pdf "$name" "${a[@]}"
        printf '%s  %s\n' "$(sha256sum <"$name.pdf" | cut -d' ' -f1)" "$name" >>"$neu"
    done < <(tabellen)
    mv "$neu" "$datei"
    cat "$datei"
    ;;
schreiben)
    while read -r name args; do
        read -r -a a <<<"$args"
        pdf "$name" "${a[@]}"
        mv "$name.pdf" "$ziel/"
    done < <(tabellen)
    ;;
pruefen)
    fehler=0
    while read -r name args; do
        read -r -a a <<<"$args"
        soll="$(awk -v n="$name" '$2 == n {print $1}' "$datei")"
        pdf "$name" "${a[@]}" || { fehler=1; continue; }
        ist="$(sha256sum <"$name.pdf" | cut -d' ' -f1)"
        if [[ "$ist" != "$soll" ]]; then
            echo "FEHLER: $name: $ist statt $soll"
            fehler=1
        else
            echo "$name: $ist"
        fi
    done < <(tabellen)
    exit $fehler
    ;;
lesen)
    for werkzeug in qpdf pdfinfo pdftoppm pdftotext mutool; do
        command -v "$werkzeug" >/dev/null || { echo "$werkzeug fehlt (scripts/install-deps.sh test)"; exit 77; }
    done
    fehler=0
    while read -r name args; do
        read -r -a a <<<"$args"
        lesen "$name" "${a[@]}" || fehler=1
    done < <(tabellen)
    exit $fehler
    ;;
*)
    echo "Unbekannter Modus: $modus" >&2
    exit 64
    ;;
esac

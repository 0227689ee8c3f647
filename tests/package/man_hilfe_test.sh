#!/usr/bin/env bash
# The man page of mindestnetto-cli as built against its --help: the same
# options, and for every input the help line's text (items, limits, start-up
# text) in the page as rendered.
# Usage: man_hilfe_test.sh MAN_PAGE "CLI" (CLI may carry a prefix)
set -uo pipefail
export LC_ALL=C.UTF-8
seite="$1"
read -r -a cli <<<"$2"

hilfe=$("${cli[@]}" --help | tr -d '\r') || { echo "mindestnetto-cli --help scheiterte" >&2; exit 1; }
# German quotes as the help's ASCII ones, blanks collapsed: the page wraps and
# adjusts its lines.
gerendert=$(groff -k -man -Tutf8 -rLL=2000n -P-cbou "$seite" | sed 's/[„“]/"/g; s/−/-/g' | tr -s ' \n' '  ')

fehler=0
# The options of --help ("-h,--help" as two names), and of the page's OPTIONEN
# section (the names on the line after each .TP).
optionen_hilfe=$(grep -oE '^  (-[a-z],)?--[a-z]+' <<<"$hilfe" | tr ',' '\n' | tr -d ' ' | sort)
optionen_seite=$(sed -n '/^\.SH OPTIONEN/,/^\.SH /{/^\.TP/{n;p}}' "$seite" | grep -oE '\\-(\\-)?[a-z]+' \
    | sed 's/\\//g' | sort)
if [[ $optionen_hilfe != "$optionen_seite" ]]; then
    printf 'Optionen der Handbuchseite:\n%s\nder Hilfe:\n%s\n' "$optionen_seite" "$optionen_hilfe" >&2
    fehler=1
fi

# Every option's help text that names items or limits ("Vorgabe") is on the page.
while IFS= read -r zeile; do
    text=$(sed -E 's/^  --[a-z]+ [A-Z]+ +//' <<<"$zeile" | tr -s ' ')
    if [[ $gerendert != *"$text"* ]]; then
        printf 'Nicht auf der Handbuchseite: %s\n' "$text" >&2
        fehler=1
    fi
done < <(grep -E '^  --[a-z]+ [A-Z]+ +.*\(Vorgabe: ' <<<"$hilfe")
[[ $(grep -cE '^  --[a-z]+ [A-Z]+ +.*\(Vorgabe: ' <<<"$hilfe") -ge 6 ]] || { echo "Hilfe ohne Eingaben" >&2; fehler=1; }

exit $fehler

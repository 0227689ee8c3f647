#!/usr/bin/env bash
# The bash completion of mindestnetto-cli: options, and the texts each option
# takes, quoted so the shell passes them whole.
# Usage: bash_completion_test.sh COMPLETION_FILE
set -uo pipefail
export LC_ALL=C.UTF-8
bc=/usr/share/bash-completion/bash_completion
[[ -r $bc ]] || { echo "bash-completion fehlt ($bc)" >&2; exit 1; }
# shellcheck source=/dev/null
source "$bc"
# shellcheck source=/dev/null
source "$1"

fehler=0
# ergaenze "WORT ..." -> the candidates, one per line, sorted
ergaenze() {
    COMP_WORDS=(mindestnetto-cli "$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    # As typed: no blanks around a "=" that bash split the word at.
    local w vorher=""
    COMP_LINE=""
    for w in "${COMP_WORDS[@]}"; do
        if [[ -n $COMP_LINE && $w != "=" && $vorher != "=" ]]; then COMP_LINE+=" "; fi
        COMP_LINE+="$w"
        vorher=$w
    done
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _mindestnetto_cli mindestnetto-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort
}
erwarte() {
    local soll="$1"; shift
    local ist
    ist=$(ergaenze "$@")
    if [[ $ist != "$soll" ]]; then
        printf 'Ergänzung von [%s]:\n  erwartet: %q\n  erhalten: %q\n' "$*" "$soll" "$ist" >&2
        fehler=1
    fi
}

erwarte $'--bis\n--csv\n--help\n--jahr\n--liste\n--nachweis\n--obergrenze\n--pdf\n--prozent\n--rechtskreis\n--version\n--von' ""
erwarte $'--obergrenze' "--o"
erwarte $'--pdf\n--prozent' "--p"
erwarte $'2002\n2003\n2004\n2005-2007\n2008-2010' --jahr ""
erwarte $'2008-2010' --jahr "2008"
erwarte $'Ost\nWest' --rechtskreis ""
erwarte $'West' --csv --rechtskreis "W"
erwarte $'Beitragsbemessungsgrenze\nkeine\\ \\(BAT\\ /\\ TVöD\\)' --obergrenze ""
erwarte $'keine\\ \\(BAT\\ /\\ TVöD\\)' --obergrenze "k"
erwarte $'keine\\ \\(BAT\\ /\\ TVöD\\)' --obergrenze 'keine\ \(B'
erwarte $'1\n2\n3\n4\n5\n6' --nachweis ""
erwarte "" --jahr 2004 --von ""
erwarte "" --prozent ""
erwarte "" --version ""
# "--jahr=20": bash splits at the "=".
erwarte $'2002\n2003\n2004\n2005-2007\n2008-2010' --jahr = "20"
erwarte $'Ost' --rechtskreis = "O"

# A completed value, read back by the shell, is the option's exact text.
wert=$(ergaenze --obergrenze "k")
eval "set -- $wert"
[[ $1 == "keine (BAT / TVöD)" && $# -eq 1 ]] || { echo "Ergänzung ergibt '$*' statt 'keine (BAT / TVöD)'" >&2; fehler=1; }

exit $fehler

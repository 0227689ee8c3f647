#!/usr/bin/env bash
# The bash completion of mindestnetto-cli: options, and the texts each option
# takes, quoted so the shell passes them whole. The texts of a drop-down box's
# option are those the CLI itself names when it refuses another one ("möglich
# sind ..."), so the generated completion cannot drift from the core.
# Usage: bash_completion_test.sh COMPLETION_FILE "CLI" (CLI may carry a prefix)
set -uo pipefail
export LC_ALL=C.UTF-8
bc=/usr/share/bash-completion/bash_completion
[[ -r $bc ]] || { echo "bash-completion fehlt ($bc)" >&2; exit 1; }
# shellcheck source=/dev/null
source "$bc"
# shellcheck source=/dev/null
source "$1"
read -r -a cli <<<"$2"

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

# The texts the CLI takes for --OPTION, one a line, as it names them.
texte() {
    local meldung
    meldung=$("${cli[@]}" "--$1" "?" 2>&1 >/dev/null | tr -d '\r')
    [[ $meldung == *": möglich sind "* ]] || { echo "--$1 '?': keine Auswahl in '$meldung'" >&2; exit 1; }
    sed 's/.*: möglich sind //; s/, /\n/g' <<<"$meldung"
}
# The same sorted, quoted as the shell needs them; with a PREFIX only those
# whose quoted form starts with it.
moeglich() {
    local wert
    texte "$1" | while IFS= read -r wert; do printf '%q\n' "$wert"; done \
        | awk -v p="${2:-}" 'index($0, p) == 1' | sort
}

erwarte $'--bis\n--csv\n--help\n--jahr\n--liste\n--nachweis\n--obergrenze\n--pdf\n--prozent\n--rechtskreis\n--version\n--von' ""
erwarte $'--obergrenze' "--o"
erwarte $'--pdf\n--prozent' "--p"
for option in jahr obergrenze rechtskreis; do
    erwarte "$(moeglich $option)" --$option ""
    # "--jahr=20": bash splits at the "=".
    erwarte "$(moeglich $option)" --$option = ""
done
# Each text completes from its first character, and from the first half of its
# quoted form; a completed value, read back by the shell, is the text.
for option in jahr obergrenze rechtskreis; do
    while IFS= read -r text; do
        erwarte "$(moeglich $option "${text:0:1}")" --$option "${text:0:1}"
        # The first half of the quoted form, so "keine\ \(B" for a text with blanks.
        q=$(printf '%q' "$text")
        q=${q:0:$(((${#q} + 1) / 2))}
        q=${q%\\}
        erwarte "$(moeglich $option "$q")" --$option "$q"
        if [[ $(moeglich $option "$q" | wc -l) -eq 1 ]]; then
            eval "set -- $(ergaenze --$option "$q")"
            [[ $# -eq 1 && $1 == "$text" ]] || { echo "Ergänzung ergibt '$*' statt '$text'" >&2; fehler=1; }
        fi
    done < <(texte $option)
done
erwarte $'West' --csv --rechtskreis "W"
erwarte $'1\n2\n3\n4\n5\n6' --nachweis ""
erwarte "" --jahr 2004 --von ""
erwarte "" --prozent ""
erwarte "" --version ""
erwarte $'Ost' --rechtskreis = "O"

exit $fehler

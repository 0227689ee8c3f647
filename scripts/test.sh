#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the release build
# (widgets on the offscreen platform), the same with Extended in software, and
# the core under ASan and UBSan, and the web page in headless Chromium.
#
# Every suite runs, also after one has failed; the script ends with a table of
# the suites, their results and times, and a last line "N passed, N failed"
# for CI. The exit status is 1 when a suite failed.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test || exit
export QT_QPA_PLATFORM=offscreen

# The print test through the spooler needs the CUPS PDF queue. As root (CI)
# it must be set up; without root that test is skipped and says why. The queue
# goes again when this script ends, and a scheduler that was started for it.
trap 'scripts/cups-test-queue.sh entfernen' EXIT

namen=()
ergebnisse=()
zeiten=()
bestanden=0
fehlgeschlagen=0

# Runs one suite (a function) in a subshell that stops at its first failing
# command, and notes its result and time.
suite() { # name, function
    local name=$1 t=$SECONDS rc
    echo "== $name"
    (
        set -e
        "$2"
    )
    rc=$?
    namen+=("$name")
    zeiten+=("$((SECONDS - t)) s")
    if [[ $rc -eq 0 ]]; then
        ergebnisse+=(bestanden)
        bestanden=$((bestanden + 1))
    else
        ergebnisse+=("fehlgeschlagen ($rc)")
        fehlgeschlagen=$((fehlgeschlagen + 1))
        echo "== $name: fehlgeschlagen (Status $rc)" >&2
    fi
}

release() {
    scripts/build.sh release
    if [[ $(id -u) -eq 0 ]]; then
        scripts/cups-test-queue.sh
    elif ! scripts/cups-test-queue.sh 2>/dev/null; then
        echo "Warnung: ohne root keine Druckwarteschlange MindestnettoPDF, der Drucktest über CUPS wird übersprungen." >&2
    fi
    ctest --preset release
}

# The Debian package: lintian, desktop entry, AppStream, install, run, remove.
paket() { scripts/package-check.sh release; }

# Extended in software: every test, and the full-range tables of one
# combination per year set against the x87's digests (scripts/golden.sh
# compares all 60).
soft() {
    scripts/build.sh soft
    ctest --preset soft
}

sanitize() {
    scripts/build.sh sanitize
    ctest --preset sanitize
}

# The web page, held against the release build's CLI.
web() { scripts/test-web.sh; }

suite "Stil (scripts/stil.sh)" scripts/stil.sh
suite "Release: Build und Tests" release
suite "Debian-Paket" paket
suite "Soft: Build und Tests" soft
suite "Sanitize: Build und Tests" sanitize
suite "Webseite im Browser" web

# The queue goes before the table, so that the table ends the output.
scripts/cups-test-queue.sh entfernen
trap - EXIT

echo
echo "== Ergebnis"
printf '%-28s %-20s %s\n' "Suite" "Ergebnis" "Zeit"
for i in "${!namen[@]}"; do
    printf '%-28s %-20s %s\n' "${namen[$i]}" "${ergebnisse[$i]}" "${zeiten[$i]}"
done
echo "$bestanden passed, $fehlgeschlagen failed"
[[ $fehlgeschlagen -eq 0 ]]

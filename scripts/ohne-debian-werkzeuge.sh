#!/usr/bin/env bash
# The build on a system without Debian's tools: configures a fresh build folder
# with dpkg-buildflags, dpkg-architecture, rsvg-convert and date out of reach,
# checks that the configure names each missing one in one line, builds the CLI,
# the data files and the core tests (no window, no benchmarks) and runs them.
# Usage: ohne-debian-werkzeuge.sh [BUILD-FOLDER]   (default: build/ohne-debian)
# Run by CTest as Bau.OhneDebianWerkzeuge (release preset, label ohne_debian).
set -euo pipefail
quelle="$(cd "$(dirname "$0")/.." && pwd)"
ziel="${1:-$quelle/build/ohne-debian}"
versteckt=(dpkg-buildflags dpkg-architecture rsvg-convert date)
hinweise=("dpkg-buildflags fehlt" "dpkg-architecture fehlt" "rsvg-convert fehlt")
tests=(test_money test_tax test_minnetto test_table test_print test_pdf test_cli)
zeiten=""
marke=$SECONDS
# Appends the seconds since the last mark to the closing line.
zeit() { zeiten+="${zeiten:+, }$1 $((SECONDS - marke)) s"; marke=$SECONDS; }

fail() { echo "Bau ohne Debian-Werkzeuge: $*" >&2; exit 1; }

# A folder of links to every program on PATH but the hidden ones, as the only
# PATH; CMake's own search in the system folders is switched off for them too.
pfad=$(mktemp -d)
trap 'rm -rf "$pfad"' EXIT
IFS=: read -ra ordner <<<"$PATH"
for o in "${ordner[@]}"; do
    # A name already linked from an earlier folder stays, as on PATH.
    [[ -d $o ]] && ln -s "$o"/* "$pfad"/ 2>/dev/null || true
done
for w in "${versteckt[@]}"; do
    rm -f "$pfad/$w"
done
systemordner="/usr/local/sbin;/usr/local/bin;/usr/sbin;/usr/bin;/sbin;/bin"

rm -rf "$ziel"
log="$ziel.log"
mkdir -p "$(dirname "$ziel")"
# A Release build, as the package's (its hardening needs dpkg-buildflags), but
# with -O1: this build checks the configure and the build, not the speed, and
# compiles in about 40 % less time than with -O3.
if ! PATH="$pfad" cmake -S "$quelle" -B "$ziel" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" -DMN_WITH_GUI=OFF -DMN_WITH_BENCH=OFF \
        -DCMAKE_IGNORE_PATH="$systemordner" >"$log" 2>&1; then
    cat "$log" >&2
    fail "Konfiguration fehlgeschlagen"
fi
for h in "${hinweise[@]}"; do
    n=$(grep -c "^$h" "$log" || true)
    [[ $n -eq 1 ]] || { cat "$log" >&2; fail "der Hinweis '$h' steht $n-mal statt einmal in der Ausgabe"; }
    grep "^$h" "$log"
done
zeit Konfiguration

if ! PATH="$pfad" cmake --build "$ziel" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-2}" \
        --target mindestnetto-cli mn_data "${tests[@]}" >"$log" 2>&1; then
    cat "$log" >&2
    fail "Build fehlgeschlagen"
fi
# The changelog got its date without a date tool.
zcat "$ziel/data/gz/changelog.gz" | grep -q '^ -- .*  [A-Z][a-z][a-z], [0-9][0-9] [A-Z][a-z][a-z] [0-9]\{4\} 12:00:00 +0000$' \
    || fail "das Datum im changelog fehlt"
zeit Build

# Through CTest, which gives the tests their environment (their own German
# locale); the full-range tables and the fuzz corpus are other checks' work.
if ! PATH="$pfad" ctest --test-dir "$ziel" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-2}" --output-on-failure \
        -E '^(Golden|Fuzz|Bau)\.' >"$log" 2>&1; then
    cat "$log" >&2
    fail "Tests fehlgeschlagen"
fi
grep 'tests passed' "$log"
zeit Tests
rm -rf "$ziel" "$log"
echo "Bau ohne Debian-Werkzeuge: in Ordnung ($zeiten)."

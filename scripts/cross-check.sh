#!/usr/bin/env bash
# The same tables on ARM64 and on Windows as on x86-64.
#
# Installs the cross toolchains (scripts/install-cross-deps.sh), then
#   arm64: cross-builds everything (window, CLI, tests, benchmarks) with
#          g++-aarch64-linux-gnu and runs the tests under qemu-user, the
#          window's on the offscreen platform;
#   mingw: builds the core, the CLI and their tests with MinGW-w64 and runs
#          the tests under wine64;
# and on each compares the full-range CSV (--von 1,00 --bis 1.000.000,00) of
# the 60 input combinations (every year set, both ceilings, both legal areas,
# 70, 85 and 100 %) byte for byte with the x86-64 build, through the SHA-256
# digests in tests/golden/vollbereich.sha256 (the tests Golden.*, which run
# the CLI under the emulator).
#
#   scripts/cross-check.sh [arm64] [mingw]     (default: both)
set -euo pipefail
cd "$(dirname "$0")/.."

ziele=("$@")
[[ ${#ziele[@]} -eq 0 ]] && ziele=(arm64 mingw)
for z in "${ziele[@]}"; do
    [[ "$z" == arm64 || "$z" == mingw ]] || { echo "Unbekanntes Ziel: $z (arm64 oder mingw)" >&2; exit 64; }
done

scripts/install-cross-deps.sh

# Wine keeps its Windows folder in the build tree and hands the arguments to
# Windows programs in the Unix locale's encoding, which must be UTF-8 ("TVöD").
# The window tests use the offscreen platform.
# Wine's err channel stays on: it is silent when all goes well.
export WINEPREFIX="$PWD/build/wine" WINEDEBUG=fixme-all LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen

start_gesamt=$SECONDS
zeiten=()
schritt() { # name, command...
    local name="$1" t=$SECONDS
    shift
    echo "== $name"
    "$@"
    zeiten+=("$name: $((SECONDS - t)) s")
}

wine_bereit() {
    # The first start creates the Windows folder (about half a minute).
    /usr/lib/wine/wine64 cmd /c exit >/dev/null 2>&1 || true
    # One server for all tests: started on demand, it ends a moment after
    # its last program, and a program that connects just then fails ("wine
    # client error: recvmsg: Connection reset by peer", seen once in CI).
    # Its service processes live as long as it does, so they are started
    # here with no output: started by a test's program they would keep its
    # output pipe open, and the test would never end.
    /usr/lib/wine/wineserver64 -w
    /usr/lib/wine/wineserver64 -p
    trap '/usr/lib/wine/wineserver64 -k 2>/dev/null || true' EXIT
    /usr/lib/wine/wine64 cmd /c exit </dev/null >/dev/null 2>&1
}

for z in "${ziele[@]}"; do
    [[ "$z" == mingw ]] && schritt "wine64 vorbereiten" wine_bereit
    schritt "$z: Build" scripts/build.sh "$z"
    # Every test, the 60 full-range tables among them (the emulator is
    # CTest's, from the preset's toolchain file). Each runs once: a test that
    # fails under wine is a fault to find, and wine's err channel stays on
    # (WINEDEBUG in the preset), so that a failure of wine itself says so in
    # the test's output.
    schritt "$z: Tests" ctest --preset "$z" -j2 --label-exclude '^golden_auswahl$'
done

echo "== Zeiten"
printf '%s\n' "${zeiten[@]}" "gesamt: $((SECONDS - start_gesamt)) s"

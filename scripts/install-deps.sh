#!/usr/bin/env bash
# Installs the Debian 12 packages that building (with "web": the web page;
# with "test": testing everything) needs.
# Prints nothing when everything is already there.
set -euo pipefail

build_pkgs=(g++ cmake ninja-build pkg-config libfmt-dev libcli11-dev libboost-dev
            qt6-base-dev libgl-dev libcups2-dev fonts-liberation qt6-translations-l10n
            dpkg-dev file librsvg2-bin)
test_pkgs=(libgtest-dev libgmock-dev libbenchmark-dev poppler-utils qpdf mupdf-tools zlib1g-dev
           cups cups-client cups-bsd printer-driver-cups-pdf
           locales  # the sources of de_DE, from which the tests make their locale
           lintian appstream desktop-file-utils devscripts bash-completion man-db
           xvfb xauth dbus at-spi2-core python3-pyatspi  # the window on the accessibility bus
           clang-format eslint  # the formatting habit (scripts/stil.sh)
           python3-fonttools fonts-liberation2 liblcms2-2)  # the PDF's font and colour profile (tests/pdf/einbettung_pruefen.py)
# libFuzzer comes with Debian's clang (scripts/fuzz.sh).
fuzz_pkgs=(clang libclang-rt-14-dev)

# The web page: emscripten (which needs node-acorn), node for the build and
# the browser tests (npm fetches its packages over HTTPS), Chromium for those
# tests.
web_pkgs=(emscripten node-acorn nodejs ca-certificates chromium fonts-liberation poppler-utils)

want=("${build_pkgs[@]}")
[[ "${1:-}" == "test" ]] && want+=("${test_pkgs[@]}" "${web_pkgs[@]}")
[[ "${1:-}" == "fuzz" ]] && want+=("${fuzz_pkgs[@]}")
[[ "${1:-}" == "web" ]] && want+=("${web_pkgs[@]}")
# npm comes with some builds of nodejs and is a package of its own in Debian.
[[ "${1:-}" == "test" || "${1:-}" == "web" ]] && ! command -v npm >/dev/null && want+=(npm)

# Only the machine's own architecture counts (arm64 copies of a package may
# be installed next to it for the cross build).
native=$(dpkg --print-architecture)
missing=()
for p in "${want[@]}"; do
    if ! dpkg-query -W -f='${Architecture} ${Status}\n' "$p" 2>/dev/null \
        | grep -qE "^($native|all) install ok installed$"; then
        missing+=("$p")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -ne 0 ]]; then
    echo "Fehlende Pakete: ${missing[*]} (bitte als root ausführen)" >&2
    exit 1
fi
echo "Installiere: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get -o DPkg::Lock::Timeout=900 update -qq >/dev/null
apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

#!/usr/bin/env bash
# Builds the Debian packages of one preset (default: release) and puts them in
# the checkout's top folder; prints their names, one a line:
#   mindestnetto-cli_<version>_<arch>.deb  the command line program, without Qt
#   mindestnetto_<version>_<arch>.deb      the window, which depends on it
# Install both with: apt install ./mindestnetto-cli_<v>_<arch>.deb ./mindestnetto_<v>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
scripts/install-deps.sh
scripts/build.sh "$preset" >&2

log="$(mktemp)"
trap 'rm -f "$log"' EXIT
# dpkg-shlibdeps looks for the libraries of the architecture the build targets.
arch=$(sed -n 's/^MN_DEB_ARCH:[A-Z]*=//p' "build/$preset/CMakeCache.txt")
if ! (cd "build/$preset" && DEB_HOST_ARCH="$arch" cpack -G DEB) >"$log" 2>&1; then
    cat "$log" >&2
    echo "Paket ($preset) fehlgeschlagen." >&2
    exit 1
fi
mapfile -t debs < <(sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' "$log")
if [[ ${#debs[@]} -ne 2 ]]; then
    cat "$log" >&2
    echo "Paket ($preset): ${#debs[@]} statt 2 Pakete gebaut." >&2
    exit 1
fi
for deb in "${debs[@]}"; do
    cp "$deb" .
    basename "$deb"
done

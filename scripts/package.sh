#!/usr/bin/env bash
# Builds the Debian package of one preset (default: release) and puts it in the
# checkout's top folder as mindestnetto_<version>_<arch>.deb; prints its name.
# Install it with: apt install ./mindestnetto_<version>_<arch>.deb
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
deb=$(sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' "$log")
cp "$deb" .
basename "$deb"

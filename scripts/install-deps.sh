#!/usr/bin/env bash
# Installs the Debian 12 packages that building (and, with "test", testing) needs.
# Prints nothing when everything is already there.
set -euo pipefail

build_pkgs=(g++ cmake ninja-build pkg-config libfmt-dev libcli11-dev libboost-dev
            qt6-base-dev libgl-dev fonts-liberation)
test_pkgs=(libgtest-dev libgmock-dev libbenchmark-dev poppler-utils
           cups cups-client cups-bsd printer-driver-cups-pdf)

want=("${build_pkgs[@]}")
[[ "${1:-}" == "test" ]] && want+=("${test_pkgs[@]}")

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

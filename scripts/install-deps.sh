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

# With a foreign architecture added (scripts/install-cross-deps.sh) a package
# may be there twice: the native one counts.
arch=$(dpkg --print-architecture)
missing=()
for p in "${want[@]}"; do
    dpkg-query -W -f='${Architecture} ${Status}\n' "$p" 2>/dev/null |
        grep -qE "^($arch|all) install ok installed$" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -ne 0 ]]; then
    echo "Fehlende Pakete: ${missing[*]} (bitte als root ausführen)" >&2
    exit 1
fi
echo "Installiere: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq >/dev/null
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

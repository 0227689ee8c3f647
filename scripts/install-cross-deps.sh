#!/usr/bin/env bash
# Installs what the cross builds need on Debian 12 (amd64), on top of
# scripts/install-deps.sh:
#   arm64:  g++-aarch64-linux-gnu, qemu-user and the arm64 multiarch packages
#           of Qt 6, CUPS, fmt, GoogleTest and Google Benchmark (Qt's code
#           generators and CLI11 stay the amd64/all ones);
#   mingw:  g++-mingw-w64-x86-64-posix, wine64, and GoogleTest's source (fmt
#           and CLI11 come from their Debian headers).
# Prints nothing when everything is already there.
#
# Multiarch packages of both architectures must have the same version. apt
# raises the amd64 ones to the arm64 version where needed; an install that
# would remove any package instead is refused, so the native build keeps its
# packages.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

host_pkgs=(g++-aarch64-linux-gnu qemu-user g++-mingw-w64-x86-64-posix wine64 googletest
           libfmt-dev libcli11-dev libboost-dev)
arm64_pkgs=(qt6-base-dev libgl-dev libcups2-dev libfmt-dev libgtest-dev libgmock-dev libbenchmark-dev)

installed() { # package, architecture
    dpkg-query -W -f='${Architecture} ${Status}\n' "$1" 2>/dev/null |
        grep -qE "^($2|all) install ok installed$"
}
missing=()
for p in "${host_pkgs[@]}"; do
    installed "$p" amd64 || missing+=("$p")
done
for p in "${arm64_pkgs[@]}"; do
    installed "$p:arm64" arm64 || missing+=("$p:arm64")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -ne 0 ]]; then
    echo "Fehlende Pakete: ${missing[*]} (bitte als root ausführen)" >&2
    exit 1
fi
echo "Installiere: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt=(apt-get -o DPkg::Lock::Timeout=900 -y -q --no-install-recommends)

if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    dpkg --add-architecture arm64
fi
apt-get -o DPkg::Lock::Timeout=900 update -qq >/dev/null

plan="$("${apt[@]}" -s install "${missing[@]}" 2>&1)" || {
    echo "$plan" >&2
    echo "Die Pakete für die Cross-Builds lassen sich nicht installieren." >&2
    exit 1
}
if grep -q '^Remv ' <<<"$plan"; then
    grep '^Remv ' <<<"$plan" >&2
    echo "Abbruch: die Installation würde die obigen Pakete entfernen (Versionen von amd64 und arm64 passen nicht zusammen)." >&2
    exit 1
fi
# The arm64 packages' own set-up programs cannot run here; apt reports
# that and goes on. The log is shown only when the installation fails.
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! "${apt[@]}" install "${missing[@]}" >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
fi

#!/usr/bin/env bash
# Runs a command in a Debian 12 root made anew from Debian's packages, as on a
# machine that has nothing installed: a missing install step fails there.
#
#   scripts/fresh-root.sh COMMAND [ARG...]
#
# The root (mmdebstrap, variant minbase) gets a clean copy of this checkout
# (the files git tracks and the untracked ones it does not ignore, no build
# trees) in /work/mindestnetto, which is where COMMAND starts. It runs as root
# in its own mount and PID namespaces with a fresh /proc, the host's /dev and
# /sys, and empty /dev/shm and /tmp. Every process it leaves behind (CUPS,
# wine) ends with it, its mounts vanish with the namespace, and the root is
# removed afterwards; the host keeps nothing of it. Prints the time of each
# phase and how much the root downloaded. The exit status is COMMAND's.
#
# MN_FRESH_ROOT_KEEP=1 keeps the root (its path is printed) to look into.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
[[ $# -gt 0 ]] || { echo "Aufruf: scripts/fresh-root.sh BEFEHL [ARGUMENT...]" >&2; exit 64; }
[[ $(id -u) -eq 0 ]] || { echo "scripts/fresh-root.sh braucht root (mmdebstrap, chroot, mount)" >&2; exit 1; }

if ! command -v mmdebstrap >/dev/null; then
    echo "Installiere: mmdebstrap"
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 update -qq >/dev/null
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq \
        --no-install-recommends mmdebstrap >/dev/null
fi

root=$(mktemp -d /var/tmp/mindestnetto-wurzel.XXXXXX)
aufraeumen() {
    if [[ ${MN_FRESH_ROOT_KEEP:-0} == 1 ]]; then
        echo "Wurzel bleibt: $root"
    else
        rm -rf --one-file-system "$root"
    fi
}
trap aufraeumen EXIT
trap 'exit 130' INT TERM

t=$SECONDS
mirror=http://deb.debian.org/debian
# Release files are not checked for age (a mirror may serve a dated snapshot);
# AppStream's DEP-11 lists are not fetched, nothing here reads them. dpkg does
# not sync every file it unpacks: the root is thrown away anyway, and syncing
# made installing the packages take minutes longer.
mmdebstrap --quiet --variant=minbase --skip=download/empty --skip=cleanup/apt/cache \
    --dpkgopt=force-unsafe-io \
    --aptopt='Acquire::Check-Valid-Until "false"' \
    --aptopt='Acquire::IndexTargets::deb::DEP-11::DefaultEnabled "false"' \
    --aptopt='Acquire::IndexTargets::deb::DEP-11-icons::DefaultEnabled "false"' \
    bookworm "$root" \
    "deb $mirror bookworm main" "deb $mirror bookworm-updates main" \
    "deb http://deb.debian.org/debian-security bookworm-security main"
grundpakete=$(du -sk "$root/var/cache/apt/archives" | cut -f1)
rm -f "$root"/var/cache/apt/archives/*.deb
echo "frische Wurzel: $((SECONDS - t)) s, $(dpkg-query --admindir="$root/var/lib/dpkg" -W | wc -l) Pakete"

mkdir -p "$root/work/mindestnetto"
git -C "$top" ls-files -z --cached --others --exclude-standard |
    (cd "$top" && xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh) |
    tar -C "$top" --null -T - -cf - | tar -C "$root/work/mindestnetto" -xf -
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
# The root reaches the network as the host does: it trusts the host's own CA
# certificates (a TLS-inspecting proxy's, say; ca-certificates, once a step
# installs it, adds them to the bundle) and takes the host's proxy and CA
# settings for programs that do not read the system's bundle (node).
if compgen -G '/usr/local/share/ca-certificates/*' >/dev/null; then
    mkdir -p "$root/usr/local/share/ca-certificates"
    cp -rL /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/"
fi
netz=()
for v in http_proxy https_proxy no_proxy HTTP_PROXY HTTPS_PROXY NO_PROXY \
         NODE_EXTRA_CA_CERTS SSL_CERT_FILE SSL_CERT_DIR; do
    [[ -n ${!v:-} ]] && netz+=("$v=${!v}")
done

t=$SECONDS
status=0
# unshare ignores SIGINT and SIGTERM while it waits; killed, it takes the
# namespace's processes with it (--kill-child).
unshare --mount --pid --fork --kill-child -- bash -euo pipefail -c '
    root=$1; shift
    mount --make-rprivate /
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
    mount --rbind /sys "$root/sys"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    exec chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" CI="${CI:-}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        /bin/bash -c "cd /work/mindestnetto && exec \"\$@\"" bash "$@"
' bash "$root" env "${netz[@]}" "$@" <&0 &
kind=$!
trap 'kill -9 "$kind" 2>/dev/null; wait "$kind"; exit 130' INT TERM
wait "$kind" || status=$?
trap - INT TERM

geladen=$(du -sk "$root/var/cache/apt/archives" | cut -f1)
echo "Befehl in der frischen Wurzel: $((SECONDS - t)) s, Status $status"
echo "Pakete geladen: Grundsystem $((grundpakete / 1024)) MB, darin installiert" \
     "$(find "$root/var/cache/apt/archives" -name '*.deb' | wc -l) Pakete mit $((geladen / 1024)) MB"
exit "$status"

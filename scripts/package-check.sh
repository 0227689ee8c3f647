#!/usr/bin/env bash
# Builds the Debian package and checks it as Debian would: lintian, the
# desktop entry, the AppStream metainfo. As root it then installs the package
# with apt-get, runs both programs from PATH, checks their hardening, the man
# pages and the bash completion, and removes the package again.
# Usage: package-check.sh [PRESET]   (default: release)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
scripts/install-deps.sh test

fail() { echo "Paketprüfung: $*" >&2; exit 1; }

deb=$(scripts/package.sh "$preset" | tail -n 1)
[[ -f $deb ]] || fail "kein Paket gebaut"
version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg-deb -f "$deb" Architecture)
[[ $deb == "mindestnetto_${version}_${arch}.deb" ]] || fail "Paketname $deb passt nicht zu Version $version und Architektur $arch"
# Qt's own dialogs speak German only with its translations installed.
dpkg-deb -f "$deb" Depends | grep -qw qt6-translations-l10n || fail "Depends ohne qt6-translations-l10n"

work=$(mktemp -d)
installed_here=0
cleanup() {
    if [[ $installed_here -eq 1 ]]; then
        DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 \
            remove -y -qq --purge mindestnetto >/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# Debian's own checks, on exactly the files of the package. Lintian's
# warnings are shown (there are none today); its errors fail the check.
lintian --fail-on error "$deb" 2> >(grep -v 'running with root privileges' >&2) \
    || fail "lintian meldet Fehler"
dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/mindestnetto.desktop" \
    || fail "desktop-file-validate"
appstreamcli validate --no-net "$work"/root/usr/share/metainfo/*.metainfo.xml \
    || fail "appstreamcli validate"
# The metainfo, the desktop entry and the icon belong together.
appstreamcli validate-tree --no-net "$work/root" || fail "appstreamcli validate-tree"

if [[ $(id -u) -ne 0 ]]; then
    echo "Warnung: ohne root wird $deb nicht installiert; Start aus PATH, hardening-check und Entfernen übersprungen." >&2
    exit 0
fi
if [[ $arch != "$(dpkg --print-architecture)" ]]; then
    # A foreign package is not installed here; its programs' hardening is read
    # from the files.
    hardening-check --nocfprotection \
        "$work/root/usr/bin/mindestnetto" "$work/root/usr/bin/mindestnetto-cli" 2>/dev/null \
        || fail "hardening-check"
    echo "$deb ist für $arch gebaut: geprüft, aber auf dieser Maschine nicht installiert."
    exit 0
fi

# A mindestnetto that was installed before stays as it was: the check would
# replace it and then take it away.
if vorher=$(dpkg-query -W -f='${Status} ${Version}' mindestnetto 2>/dev/null) &&
        [[ $vorher == "install ok installed "* ]]; then
    echo "Warnung: mindestnetto ${vorher##* } ist schon installiert und bleibt es; Installation, Start aus PATH," \
         "Härtung und Entfernen von $deb werden übersprungen (in scripts/fresh-root.sh laufen sie)." >&2
    exit 0
fi
installed_here=1
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 \
    install -y -qq "./$deb" >/dev/null || fail "apt-get install ./$deb"

top=$PWD
cd "$work"
[[ $(command -v mindestnetto-cli) == /usr/bin/mindestnetto-cli ]] || fail "mindestnetto-cli nicht aus /usr/bin"
[[ $(command -v mindestnetto) == /usr/bin/mindestnetto ]] || fail "mindestnetto nicht aus /usr/bin"

# The installed CLI prints the table of the built one, byte for byte.
mindestnetto-cli --csv >installed.csv || fail "mindestnetto-cli --csv"
"$top/build/$preset/src/cli/mindestnetto-cli" --csv >built.csv
cmp -s installed.csv built.csv || fail "die installierte CLI gibt eine andere Tabelle aus"
grep -q '^2.002,49;2.000,00;917,44;939,47;1.078,70;698,35;675,96$' installed.csv \
    || fail "erste Zeile der Tabelle falsch: $(sed -n 2p installed.csv)"

out=$(QT_QPA_PLATFORM=offscreen mindestnetto --version) || fail "mindestnetto --version"
[[ $out == "mindestnetto $version – Mindestnettotabelle Altersteilzeit" ]] || fail "mindestnetto --version: $out"
# The window starts from the installed files and computes its table.
QT_QPA_PLATFORM=offscreen mindestnetto --screenshot fenster.png || fail "mindestnetto --screenshot"
[[ -s fenster.png ]] || fail "mindestnetto --screenshot schrieb kein Bild"

# Debian 12's start-up files carry no CET marks, so no program here has them.
hardening-check --nocfprotection /usr/bin/mindestnetto /usr/bin/mindestnetto-cli \
    || fail "hardening-check"

man -w mindestnetto mindestnetto-cli >/dev/null || fail "Handbuchseiten nicht gefunden"
bash -c 'source /usr/share/bash-completion/bash_completion
         _completion_loader mindestnetto-cli
         complete -p mindestnetto-cli' >/dev/null 2>&1 || fail "Bash-Vervollständigung nicht geladen"

DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 \
    remove -y -qq --purge mindestnetto >/dev/null || fail "apt-get remove mindestnetto"
installed_here=0
[[ ! -e /usr/bin/mindestnetto && ! -e /usr/bin/mindestnetto-cli ]] || fail "Programme nach dem Entfernen noch da"
echo "Paket $deb: lintian, Desktop-Eintrag, AppStream, Installation, Start aus PATH, Härtung und Entfernen in Ordnung."

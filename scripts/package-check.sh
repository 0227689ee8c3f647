#!/usr/bin/env bash
# Builds the two Debian packages and checks them as Debian would: lintian, the
# desktop entry, the AppStream metainfo, and that mindestnetto-cli depends on
# no Qt, CUPS or X11 library. As root it then installs mindestnetto-cli alone
# with apt-get and runs it from PATH, adds mindestnetto and runs the window,
# checks both programs' hardening, the man pages and the bash completion, and
# removes the packages again, the window first.
# Usage: package-check.sh [PRESET]   (default: release)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
scripts/install-deps.sh test

fail() { echo "Paketprüfung: $*" >&2; exit 1; }

cli_deb="" fenster_deb=""
while read -r deb; do
    case "$deb" in
        mindestnetto-cli_*.deb) cli_deb=$deb ;;
        mindestnetto_*.deb) fenster_deb=$deb ;;
    esac
done < <(scripts/package.sh "$preset")
[[ -f $cli_deb ]] || fail "kein Paket mindestnetto-cli gebaut"
[[ -f $fenster_deb ]] || fail "kein Paket mindestnetto gebaut"
version=$(dpkg-deb -f "$fenster_deb" Version)
arch=$(dpkg-deb -f "$fenster_deb" Architecture)
[[ $fenster_deb == "mindestnetto_${version}_${arch}.deb" ]] \
    || fail "Paketname $fenster_deb passt nicht zu Version $version und Architektur $arch"
[[ $cli_deb == "mindestnetto-cli_${version}_${arch}.deb" ]] \
    || fail "Paketname $cli_deb passt nicht zu Version $version und Architektur $arch des Fensters"
[[ $(dpkg-deb -f "$cli_deb" Version) == "$version" && $(dpkg-deb -f "$cli_deb" Architecture) == "$arch" ]] \
    || fail "$cli_deb: Version oder Architektur im Paket passt nicht zum Namen"

# The window needs the command line package of its own version; Qt's own
# dialogs speak German only with its translations installed.
fenster_depends=$(dpkg-deb -f "$fenster_deb" Depends)
grep -qF "mindestnetto-cli (= $version)" <<<"$fenster_depends" || fail "mindestnetto hängt nicht von mindestnetto-cli (= $version) ab: $fenster_depends"
grep -qw qt6-translations-l10n <<<"$fenster_depends" || fail "mindestnetto: Depends ohne qt6-translations-l10n"
# A server or batch job installs the CLI without a desktop's libraries.
cli_depends=$(dpkg-deb -f "$cli_deb" Depends)
if grep -Eio '(^|[ ,|])(libqt[^ ,]*|qt6[^ ,]*|libcups[^ ,]*|libx11[^ ,]*|libxcb[^ ,]*|libegl[^ ,]*|libgl[^ ,]*|libopengl[^ ,]*|libdbus[^ ,]*|fonts-[^ ,]*)' \
        <<<"$cli_depends"; then
    fail "mindestnetto-cli hängt von Qt-, CUPS-, X11- oder Schriftpaketen ab: $cli_depends"
fi

work=$(mktemp -d)
installed_here=0
cleanup() {
    if [[ $installed_here -eq 1 ]]; then
        DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 \
            remove -y -qq --purge mindestnetto mindestnetto-cli >/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# Debian's own checks, on exactly the files of the packages; an error or a
# warning of lintian fails the check.
lintian --fail-on error,warning "$cli_deb" "$fenster_deb" 2> >(grep -v 'running with root privileges' >&2) \
    || fail "lintian meldet Fehler oder Warnungen"
dpkg-deb -x "$cli_deb" "$work/cli"
dpkg-deb -x "$fenster_deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/mindestnetto.desktop" \
    || fail "desktop-file-validate"
appstreamcli validate --no-net "$work"/root/usr/share/metainfo/*.metainfo.xml \
    || fail "appstreamcli validate"
# The metainfo, the desktop entry and the icon belong together.
appstreamcli validate-tree --no-net "$work/root" || fail "appstreamcli validate-tree"

if [[ $(id -u) -ne 0 ]]; then
    echo "Warnung: ohne root werden $cli_deb und $fenster_deb nicht installiert; Start aus PATH, hardening-check und Entfernen übersprungen." >&2
    exit 0
fi
if [[ $arch != "$(dpkg --print-architecture)" ]]; then
    # Foreign packages are not installed here; their programs' hardening is
    # read from the files.
    hardening-check --nocfprotection \
        "$work/root/usr/bin/mindestnetto" "$work/cli/usr/bin/mindestnetto-cli" 2>/dev/null \
        || fail "hardening-check"
    echo "$cli_deb und $fenster_deb sind für $arch gebaut: geprüft, aber auf dieser Maschine nicht installiert."
    exit 0
fi

# A mindestnetto or mindestnetto-cli that was installed before stays as it
# was: the check would replace it and then take it away.
for paket in mindestnetto mindestnetto-cli; do
    if vorher=$(dpkg-query -W -f='${Status} ${Version}' "$paket" 2>/dev/null) &&
            [[ $vorher == "install ok installed "* ]]; then
        echo "Warnung: $paket ${vorher##* } ist schon installiert und bleibt es; Installation, Start aus PATH," \
             "Härtung und Entfernen von $cli_deb und $fenster_deb werden übersprungen (in scripts/fresh-root.sh laufen sie)." >&2
        exit 0
    fi
done
apt_get() {
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 "$@" >/dev/null
}
installed_here=1
top=$PWD
cd "$work"

# The command line package alone, as on a server.
apt_get install -y -qq "$top/$cli_deb" || fail "apt-get install ./$cli_deb"
[[ $(command -v mindestnetto-cli) == /usr/bin/mindestnetto-cli ]] || fail "mindestnetto-cli nicht aus /usr/bin"
[[ ! -e /usr/bin/mindestnetto ]] || fail "$cli_deb bringt das Fenster mit"
# The installed CLI prints the table of the built one, byte for byte.
mindestnetto-cli --csv >installed.csv || fail "mindestnetto-cli --csv"
"$top/build/$preset/src/cli/mindestnetto-cli" --csv >built.csv
cmp -s installed.csv built.csv || fail "die installierte CLI gibt eine andere Tabelle aus"
grep -q '^2.002,49;2.000,00;917,44;939,47;1.078,70;698,35;675,96$' installed.csv \
    || fail "erste Zeile der Tabelle falsch: $(sed -n 2p installed.csv)"
mindestnetto-cli --pdf tabelle.pdf 2>/dev/null && [[ -s tabelle.pdf ]] || fail "mindestnetto-cli --pdf"
man -w mindestnetto-cli >/dev/null || fail "Handbuchseite mindestnetto-cli nicht gefunden"
bash -c 'source /usr/share/bash-completion/bash_completion
         _completion_loader mindestnetto-cli
         complete -p mindestnetto-cli' >/dev/null 2>&1 || fail "Bash-Vervollständigung nicht geladen"

# Then the window.
apt_get install -y -qq "$top/$fenster_deb" || fail "apt-get install ./$fenster_deb"
[[ $(command -v mindestnetto) == /usr/bin/mindestnetto ]] || fail "mindestnetto nicht aus /usr/bin"
out=$(QT_QPA_PLATFORM=offscreen mindestnetto --version) || fail "mindestnetto --version"
[[ $out == "mindestnetto $version – Mindestnettotabelle Altersteilzeit" ]] || fail "mindestnetto --version: $out"
# The window starts from the installed files and computes its table.
QT_QPA_PLATFORM=offscreen mindestnetto --screenshot fenster.png || fail "mindestnetto --screenshot"
[[ -s fenster.png ]] || fail "mindestnetto --screenshot schrieb kein Bild"
man -w mindestnetto >/dev/null || fail "Handbuchseite mindestnetto nicht gefunden"

# Debian 12's start-up files carry no CET marks, so no program here has them.
hardening-check --nocfprotection /usr/bin/mindestnetto /usr/bin/mindestnetto-cli \
    || fail "hardening-check"

# Without the window the CLI stays; then it goes too.
apt_get remove -y -qq --purge mindestnetto || fail "apt-get remove mindestnetto"
[[ ! -e /usr/bin/mindestnetto ]] || fail "mindestnetto nach dem Entfernen noch da"
mindestnetto-cli --csv | cmp -s - built.csv || fail "mindestnetto-cli ohne das Fenster kaputt"
apt_get remove -y -qq --purge mindestnetto-cli || fail "apt-get remove mindestnetto-cli"
installed_here=0
[[ ! -e /usr/bin/mindestnetto-cli && ! -e /usr/share/doc/mindestnetto-cli ]] || fail "mindestnetto-cli nach dem Entfernen noch da"
echo "Pakete $cli_deb und $fenster_deb: lintian, Desktop-Eintrag, AppStream, Abhängigkeiten, Installation," \
     "Start aus PATH, Härtung und Entfernen in Ordnung."

#!/usr/bin/env bash
# Starts a private X server (Xvfb), session bus and accessibility bus, and runs
# SCRIPT (zugang.py unless named) against the window PROGRAM in them. Exit 77
# (skipped) when one of them is not installed (scripts/install-deps.sh test
# installs them).
# Usage: zugang.sh PROGRAM [SCRIPT]
set -uo pipefail
programm=$1
hier=$(dirname "$0")
skript=${2:-$hier/zugang.py}
launcher=""
for l in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [[ -x $l ]] && launcher=$l && break
done
# pyatspi is a module of Debian's own Python, not of one on PATH before it.
py=/usr/bin/python3
[[ -x $py ]] || py=python3
fehlt=()
command -v Xvfb >/dev/null || fehlt+=(xvfb)
command -v dbus-run-session >/dev/null && command -v dbus-send >/dev/null || fehlt+=(dbus)
[[ -n $launcher ]] || fehlt+=(at-spi2-core)
"$py" -c 'import pyatspi' 2>/dev/null || fehlt+=(python3-pyatspi)
if [[ ${#fehlt[@]} -gt 0 ]]; then
    echo "Übersprungen: es fehlen ${fehlt[*]} (scripts/install-deps.sh test)"
    exit 77
fi

arbeit=$(mktemp -d)
# The buses' sockets and dconf's files in a folder of this run: not in the
# user's, and not named by the display number alone, which a run before may
# have left behind.
mkdir -m 700 "$arbeit/laufzeit"
export XDG_RUNTIME_DIR="$arbeit/laufzeit"
xpid=""
aufraeumen() {
    [[ -n $xpid ]] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
    rm -rf "$arbeit"
}
trap aufraeumen EXIT

# A free display number, chosen by the server itself, written when it takes
# connections. -noreset: without it the server resets whenever its last client
# leaves, and the bus launcher, pyatspi and the registry each connect and leave
# at start; a client still connecting then (the window, the registry) is
# dropped: "could not connect to display", "Cannot open default display".
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$arbeit/anzeige" 2>"$arbeit/xvfb.log" &
xpid=$!
while [[ ! -s $arbeit/anzeige ]] && kill -0 "$xpid" 2>/dev/null; do sleep 0.1; done
[[ -s $arbeit/anzeige ]] || { echo "Xvfb startet nicht:"; cat "$arbeit/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n 1 "$arbeit/anzeige")"

# Everything on a session bus of its own, ended with the session. The bus
# launcher is started by the session bus on the first call for the
# accessibility bus's address, which answers once that bus runs: one launcher,
# ready before the test starts. (Started beside it, a call before it had its
# name would have the session bus start a second one.)
dbus-run-session -- bash -c '
    if ! adresse=$(dbus-send --session --print-reply=literal --reply-timeout=60000 --dest=org.a11y.Bus \
                   /org/a11y/bus org.a11y.Bus.GetAddress); then
        echo "Der Zugangsbus startet nicht."
        exit 1
    fi
    echo "Zugangsbus:$adresse"
    "$3" "$1" "$2"' zugang "$skript" "$programm" "$py"

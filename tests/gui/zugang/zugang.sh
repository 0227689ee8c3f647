#!/usr/bin/env bash
# Starts a private X server (Xvfb), session bus and accessibility bus, and runs
# zugang.py against the window PROGRAM in them. Exit 77 (skipped) when one of
# them is not installed (scripts/install-deps.sh test installs them).
# Usage: zugang.sh PROGRAM
set -uo pipefail
programm=$1
hier=$(dirname "$0")
launcher=""
for l in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [[ -x $l ]] && launcher=$l && break
done
# pyatspi is a module of Debian's own Python, not of one on PATH before it.
py=/usr/bin/python3
[[ -x $py ]] || py=python3
fehlt=()
command -v Xvfb >/dev/null || fehlt+=(xvfb)
command -v dbus-run-session >/dev/null || fehlt+=(dbus)
[[ -n $launcher ]] || fehlt+=(at-spi2-core)
"$py" -c 'import pyatspi' 2>/dev/null || fehlt+=(python3-pyatspi)
if [[ ${#fehlt[@]} -gt 0 ]]; then
    echo "Übersprungen: es fehlen ${fehlt[*]} (scripts/install-deps.sh test)"
    exit 77
fi

arbeit=$(mktemp -d)
xpid=""
aufraeumen() {
    [[ -n $xpid ]] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
    rm -rf "$arbeit"
}
trap aufraeumen EXIT

# A free display number, chosen by the server itself.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$arbeit/anzeige" 2>"$arbeit/xvfb.log" &
xpid=$!
for _ in $(seq 100); do [[ -s $arbeit/anzeige ]] && break; sleep 0.1; done
[[ -s $arbeit/anzeige ]] || { echo "Xvfb startet nicht:"; cat "$arbeit/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n 1 "$arbeit/anzeige")"

# Everything on a session bus of its own, ended with the session.
dbus-run-session -- bash -c '
    "$1" --launch-immediately &
    bus=$!
    "$4" "$2" "$3"
    rc=$?
    kill $bus 2>/dev/null
    exit $rc' zugang "$launcher" "$hier/zugang.py" "$programm" "$py"

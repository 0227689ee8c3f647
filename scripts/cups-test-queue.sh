#!/usr/bin/env bash
# The PDF queue that the print tests use, and the CUPS scheduler behind it.
# The queue writes each job as a PDF into $HOME/PDF. Needs root (lpadmin),
# cups, printer-driver-cups-pdf and poppler-utils.
#
#   cups-test-queue.sh            starts the scheduler if it is not running and adds the queue
#   cups-test-queue.sh entfernen  takes back what the first call did: removes a
#                                 queue it added, stops a scheduler it started
set -euo pipefail
cd "$(dirname "$0")/.."
queue="${MN_TEST_QUEUE:-MindestnettoPDF}"
# What the set-up did, so that the removal leaves the host as it was.
stand=build/cups-test-queue.stand

# Only the scheduler on this system's socket: one on the TCP port may be
# another system's (a root of scripts/fresh-root.sh shares the host's network).
export CUPS_SERVER=/run/cups/cups.sock
laeuft() { lpstat -r 2>/dev/null | grep -q "is running"; }
# A process that has not ended (an ended one waits as a zombie until reaped).
lebt() { local s; s=$(ps -o stat= -p "$1" 2>/dev/null) && [[ $s != Z* ]]; }

conf=$PWD/build/cupsd-test.conf

# Takes back what the set-up noted in $stand.
entfernen() {
    [[ -f $stand ]] || return 0
    if grep -qx queue "$stand"; then
        lpadmin -x "$queue" 2>/dev/null || true
    fi
    local pid
    for pid in $(sed -n 's/^cupsd //p' "$stand"); do
        # Only the scheduler started with our configuration: a number left
        # from a run long ago may belong to another process by now.
        tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -qF -- "-c $conf" || continue
        kill "$pid" 2>/dev/null || true
        while lebt "$pid"; do sleep 0.1; done
    done
    rm -f "$stand"
}

if [[ "${1:-}" == entfernen ]]; then
    entfernen
    exit 0
fi

mkdir -p build
# What a run that was broken off left behind goes first.
entfernen
: >"$stand"
if ! laeuft; then
    # The scheduler started here listens on the socket only, not on the TCP
    # port, which another system's scheduler may hold or find.
    { grep -Ev '^[[:space:]]*(Listen|Port)[[:space:]]' /etc/cups/cupsd.conf; echo "Listen $CUPS_SERVER"; } >"$conf"
    setsid /usr/sbin/cupsd -f -c "$conf" </dev/null >/dev/null 2>&1 &
    pid=$!
    echo "cupsd $pid" >>"$stand"
    # Ready once it answers on its socket; as long as it takes on a busy machine.
    until laeuft; do
        if ! lebt "$pid"; then
            echo "Der CUPS-Scheduler (cupsd -c $conf) ist beim Start beendet worden." >&2
            exit 1
        fi
        sleep 0.1
    done
fi
if ! lpstat -p "$queue" >/dev/null 2>&1; then
    lpadmin -p "$queue" -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null
    echo queue >>"$stand"
fi
# Through poppler's cairo renderer the fonts keep their Unicode map, so the
# PDF that cups-pdf writes can be read back with pdftotext.
lpadmin -p "$queue" -o pdftops-renderer-default=pdftocairo
cupsenable "$queue"
cupsaccept "$queue"
# Jobs that a broken-off run left in the queue go: the tests start with none.
cancel -a "$queue"

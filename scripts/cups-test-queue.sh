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

if [[ "${1:-}" == entfernen ]]; then
    [[ -f $stand ]] || exit 0
    if grep -qx queue "$stand"; then
        lpadmin -x "$queue" 2>/dev/null || true
    fi
    pid=$(sed -n 's/^cupsd //p' "$stand")
    if [[ -n $pid ]]; then
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
    fi
    rm -f "$stand"
    exit 0
fi

mkdir -p build
: >>"$stand"
if ! laeuft; then
    # The scheduler started here listens on the socket only, not on the TCP
    # port, which another system's scheduler may hold or find.
    conf=$PWD/build/cupsd-test.conf
    { grep -Ev '^[[:space:]]*(Listen|Port)[[:space:]]' /etc/cups/cupsd.conf; echo "Listen $CUPS_SERVER"; } >"$conf"
    setsid /usr/sbin/cupsd -f -c "$conf" </dev/null >/dev/null 2>&1 &
    echo "cupsd $!" >>"$stand"
    for _ in $(seq 50); do
        laeuft && break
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

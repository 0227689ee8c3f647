#!/usr/bin/env bash
# Starts the CUPS scheduler if it is not running and adds the PDF queue that
# the print tests use. The queue writes each job as a PDF into $HOME/PDF.
set -euo pipefail
queue="${MN_TEST_QUEUE:-MindestnettoPDF}"

if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    /usr/sbin/cupsd
    for _ in $(seq 50); do
        lpstat -r 2>/dev/null | grep -q "is running" && break
        sleep 0.1
    done
fi
if ! lpstat -p "$queue" >/dev/null 2>&1; then
    lpadmin -p "$queue" -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null
fi
cupsenable "$queue"
cupsaccept "$queue"

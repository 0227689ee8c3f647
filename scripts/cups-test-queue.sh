#!/usr/bin/env bash
# Starts the CUPS scheduler if it is not running and adds the PDF queue that
# the print tests use. The queue writes each job as a PDF into $HOME/PDF.
# Needs root (lpadmin), cups, printer-driver-cups-pdf and poppler-utils.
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
# Through poppler's cairo renderer the fonts keep their Unicode map, so the
# PDF that cups-pdf writes can be read back with pdftotext.
lpadmin -p "$queue" -o pdftops-renderer-default=pdftocairo
cupsenable "$queue"
cupsaccept "$queue"

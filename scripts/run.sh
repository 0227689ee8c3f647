#!/usr/bin/env bash
# Installs what is missing, builds, and starts Mindestnetto.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh release
bin=build/release/src
if [[ -x "$bin/app/mindestnetto" ]] && [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
    exec "$bin/app/mindestnetto" "$@"
fi
if [[ -x "$bin/app/mindestnetto" ]]; then
    echo "Keine Anzeige (DISPLAY) vorhanden: die Tabelle der Starteingaben folgt als Text."
fi
exec "$bin/cli/mindestnetto-cli" "$@"

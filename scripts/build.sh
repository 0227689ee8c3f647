#!/usr/bin/env bash
# Configures and builds one preset (default: release), quietly unless it fails.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! { cmake --preset "$preset" && cmake --build --preset "$preset"; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "Build ($preset) fehlgeschlagen." >&2
    exit 1
fi

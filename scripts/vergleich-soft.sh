#!/usr/bin/env bash
# Builds the CLI with the x87 (preset release) and with Extended in software
# (preset soft) and compares the full-range tables of all 60 combinations of
# both, byte for byte, through their digests in tests/golden. Options as for
# scripts/golden.sh pruefen (e.g. --nur '^2004\|' for a subset).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
for preset in release soft; do
    cmake --preset "$preset" >/dev/null
    cmake --build "build/$preset" --target mindestnetto-cli >/dev/null
done
echo "x87:"
scripts/golden.sh pruefen --cli build/release/src/cli/mindestnetto-cli "$@"
echo "Software:"
scripts/golden.sh pruefen --cli build/soft/src/cli/mindestnetto-cli "$@"

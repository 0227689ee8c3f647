#!/usr/bin/env bash
# Builds and runs the speed and memory benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
scripts/build.sh release
if [[ -x build/release/bench/mn_gui_bench ]]; then
    QT_QPA_PLATFORM=offscreen build/release/bench/mn_gui_bench
fi
exec build/release/bench/mn_bench "$@"

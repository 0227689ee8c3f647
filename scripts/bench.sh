#!/usr/bin/env bash
# Builds and runs the speed and memory benchmarks (MN_BENCH_PRESET=soft: on the
# software Extended).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
preset="${MN_BENCH_PRESET:-release}"
scripts/build.sh "$preset"
if [[ -x "build/$preset/bench/mn_gui_bench" ]]; then
    QT_QPA_PLATFORM=offscreen "build/$preset/bench/mn_gui_bench"
fi
if [[ -x "build/$preset/bench/mn_vorschau_bench" ]]; then
    QT_QPA_PLATFORM=offscreen "build/$preset/bench/mn_vorschau_bench"
fi
exec "build/$preset/bench/mn_bench" "$@"

#!/usr/bin/env bash
# Builds and runs the speed and memory benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
scripts/build.sh release
exec build/release/bench/mn_bench "$@"

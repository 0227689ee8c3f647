#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz": clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS (default 60), starting
# from its committed corpus under fuzz/corpus. Prints the number of inputs each
# ran. A finding stops with status 1; its input is kept under build/fuzz/funde/
# and belongs, once mended, into fuzz/corpus/<target>/ as a regression case.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "Aufruf: scripts/fuzz.sh [SEKUNDEN]" >&2; exit 64; }

scripts/install-deps.sh fuzz
scripts/build.sh fuzz

funde=build/fuzz/funde
mkdir -p "$funde"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
for ziel in numtext tabelle cli liste; do
    mkdir -p "$work/$ziel"
    log="$work/$ziel.log"
    extra=()
    # The CLI's messages would drown the fuzzer's own lines.
    [[ $ziel == cli ]] && extra=(-close_fd_mask=2)
    if ! "build/fuzz/fuzz/fuzz_$ziel" -max_total_time="$seconds" -print_final_stats=1 -timeout=25 \
            -rss_limit_mb=2048 -max_len=512 -artifact_prefix="$funde/$ziel-" "${extra[@]}" \
            "$work/$ziel" "fuzz/corpus/$ziel" >"$log" 2>&1; then
        status=1
        tail -n 60 "$log" >&2
        echo "fuzz_$ziel: Fund, Eingabe unter $funde/" >&2
    fi
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
    echo "fuzz_$ziel: ${runs:-0} Eingaben in $seconds s"
done
exit "$status"

#!/bin/bash
# The fuzz campaign behind `make fuzz`: each target in turn, niced, one at a time.
#
# usage: fuzz/run.sh BUILD_DIR RUNS TARGET...
# Each target starts from its corpus in fuzz/corpus/TARGET and what earlier campaigns found in
# BUILD_DIR/found/TARGET (kept out of the source tree: the corpus stays a few minimised files).
# A crash is written into fuzz/corpus/TARGET, where every `make test` replays it until it is fixed.
# FUZZ_SECONDS, when set, bounds each target's time as well.
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=$1
runs=$2
shift 2
status=0
for target in "$@"; do
    binary=$build/fuzz_$target
    corpus=$here/corpus/$target
    found=$build/found/$target
    mkdir -p "$corpus" "$found"
    options=(-runs="$runs" -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$corpus/" -rss_limit_mb=2048)
    [ -f "$here/$target.dict" ] && options+=(-dict="$here/$target.dict")
    [ -n "${FUZZ_SECONDS:-}" ] && options+=(-max_total_time="$FUZZ_SECONDS")
    echo "== fuzz_$target: up to $runs runs"
    if ! nice -n 19 "$binary" "${options[@]}" "$found" "$corpus" 2>&1 | tee "$build/fuzz_$target.log" |
        grep -E '^(#[0-9]+ +DONE|==[0-9]+==ERROR|SUMMARY|stat::number_of_executed_units|artifact_prefix|Test unit written)'; then
        :
    fi
    if grep -q -E 'Test unit written|==ERROR' "$build/fuzz_$target.log"; then
        echo "fuzz_$target found a crash: see $build/fuzz_$target.log and the crash file in $corpus"
        status=1
    fi
done
exit $status

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every fuzzer of a build tree for a set time and prints a table: target, executions,
# executions per second, corpus size and crashes. Each fuzzer starts from its seeds and what
# earlier runs found, and adds what it finds to the build tree's corpus. A crash, leak or hang
# leaves its input beside the corpus (crash-*, leak-*, timeout-*) and makes the script fail.
# Usage: scripts/fuzz.sh BUILD_DIR [SECONDS]   (SECONDS per target, default 180)
set -u
build=${1:?usage: scripts/fuzz.sh BUILD_DIR [SECONDS]}
seconds=${2:-180}
list=$build/fuzzers.tsv
if [ ! -f "$list" ]; then
    echo "no fuzzers in $build: clang++ is needed to build them" >&2
    exit 1
fi

logs=$build/fuzz-logs
mkdir -p "$logs"
rows=()
failed=0
while IFS=$'\t' read -r name fuzzer corpus seeds dict timeout; do
    case $name in '#'* | '') continue ;; esac
    artifacts=$(dirname "$corpus")
    before=$(ls "$artifacts" | grep -cE '^(crash|leak|timeout|oom)-')
    args=(-max_total_time="$seconds" -timeout="$timeout" -print_final_stats=1
          -artifact_prefix="$artifacts/")
    [ "$dict" != - ] && args+=(-dict="$dict")
    echo "fuzzing $name for ${seconds}s..." >&2
    "$fuzzer" "${args[@]}" "$corpus" "$seeds" >"$logs/$name.log" 2>&1
    status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$name.log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$logs/$name.log")
    # The last status line's corp: <units>/<bytes>.
    units=$(grep -o 'corp: [0-9]*' "$logs/$name.log" | tail -1 | cut -d' ' -f2)
    after=$(ls "$artifacts" | grep -cE '^(crash|leak|timeout|oom)-')
    crashes=$((after - before))
    if [ "$status" -ne 0 ]; then
        failed=1
        [ "$crashes" -eq 0 ] && crashes="exit $status"
        echo "$name: see $logs/$name.log and the inputs in $artifacts" >&2
    fi
    rows+=("$name|${runs:-0}|${rate:-0}|${units:-0}|$crashes")
done <"$list"

printf '\n%-16s %14s %10s %8s %8s\n' target executions exec/s corpus crashes
for row in "${rows[@]}"; do
    IFS='|' read -r name runs rate units crashes <<<"$row"
    printf '%-16s %14s %10s %8s %8s\n' "$name" "$runs" "$rate" "$units" "$crashes"
done
exit $failed

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times whole runs of `daylune-cli range` over the full domain (511,000 days) and prints the
# median of several runs.
set -euo pipefail
cli=${1:-./build/release/bin/daylune-cli}
runs=${RUNS:-7}
times=()
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$cli" range 1600-03-20 2999-12-31 >/dev/null
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000 )))
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
lines=$("$cli" range 1600-03-20 2999-12-31 | wc -l)
printf 'daylune-cli range 1600-03-20 2999-12-31: %d lines, median of %d runs %d.%03d s\n' \
    "$lines" "$runs" $((median / 1000000)) $(( (median / 1000) % 1000 ))

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The time a run's first call to prayer takes to sound: daylune_first_azan started RUNS times
# (default 15), each a process of its own, into a sound server of this script's own that plays
# into nothing. Prints each run and the medians of the open() and of open() to playing.
#
#     bench/first-azan.sh [BUILD/bin [--prepared]]        RUNS=15 to change the default
#
# --prepared: the player started ahead, as the tray program's alarms have it (FirstAzan.cpp).
set -u
bin=${1:-./build/release/bin}
shift $(($# > 0))
runs=${RUNS:-15}
. "$(dirname "$0")/../tests/x-desktop.sh"

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen
start_sound_server

for ((run = 1; run <= runs; run++)); do
    "$bin/daylune_first_azan" "$@" || exit 1
done | tee "$work/runs"
median() {
    sort -n | awk '{v[NR] = $1} END {m = int((NR + 1) / 2); printf "%.2f", NR % 2 ? v[m] : (v[m] + v[m + 1]) / 2}'
}
[ "$(wc -l < "$work/runs")" -eq "$runs" ] || exit 1
echo "median of $runs: open $(awk '{print $2}' "$work/runs" | median) ms," \
    "playing $(awk '{print $5}' "$work/runs" | median) ms"

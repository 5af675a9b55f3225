#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times whole runs of `daylune-cli times` printing a ten-year timetable (3660 days), with a time
# zone given and with the system's (time zone 0), and a single day for the cost of starting the
# program; prints the median of several runs of each.
set -euo pipefail
[ -n "${EPOCHREALTIME:-}" ] || { echo "cli-times.sh: needs bash 5" >&2; exit 1; }
cli=${1:-./build/release/bin/daylune-cli}
runs=${RUNS:-11}
for case in "3.5 3660" "0 3660" "3.5 1"; do
    read -r tz days <<<"$case"
    args=(times --date 2009-03-06 --lat 35.7 --lon 51.4 --tz "$tz" --days "$days")
    times=()
    for _ in $(seq "$runs"); do
        # The shell's own clock: running date(1) around the run would add two processes to it.
        start=${EPOCHREALTIME/[.,]/}
        "$cli" "${args[@]}" >/dev/null
        end=${EPOCHREALTIME/[.,]/}
        times+=($((end - start)))
    done
    median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
    lines=$("$cli" "${args[@]}" | wc -l)
    printf 'daylune-cli %s: %d lines, median of %d runs %d.%03d ms\n' \
        "${args[*]}" "$lines" "$runs" $((median / 1000)) $((median % 1000))
done

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times whole runs of daylune-cli printing to PDF: a month's prayer timetable (Dey 1405, a
# Jalali month, and Ramadan 1448, a lunar one), a month's calendar page, and a year at a glance
# with the plot of its prayer times; each from the program's start to its exit, the print part
# loaded, the shipped face registered and the file written. Prints the median of several runs
# of each.
set -euo pipefail
[ -n "${EPOCHREALTIME:-}" ] || { echo "cli-print.sh: needs bash 5" >&2; exit 1; }
cli=${1:-./build/release/bin/daylune-cli}
runs=${RUNS:-11}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Settings of the run's own: the default place (Tehran) and its method, the shipped packages.
export DAYLUNE_SETTINGS=$out/daylune.ini XDG_CONFIG_HOME=$out/config XDG_DATA_HOME=$out/data

cases=(
    "timetable --month 1405-10 --tz 3.5"
    "timetable --hijri-month 1448-09 --tz 3.5"
    "calendar --month 1405-10 --tz 3.5"
    "calendar --year 1405 --tz 3.5"
)
for case in "${cases[@]}"; do
    read -r -a args <<<"$case"
    times=()
    for _ in $(seq "$runs"); do
        # The shell's own clock: running date(1) around the run would add two processes to it.
        start=${EPOCHREALTIME/[.,]/}
        "$cli" "${args[@]}" --pdf "$out/page.pdf" >/dev/null
        end=${EPOCHREALTIME/[.,]/}
        times+=($((end - start)))
    done
    median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
    size=$(stat -c %s "$out/page.pdf")
    printf 'daylune-cli %s --pdf: %d bytes, median of %d runs %d.%03d ms\n' \
        "$case" "$size" "$runs" $((median / 1000)) $((median % 1000))
done

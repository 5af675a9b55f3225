#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the tray program on a desktop of its own (Xvfb, openbox, trayer, started and stopped
# here) against the floor, daylune_tray_floor: a Qt program with one tray icon and nothing else.
# The two are started in turn in the same run (median of several runs each), so that their ratio
# holds on a busy machine: the time from process start to the icon embedded in the tray, the
# resident memory once started, and the tray program's processor use over a minute of idling.
#
#     bench/tray-startup.sh [PATH/TO/daylune [PATH/TO/daylune_tray_floor]]
#     RUNS=7 IDLE_SECONDS=60 to change the defaults; the floor is looked for beside the program.
set -eu
program=${1:-./build/release/bin/daylune}
floor=${2:-$(dirname "$program")/daylune_tray_floor}
runs=${RUNS:-7}
idle=${IDLE_SECONDS:-60}
[ -x "$floor" ] || { echo "no floor program at $floor (the daylune_tray_floor target)" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A copy with default settings but no alarms, so no call to prayer plays during the minute.
cp "$program" "$work/daylune"
cp -r "$(dirname "$program")/Sound" "$work/Sound"
# Its faces, registered at start as an installed program's are.
cp -r "$(dirname "$program")/fonts" "$work/fonts"
cp "$floor" "$work/daylune_tray_floor"
printf '[PLAY AZAN]\nsobh=0\ndhohr=0\nasr=0\nmaghrib=0\nisha=0\n' > "$work/daylune.ini"

exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset > /dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
exec 3>&-
export DISPLAY=":$(cat "$work/display")"
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
openbox --sm-disable > /dev/null 2>&1 &
pids+=($!)
sleep 0.5
trayer --edge bottom --align right --SetDockType true --SetPartialStrut true \
    --widthtype request --height 24 --transparent false > /dev/null 2>&1 &
pids+=($!)
panel=""
for _ in $(seq 100); do
    panel=$(xwininfo -root -tree | awk '/"panel": \("panel" "trayer"\)/ {print $1; exit}')
    [ -n "$panel" ] && break
    sleep 0.05
done
[ -n "$panel" ] || { echo "trayer did not start" >&2; exit 1; }
# The icons' windows by their class: the program's file name and its application name.
declare -A class=([daylune]='("daylune" "Daylune")'
                  [daylune_tray_floor]='("daylune_tray_floor" "DayluneTrayFloor")')
shown=""
icon_shown() { [[ $(xwininfo -tree -id "$panel") == *"${class[$shown]}"* ]]; }
icon_gone() { ! icon_shown; }
wait_for() { for _ in $(seq 2000); do "$1" && return 0; done; return 1; }

# Milliseconds from start to the icon of $1 in the tray; the program is ended and its icon gone
# before it returns.
time_start() {
    shown=$1
    local start end pid
    start=$(date +%s%N)
    "$work/$1" &
    pid=$!
    wait_for icon_shown
    end=$(date +%s%N)
    kill -TERM "$pid"
    wait "$pid" || true
    wait_for icon_gone
    echo $(( (end - start) / 1000000 ))
}

# In turn, each first in every other run, so that neither has the warmer caches throughout.
declare -A times=()
for ((run = 0; run < runs; run++)); do
    order=(daylune daylune_tray_floor)
    ((run % 2)) && order=(daylune_tray_floor daylune)
    for p in "${order[@]}"; do times[$p]+="$(time_start "$p") "; done
done
median() { printf '%s\n' $1 | sort -n | sed -n "$(( (runs + 1) / 2 ))p"; }
program_ms=$(median "${times[daylune]}")
floor_ms=$(median "${times[daylune_tray_floor]}")
printf 'start to tray icon, daylune: median %d ms of %d runs (%s ms)\n' \
    "$program_ms" "$runs" "${times[daylune]% }"
printf 'start to tray icon, floor:   median %d ms of %d runs (%s ms)\n' \
    "$floor_ms" "$runs" "${times[daylune_tray_floor]% }"

start_and_wait() {
    shown=$1
    "$work/$1" &
    pids+=($!)
    wait_for icon_shown
}
start_and_wait daylune
pid=${pids[-1]}
start_and_wait daylune_tray_floor
floor_pid=${pids[-1]}
sleep 6 # past the splash
kb() { awk '/VmRSS/ {print $2}' "/proc/$1/status"; }
rss=$(kb "$pid")
floor_rss=$(kb "$floor_pid")
mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
printf 'resident memory after start, daylune: %s MB\n' "$(mb "$rss")"
printf 'resident memory after start, floor:   %s MB\n' "$(mb "$floor_rss")"
awk -v p="$program_ms" -v f="$floor_ms" -v d=$((rss - floor_rss)) \
    'BEGIN { printf "daylune against the floor: start %.2fx, memory %+.1f MB\n", p / f, d / 1024 }'
kill -TERM "$floor_pid"

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(ticks)
sleep "$idle"
after=$(ticks)
hz=$(getconf CLK_TCK)
awk -v t=$((after - before)) -v hz="$hz" -v s="$idle" \
    'BEGIN { printf "processor while idling %d s: %.3f %% of one core (%d ticks of 1/%d s)\n", s, 100 * t / hz / s, t, hz }'
kill -TERM "$pid"
wait "$pid" || true

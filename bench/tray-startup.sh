#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the tray program on a desktop of its own (Xvfb, openbox, trayer, started and stopped
# here): the time from process start to its icon embedded in the tray (median of several runs),
# its resident memory once started, and its processor use over a minute of idling.
#
#     bench/tray-startup.sh [PATH/TO/daylune]      RUNS=7 IDLE_SECONDS=60 to change the defaults
set -eu
program=${1:-./build/release/bin/daylune}
runs=${RUNS:-7}
idle=${IDLE_SECONDS:-60}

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
printf '[PLAY AZAN]\nsobh=0\ndhohr=0\nasr=0\nmaghrib=0\nisha=0\n' > "$work/daylune.ini"

exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp > /dev/null 2>&1 &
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
icon_shown() { [[ $(xwininfo -tree -id "$panel") == *'("daylune" "Daylune")'* ]]; }
icon_gone() { ! icon_shown; }
wait_for() { for _ in $(seq 2000); do "$1" && return 0; done; return 1; }

times=()
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$work/daylune" &
    pid=$!
    wait_for icon_shown
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000000 )))
    kill -TERM "$pid"
    wait "$pid" || true
    wait_for icon_gone
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
printf 'start to tray icon: median %d ms of %d runs (%s ms)\n' "$median" "$runs" "${times[*]}"

"$work/daylune" &
pid=$!
wait_for icon_shown
sleep 6 # past the splash
rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
printf 'resident memory after start: %d.%d MB\n' $((rss / 1024)) $(( (rss % 1024) * 10 / 1024 ))
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(ticks)
sleep "$idle"
after=$(ticks)
hz=$(getconf CLK_TCK)
awk -v t=$((after - before)) -v hz="$hz" -v s="$idle" \
    'BEGIN { printf "processor while idling %d s: %.3f %% of one core (%d ticks of 1/%d s)\n", s, 100 * t / hz / s, t, hz }'
kill -TERM "$pid"
wait "$pid" || true

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The long-run check: on a desktop of its own (Xvfb, openbox, xcompmgr, trayer and a sound server
# that plays into nothing, all started and stopped here) every path that a Daylune running for
# weeks repeats is repeated many times, with the clock where it is, and the resident memory
# (VmRSS) is printed after a warm-up and at the end of each, with the growth of the program's own
# part of it (anonymous memory and memory shared with the X server, without files' pages). Goal:
# no path grows by more than 100 KB over 500 repetitions.
#
#     bench/long-run.sh [BUILD/bin]        REPS=500 WARMUP=20 to change the defaults
#
# First the tray program itself, clicked as a user clicks it (xdotool): a click on the icon
# (the balloon), and a double click (the month view, over the balloon of its first click)
# followed by a click on another program's window (the month view fades and hides). Then
# daylune_longrun, the same windows driven from inside: the month view from the menu, the day
# details, the options, the place search (the shipped list, and a service on this machine), the
# toast and the call to prayer at an alarm, and the refresh at midnight.
set -u
bin=${1:-./build/release/bin}
reps=${REPS:-500}
warmup=${WARMUP:-20}
export REPS=$reps WARMUP=$warmup

. "$(dirname "$0")/../tests/x-desktop.sh"
# Quiet settings of the run's own: no alarm sounds by the clock while the paths repeat.
export DAYLUNE_SETTINGS=$work/daylune.ini
quiet_settings "$DAYLUNE_SETTINGS"

start_x_server
start_window_manager
start_compositor
start_tray_host
start_sound_server
sleep 0.5

# The window manager makes and drops a frame for every showing of the month view: a window that
# goes while xwininfo walks the tree is no error here.
view_state() {
    local id
    id=$(xwininfo -root -tree 2> /dev/null | grep '("daylune" "Daylune")' |
        awk '/ 229x280\+/ {print $1; exit}')
    [ -n "$id" ] && xwininfo -id "$id" 2> /dev/null | awk '/Map State/ {print $3}'
}
view_shown() { [ "$(view_state)" = IsViewable ]; }
view_hidden() { [ "$(view_state)" != IsViewable ]; }
icon_id() {
    local panel
    panel=$(xwininfo -root -tree | awk '/"panel": \("panel" "trayer"\)/ {print $1; exit}')
    [ -n "$panel" ] && xwininfo -tree -id "$panel" | awk '/\("daylune" "Daylune"\)/ {print $1; exit}'
}
has_icon() { [ -n "$(icon_id)" ]; }

"$bin/daylune" > "$work/daylune.log" 2>&1 &
daylune=$!
pids+=($daylune)
until_ok 20 has_icon || { echo "no icon in the tray" >&2; cat "$work/daylune.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$(icon_id)")"
icon_x=$((X + WIDTH / 2))
icon_y=$((Y + HEIGHT / 2))
sleep 6 # past the splash

# Another program, whose window a click gives the focus to.
xmessage -geometry 200x50+10+10 "another program" > /dev/null 2>&1 &
pids+=($!)
sleep 0.5

# Clicks further apart than the double-click time (400 ms), each one a single click.
balloon() {
    xdotool mousemove $icon_x $icon_y click 1
    sleep 0.5
}
month_view() {
    xdotool mousemove $icon_x $icon_y click --repeat 2 --delay 80 1
    until_ok 5 view_shown || echo "the month view did not show" >&2
    xdotool mousemove 60 30 click 1
    until_ok 5 view_hidden || echo "the month view stayed" >&2
}

rss() { awk '/VmRSS/ {print $2}' "/proc/$daylune/status"; }
# The program's own resident memory: anonymous and shared with the X server, without the pages of
# files (libraries' code, fonts) that the kernel maps as code first runs (see LongRun.cpp).
own() { awk '/RssAnon|RssShmem/ {kb += $2} END {print kb}' "/proc/$daylune/status"; }
# measure FUNCTION DESCRIPTION: the table's row for the path that FUNCTION runs once.
measure() {
    local i before after own_before own_after
    for ((i = 0; i < warmup; i++)); do "$1"; done
    sleep 2 # the last balloon goes by itself
    before=$(rss)
    own_before=$(own)
    for ((i = 0; i < reps; i++)); do "$1"; done
    sleep 2
    after=$(rss)
    own_after=$(own)
    printf '| %s: %s | %d | %d KB | %d KB | %+d KB | %+d KB |\n' "$1" "$2" "$reps" "$before" \
        "$after" $((after - before)) $((own_after - own_before))
}

echo "The tray program, clicked:"
echo
printf '| path | repetitions | resident after %d warm-up | at the end | growth | %s |\n' "$warmup" \
    "growth of its own memory"
echo '|---|---|---|---|---|---|'
measure balloon "a click on the tray icon"
measure month_view "a double click on the icon, then a click on another program"
kill -TERM $daylune
wait $daylune
until_ok 5 bash -c '! xwininfo -root -tree | grep -q "(\"daylune\" \"Daylune\")"'

echo
echo "The same windows, driven from inside (daylune_longrun):"
echo
"$bin/daylune_longrun" 2> "$work/longrun.log" || { cat "$work/longrun.log"; exit 1; }

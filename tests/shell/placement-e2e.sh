#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The month view beside the panel, start after start: the program and the panel come up
# together, as on a desktop that is still starting, and a double click on the icon shows the
# month view, which must stand above the panel and never cover it. Repeated, since the panel's
# strut can reach the window manager at any moment of the program's start.
#
#     placement-e2e.sh PATH/TO/daylune ARTIFACT_DIR [STARTS]
set -u
program=$1
artifacts=$2
starts=${3:-8}
. "$(dirname "$0")/../x-desktop.sh"
export DAYLUNE_SETTINGS=$work/daylune.ini XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
copy_program "$program" Sound
quiet_settings "$work/daylune.ini"
mkdir -p "$artifacts"

start_x_server
start_window_manager
start_compositor
sleep 0.5

panel() { xwininfo -root -tree | awk '/"panel": \("panel" "trayer"\)/ {print $1; exit}'; }
icon() { xwininfo -tree -id "$(panel)" 2>/dev/null | awk '/\("daylune" "Daylune"\)/ {print $1; exit}'; }
month_view() { xwininfo -root -tree | grep '("daylune" "Daylune")' | awk '/ 229x280\+/ {print $1; exit}'; }
viewable() { local id; id=$($1); [ -n "$id" ] && [ "$(map_state_of "$id")" = IsViewable ]; }
top_of() { xwininfo -id "$1" | awk '/Absolute upper-left Y/ {print $4}'; }
height_of() { xwininfo -id "$1" | awk '/Height:/ {print $2}'; }
gone() { ! kill -0 "$1" 2>/dev/null; }

for start in $(seq "$starts"); do
    # The program, and the panel a moment after it: a different moment of the program's start
    # each time, from its first instant to its first window.
    "$work/daylune" > "$work/daylune.log" 2>&1 &
    daylune=$!
    pids+=($daylune)
    sleep "0.$(printf '%02d' $(((start * 37) % 100)))"
    start_tray_host
    trayer=${pids[-1]}
    until_ok 10 one_icon || { fail "start $start: no icon in the tray"; break; }
    eval "$(xdotool getwindowgeometry --shell "$(icon)")"
    # Away first: a --sync move to where the pointer already is waits for a motion that never comes.
    xdotool mousemove --sync 0 0
    xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click --repeat 2 --delay 60 1
    # A double click the busy machine delivered as two single ones is given again, once: what is
    # checked here is where the month view stands.
    if ! until_ok 3 viewable month_view; then
        echo "start $start: the double click showed no month view; once more"
        xdotool key Escape click --repeat 2 --delay 60 1
    fi
    if until_ok 5 viewable month_view; then
        view=$(month_view)
        bottom=$(($(top_of "$view") + $(height_of "$view")))
        panel_top=$(top_of "$(panel)")
        if [ "$bottom" -gt "$panel_top" ] || [ "$bottom" -lt $((panel_top - 16)) ]; then
            fail "start $start: the month view ends at y = $bottom, the panel begins at $panel_top"
            import -window root "$artifacts/placement-start-$start.png"
        fi
    else
        fail "start $start: a double click on the icon showed no month view"
    fi
    kill -TERM "$daylune" "$trayer"
    until_ok 5 gone "$daylune" || fail "start $start: the program did not end"
    until_ok 5 gone "$trayer"
    wait "$daylune" "$trayer" 2> /dev/null
    until_ok 5 bash -c '! xwininfo -root -tree | grep -q "\"panel\": (\"panel\" \"trayer\")"'
done

if [ $failures -gt 0 ]; then
    echo "--- daylune.log"; cat "$work/daylune.log"
    echo "$failures failure(s) in $starts starts"
    exit 1
fi
echo "placement end to end: the month view stood above the panel in $starts of $starts starts"

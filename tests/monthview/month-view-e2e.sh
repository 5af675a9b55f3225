#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The month view on a desktop of its own (Xvfb, openbox, xcompmgr, trayer along the bottom
# edge, all started and stopped here): a double click on the tray icon shows it half transparent
# beside the panel's clock end, the pointer over it makes it opaque and leaving fades it back,
# and a click on another program's window (the program loses the focus) fades and hides it. The
# opacity is read as the window system is told it and seen in screenshots, as the compositor
# shows it. Saves a screenshot.
#
#     month-view-e2e.sh PATH/TO/daylune ARTIFACT_DIR
set -u
program=$1
artifacts=$2
. "$(dirname "$0")/../x-desktop.sh"
# The settings beside the copy below, and user folders of the test's own.
export DAYLUNE_SETTINGS=$work/daylune.ini XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data

# A copy with every alarm off, so the run does not depend on the clock.
copy_program "$program" Sound
quiet_settings "$work/daylune.ini"

start_x_server

start_window_manager
start_compositor
start_tray_host
sleep 0.5

# The month view is the program's one window of 229 x 280 pixels.
view_line() { xwininfo -root -tree | grep '("daylune" "Daylune")' | grep -m1 ' 229x280+'; }
view_id() { view_line | awk '{print $1}'; }
view_state() {
    local id; id=$(view_id)
    [ -n "$id" ] && xwininfo -id "$id" | awk '/Map State/ {print $3}'
}
view_shown() { [ "$(view_state)" = IsViewable ]; }
view_hidden() { [ "$(view_state)" = IsUnMapped ]; }
icon_id() {
    local panel
    panel=$(xwininfo -root -tree | awk '/"panel": \("panel" "trayer"\)/ {print $1; exit}')
    [ -n "$panel" ] && xwininfo -tree -id "$panel" | awk '/\("daylune" "Daylune"\)/ {print $1; exit}'
}
has_icon() { [ -n "$(icon_id)" ]; }

"$work/daylune" > "$work/daylune.log" 2>&1 &
daylune=$!
pids+=($daylune)
until_ok 10 has_icon || fail "no icon in the tray"
import -window root "$work/desktop.png" || fail "no screenshot of the desktop"

# Clicks on the icon's middle.
icon=$(icon_id)
eval "$(xdotool getwindowgeometry --shell "$icon")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click --repeat 2 --delay 80 1
until_ok 5 view_shown || fail "a double click on the icon did not show the month view"

# Beside the panel's clock end: at the right edge of the screen, just above the 24-pixel panel.
id=$(view_id)
[ -n "$id" ] || { fail "no month view"; cat "$work/daylune.log"; exit 1; }
geometry=$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x "," y}')
[ "$geometry" = "795,464" ] || fail "the month view stands at $geometry, not 795,464"
spy=$work/opacity
spy_opacity "$id" "$spy" &
pids+=($!)
opacity_is() { [ "$(opacity_of "$id")" -eq "$1" ]; }
# told_after TIME OPACITY: when the window system was first told OPACITY after TIME.
told_after() { awk -v a="$1" -v o="$2" '$1 > a && $2 == o {print $1; exit}' "$spy"; }

# Half transparent while the pointer is elsewhere.
until_ok 2 opacity_is 150 || fail "the month view shows at opacity $(opacity_of "$id")/255, not 150"
mkdir -p "$artifacts"
import -window root "$artifacts/month-view-e2e.png" || fail "no screenshot"

# The pointer over the month's name: opaque at once.
xdotool mousemove $((795 + 115)) $((464 + 40))
until_ok 2 opacity_is 255 || fail "under the pointer the opacity is $(opacity_of "$id")/255"
import -window root "$work/opaque.png" || fail "no screenshot of the opaque month view"

# On the screen the half transparent view is the opaque one laid over the desktop at 150/255.
# Its upper part: the tray's balloon of the double click's first click may still stand over
# the lower part, opaque in both pictures.
upper=229x150+795+464
desktop=$(region_mean "$work/desktop.png" $upper)
half=$(region_mean "$artifacts/month-view-e2e.png" $upper)
whole=$(region_mean "$work/opaque.png" $upper)
echo "mean colour of the month view's upper part: desktop $desktop, shown $half, opaque $whole"
awk -v d="$desktop" -v h="$half" -v w="$whole" 'BEGIN {
    a = 150 / 255; e = h - (a * w + (1 - a) * d); exit !(e < 0.02 && e > -0.02 && w - d > 0.1)}' ||
    fail "the screen does not show the month view half transparent"

# The pointer leaves: back to half transparent in about 0.8 s, step by step.
left=$EPOCHREALTIME
xdotool mousemove 400 300
if until_ok 3 opacity_is 150; then
    took=$(awk -v a="$left" -v b="$(told_after "$left" 150)" 'BEGIN {printf "%.3f", b - a}')
    echo "after the pointer left the month view was half transparent again in $took s"
    awk -v t="$took" 'BEGIN {exit !(t > 0.3 && t < 2)}' ||
        fail "fading back to half transparent took $took s, not about 0.8"
    steps=$(awk -v a="$left" '$1 > a && $2 > 150 && $2 < 255 && !seen[$2]++ {n++}
        END {print n + 0}' "$spy")
    [ "$steps" -ge 5 ] || fail "the month view went back to half transparent in $steps steps"
else
    fail "3 s after the pointer left the opacity is $(opacity_of "$id")/255, not 150"
fi

# Another program takes the focus: the view fades and is hidden.
xmessage -geometry 200x50+10+10 "another program" > /dev/null 2>&1 &
pids+=($!)
sleep 0.5
xdotool mousemove 60 30 click 1
until_ok 5 view_hidden || fail "the month view stayed after the focus went to another program"
# It faded down in steps of 3 until below 50 before it was hidden.
opacity_is 48 || fail "the month view was hidden at opacity $(opacity_of "$id")/255, not 48"

kill -TERM "$daylune"
wait "$daylune"
rc=$?
[ $rc -eq 0 ] || fail "SIGTERM ended the program with status $rc"

if [ $failures -gt 0 ]; then
    echo "--- opacity (time, opacity)"; cat "$spy"
    echo "--- daylune.log"; cat "$work/daylune.log"
    echo "$failures failure(s)"
    exit 1
fi
echo "month view end to end: all checks passed"

#!/usr/bin/env bash
# The month view on a desktop of its own (Xvfb, openbox, trayer along the bottom edge, all
# started and stopped here): a double click on the tray icon shows it beside the panel's clock
# end, and a click on another program's window (the program loses the focus) hides it. Saves
# a screenshot.
#
#     month-view-e2e.sh PATH/TO/daylune ARTIFACT_DIR
set -u
program=$1
artifacts=$2
. "$(dirname "$0")/../x-desktop.sh"
# The settings beside the copy below, and user folders of the test's own.
export DAYLUNE_SETTINGS=$work/daylune.ini XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data

# A copy with every alarm off, so the run does not depend on the clock.
cp "$program" "$work/daylune"
cp -r "$(dirname "$program")/Sound" "$work/Sound"
printf '[PLAY AZAN]\nsobh=0\ndhohr=0\nasr=0\nmaghrib=0\nisha=0\n' > "$work/daylune.ini"

start_x_server

start_window_manager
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

# Clicks on the icon's middle.
icon=$(icon_id)
eval "$(xdotool getwindowgeometry --shell "$icon")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click --repeat 2 --delay 80 1
until_ok 5 view_shown || fail "a double click on the icon did not show the month view"

# Beside the panel's clock end: at the right edge of the screen, just above the 24-pixel panel.
id=$(view_id)
if [ -n "$id" ]; then
    geometry=$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x "," y}')
    [ "$geometry" = "795,464" ] || fail "the month view stands at $geometry, not 795,464"
fi
mkdir -p "$artifacts"
import -window root "$artifacts/month-view-e2e.png" || fail "no screenshot"

# Another program takes the focus: the view fades and is hidden.
xmessage -geometry 200x50+10+10 "another program" > /dev/null 2>&1 &
pids+=($!)
sleep 0.5
xdotool mousemove 60 30 click 1
until_ok 5 view_hidden || fail "the month view stayed after the focus went to another program"

kill -TERM "$daylune"
wait "$daylune"
rc=$?
[ $rc -eq 0 ] || fail "SIGTERM ended the program with status $rc"

if [ $failures -gt 0 ]; then
    echo "--- daylune.log"; cat "$work/daylune.log"
    echo "$failures failure(s)"
    exit 1
fi
echo "month view end to end: all checks passed"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the tray program on a desktop of its own: an X server (Xvfb), a window manager (openbox),
# a compositor (xcompmgr) and a tray host (trayer), all started and stopped here. Checks that
# the icon lands in a tray that comes up after the program, that the splash goes after about
# five seconds, that the sound libraries are not loaded at start, that a second start leaves one
# icon, and that SIGTERM ends the program cleanly. Saves a screenshot.
#
#     tray-e2e.sh PATH/TO/daylune ARTIFACT_DIR
set -u
program=$1
artifacts=$2
. "$(dirname "$0")/../x-desktop.sh"
# The settings beside the copy below, and user folders of the test's own.
export DAYLUNE_SETTINGS=$work/daylune.ini XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data

# The program reads its settings and sounds beside itself: a copy of its own, with every alarm
# off, so the run does not depend on the clock.
copy_program "$program" Sound
quiet_settings "$work/daylune.ini"

start_x_server

start_window_manager
start_compositor
sleep 0.5

splash_id() { xwininfo -root -tree | awk '/"Daylune": \("daylune" "Daylune"\)  238x121/ {print $1; exit}'; }
splash_state() {
    local id; id=$(splash_id)
    [ -n "$id" ] && xwininfo -id "$id" | awk '/Map State/ {print $3}'
}
splash_shown() { [ "$(splash_state)" = IsViewable ]; }
splash_hidden() { [ "$(splash_state)" = IsUnMapped ]; }

# The program first, the tray after it: a desktop still starting up.
"$work/daylune" > "$work/daylune.log" 2>&1 &
daylune=$!
pids+=($daylune)
started=$SECONDS
until_ok 10 splash_shown || fail "the splash did not show"
start_tray_host
until_ok 10 one_icon || fail "no icon in the tray that came late (found $(icons_in_tray))"

mkdir -p "$artifacts"
import -window root "$artifacts/tray-e2e.png" || fail "no screenshot"

until_ok 10 splash_hidden || fail "the splash is still there"
hidden_after=$((SECONDS - started))
[ $hidden_after -ge 4 ] || fail "the splash went after ${hidden_after} s, before five"
# The call to prayer's player runs at a call to prayer, never at start (every alarm is off here),
# and the sound libraries below it are never the tray program's.
pgrep -P "$daylune" -x daylune-player > /dev/null && fail "the call to prayer's player runs at start"
for library in libQt6Multimedia libpulse; do
    grep -q "$library" "/proc/$daylune/maps" && fail "$library is loaded at start"
done

# A second start hands over and exits; the tray still holds one icon.
timeout 10 "$work/daylune" > "$work/second.log" 2>&1
rc=$?
[ $rc -eq 0 ] || fail "the second start exited with $rc"
sleep 0.5
one_icon || fail "after a second start the tray holds $(icons_in_tray) icons"
kill -0 "$daylune" 2>/dev/null || fail "the first program died at the second start"

kill -TERM "$daylune"
timeout 10 tail --pid="$daylune" -f /dev/null || fail "still running 10 s after SIGTERM"
wait "$daylune"
rc=$?
[ $rc -eq 0 ] || fail "SIGTERM ended the program with status $rc"
until_ok 5 bash -c "[ \"\$(xwininfo -root -tree | grep -c '(\"daylune\" \"Daylune\")')\" -eq 0 ]" \
    || fail "windows left behind after the end"

if [ $failures -gt 0 ]; then
    echo "--- daylune.log"; cat "$work/daylune.log"
    echo "--- second.log"; cat "$work/second.log"
    echo "$failures failure(s)"
    exit 1
fi
echo "tray end to end: all checks passed"

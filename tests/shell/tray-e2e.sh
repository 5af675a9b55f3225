#!/usr/bin/env bash
# Runs the tray program on a desktop of its own: an X server (Xvfb), a window manager (openbox)
# and a tray host (trayer), all started and stopped here. Checks that the icon lands in a tray
# that comes up after the program, that the splash goes after about five seconds, that a second
# start leaves one icon, and that SIGTERM ends the program cleanly. Saves a screenshot.
#
#     tray-e2e.sh PATH/TO/daylune ARTIFACT_DIR
set -u
program=$1
artifacts=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d)
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The program reads its settings and sounds beside itself: a copy of its own, with every alarm
# off, so the run does not depend on the clock.
cp "$program" "$work/daylune"
cp -r "$(dirname "$program")/Sound" "$work/Sound"
cat > "$work/daylune.ini" <<'INI'
[PLAY AZAN]
sobh=0
dhohr=0
asr=0
maghrib=0
isha=0
[PROGRAM]
try display=J
INI

# A display number nobody uses, chosen by the server itself.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
exec 3>&-
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(cat "$work/display")"
# Only this display: no session bus that would lead the icon to the user's own panel.
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export LSAN_OPTIONS="suppressions=$(dirname "$0")/../lsan-third-party.supp"

openbox --sm-disable > "$work/openbox.log" 2>&1 &
pids+=($!)
sleep 0.5

# until SECONDS COMMAND...: true once COMMAND succeeds within SECONDS.
until_ok() {
    local limit=$1; shift
    local end=$((SECONDS + limit))
    while [ $SECONDS -lt $end ]; do "$@" && return 0; sleep 0.1; done
    return 1
}
tray_panel() { xwininfo -root -tree | awk '/"panel": \("panel" "trayer"\)/ {print $1; exit}'; }
icons_in_tray() {
    local panel; panel=$(tray_panel)
    [ -n "$panel" ] || { echo 0; return; }
    xwininfo -tree -id "$panel" | grep -c '("daylune" "Daylune")'
}
one_icon() { [ "$(icons_in_tray)" -eq 1 ]; }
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
trayer --edge bottom --align right --SetDockType true --SetPartialStrut true \
    --widthtype request --height 24 --transparent false > "$work/trayer.log" 2>&1 &
pids+=($!)
until_ok 10 one_icon || fail "no icon in the tray that came late (found $(icons_in_tray))"

mkdir -p "$artifacts"
import -window root "$artifacts/tray-e2e.png" || fail "no screenshot"

until_ok 10 splash_hidden || fail "the splash is still there"
hidden_after=$((SECONDS - started))
[ $hidden_after -ge 4 ] || fail "the splash went after ${hidden_after} s, before five"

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

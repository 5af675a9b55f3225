#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The tray program on a desktop with no tray (an X server, openbox and a compositor, nothing
# that hosts tray icons), as plain GNOME is. Checks that a window of its own stands in for the
# icon within a few seconds, with a taskbar entry, today's day drawn in it and a message saying
# once why; that its click shows the month view and its right click the tray's menu; that a
# second start brings the month view forward; and that a tray coming later takes over from the
# window; and that SIGTERM ends it with the stand-in shown as with the icon. Saves screenshots.
#
#     no-tray-e2e.sh PATH/TO/daylune ARTIFACT_DIR
set -u
program=$1
artifacts=$2
. "$(dirname "$0")/../x-desktop.sh"
export DAYLUNE_SETTINGS=$work/daylune.ini XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
# No D-Bus session either: no tray can come from there.
unset DBUS_SESSION_BUS_ADDRESS

copy_program "$program" Sound
quiet_settings "$work/daylune.ini"
mkdir -p "$artifacts"

# A Wayland desktop without XWayland (and Debian's Qt without its Wayland platform): the program
# says why it cannot start, rather than Qt's abort.
if ! ls /usr/lib/*/qt6/plugins/platforms/libqwayland* > /dev/null 2>&1; then
    env -u DISPLAY WAYLAND_DISPLAY=wayland-daylune-test timeout 10 "$work/daylune" \
        > "$work/wayland.log" 2>&1
    rc=$?
    [ $rc -eq 1 ] || fail "on Wayland alone the program ended with $rc"
    grep -q 'XWayland' "$work/wayland.log" || fail "on Wayland alone: $(cat "$work/wayland.log")"
fi

# No display at all (over SSH, a machine without a desktop) or one that cannot be reached: a
# sentence in Persian and English, status 1, and none of Qt's abort and its advice to reinstall.
for display in "" ":987"; do
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" timeout 10 "$work/daylune" \
        > "$work/no-display.log" 2>&1
    rc=$?
    [ $rc -eq 1 ] || fail "with DISPLAY='$display' and no server the program ended with $rc"
    grep -q 'نمایشگر میز کاری پیدا نشد' "$work/no-display.log" &&
        grep -q 'Daylune is a tray program' "$work/no-display.log" &&
        ! grep -qi -e 'reinstall' -e 'qt.qpa' "$work/no-display.log" ||
        fail "with DISPLAY='$display' and no server: $(cat "$work/no-display.log")"
done

start_x_server
start_window_manager
start_compositor
sleep 0.5

daylune_windows() { xwininfo -root -tree | grep '("daylune" "Daylune")'; }
# The stand-in is the program's one window of 76 x 76; the month view its one of 229 x 280.
stand_in() { daylune_windows | awk '/ 76x76\+/ {print $1; exit}'; }
month_view() { daylune_windows | awk '/ 229x280\+/ {print $1; exit}'; }
viewable() { local id; id=$($1); [ -n "$id" ] && [ "$(map_state_of "$id")" = IsViewable ]; }
gone() { ! viewable "$1"; }
# The mapped windows named Daylune that are neither the splash nor the stand-in: the message.
message_window() {
    xwininfo -root -tree | grep '"Daylune": ("daylune" "Daylune")' |
        grep -v -e ' 238x121+' -e ' 76x76+' -e ' 229x280+' | awk '{print $1}' |
        while read -r id; do [ "$(map_state_of "$id")" = IsViewable ] && { echo "$id"; break; }; done
}
message_shown() { [ -n "$(message_window)" ]; }

"$work/daylune" > "$work/daylune.log" 2>&1 &
daylune=$!
pids+=($daylune)
started=$SECONDS
until_ok 10 viewable stand_in || fail "no window stood in for the tray icon"
waited=$((SECONDS - started))
[ $waited -le 6 ] || fail "the stand-in came after ${waited} s"
id=$(stand_in)

# An ordinary window the taskbar lists: in the window manager's client list, not skipped.
xprop -root _NET_CLIENT_LIST | grep -qi "$(printf '0x%x' "$id")" ||
    fail "the stand-in is not in the window manager's client list"
state=$(xprop -id "$id" _NET_WM_STATE 2>/dev/null)
[[ $state != *SKIP_TASKBAR* ]] || fail "the stand-in skips the taskbar: $state"
type=$(xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null)
[[ $type == *NORMAL* ]] || fail "the stand-in is not a normal window: $type"

until_ok 5 message_shown || fail "nothing said why there is no icon"
import -window root "$artifacts/no-tray.png" || fail "no screenshot"
# Today's day in the window: dark ink on the light face, as the icon is drawn.
import -window "$id" "$work/stand-in.png"
ink=$(convert "$work/stand-in.png" -colorspace gray -threshold 50% -negate -format '%[fx:mean]' info:)
awk -v i="$ink" 'BEGIN {exit !(i > 0.02 && i < 0.5)}' || fail "the stand-in shows no day (ink $ink)"
xdotool windowactivate --sync "$(message_window)" key Return 2> /dev/null
until_ok 5 bash -c "[ -z \"\$($(declare -f message_window map_state_of); message_window)\" ]" ||
    fail "the message did not close"

# A click: the month view. On the stand-in as the user finds it after the message: with the
# focus back, so that no click of the window manager's own focusing can race the test's.
xdotool windowactivate --sync "$id" 2> /dev/null
eval "$(xdotool getwindowgeometry --shell "$id")"
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
xdotool click 1
until_ok 5 viewable month_view || { fail "a click on the stand-in showed no month view"; cat "$work/daylune.log"; }
import -window root "$artifacts/no-tray-month-view.png"
xdotool key Escape
until_ok 5 gone month_view || fail "the month view did not go on Escape"

# A right click: the tray's menu, a window of its own of the program's.
before=$(daylune_windows | wc -l)
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
menu_up() { [ "$(daylune_windows | wc -l)" -gt "$before" ] ||
    xwininfo -root -tree | grep '("daylune" "Daylune")' | grep -v -e ' 76x76+' -e ' 238x121+' |
        awk '{print $1}' | while read -r w; do [ "$(map_state_of "$w")" = IsViewable ] && exit 0; done; }
until_ok 5 menu_up || fail "a right click showed no menu"
import -window root "$artifacts/no-tray-menu.png"
xdotool key Escape
sleep 0.3

# A second start hands over: the month view comes forward.
timeout 10 "$work/daylune" > "$work/second.log" 2>&1
rc=$?
[ $rc -eq 0 ] || fail "the second start exited with $rc"
until_ok 5 viewable month_view || fail "a second start did not bring the month view forward"
kill -0 "$daylune" 2>/dev/null || fail "the first program died at the second start"

# Ended by the system while the stand-in shows (a session's end, an upgrade, a service manager):
# SIGTERM ends it at once, though the stand-in refuses to be closed by the user.
ended() { ! kill -0 "$daylune" 2>/dev/null; }
kill -TERM "$daylune"
until_ok 2 ended || fail "with the stand-in shown, still running 2 s after SIGTERM"
kill -KILL "$daylune" 2>/dev/null
wait "$daylune"
rc=$?
[ $rc -eq 0 ] || fail "SIGTERM with the stand-in shown ended the program with status $rc"

# Started again: a tray that comes later takes over, one icon in it, and the stand-in gone.
"$work/daylune" > "$work/daylune.log" 2>&1 &
daylune=$!
pids+=($daylune)
until_ok 10 viewable stand_in || fail "no stand-in at the start after SIGTERM"
start_tray_host
until_ok 10 one_icon || fail "no icon in the tray that came late (found $(icons_in_tray))"
until_ok 5 gone stand_in || fail "the stand-in stayed after the tray came"
import -window root "$artifacts/no-tray-then-tray.png"

kill -TERM "$daylune"
timeout 10 tail --pid="$daylune" -f /dev/null || fail "still running 10 s after SIGTERM"
wait "$daylune"
rc=$?
[ $rc -eq 0 ] || fail "SIGTERM ended the program with status $rc"

if [ $failures -gt 0 ]; then
    echo "--- daylune.log"; cat "$work/daylune.log"
    echo "$failures failure(s)"
    exit 1
fi
echo "no tray end to end: all checks passed"

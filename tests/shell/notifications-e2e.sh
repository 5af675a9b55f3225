#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The prayer's notice in the desktop's notifications, as a user meets it: on a desktop of the
# test's own (Xvfb, openbox, xcompmgr, trayer, a sound server that plays into nothing) with a
# session bus of its own, on which a real notification service (dunst) runs, all started and
# stopped here. The bus starts no service of its own accord, so that when the test ends the
# service, none is there. dbus-monitor records every call to the service and every signal of it.
# Three alarms, each with the settings putting the noon prayer in the coming minute:
# 1. The service there, the noon prayer's notification and a long call to prayer on: at the
#    minute exactly one Notify, with the program's name and icon, the message as the toast says
#    it, the prayer's time as the tray's tooltip writes it and the place, normal urgency, the
#    action "توقف پخش اذان" and no end of its own; the service shows it and keeps it in its
#    history; no toast. The action, taken over the bus (dunstctl), stops the call to prayer: its
#    player ends, and the program closes the notice.
# 2. The same with a call to prayer of two seconds: the program closes the notice when the call
#    ends by itself.
# 3. No service on the bus: the program asks, hears that there is none and shows the toast; no
#    Notify is sent.
# Saves a screenshot of the notice and of the toast.
#
#     notifications-e2e.sh PATH/TO/daylune PATH/TO/daylune-cli ARTIFACT_DIR
set -u
if [ "${1:-}" != --on-own-bus ]; then
    # A session bus without the folders of installed services: only what the test starts is on
    # it (the machine's dunst would otherwise be started by the bus at the first notice).
    config=$(mktemp)
    cat > "$config" <<'XML'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
XML
    dbus-run-session --config-file="$config" -- bash "$0" --on-own-bus "$@"
    rc=$?
    rm -f "$config"
    exit $rc
fi
shift
program=$1
cli=$2
artifacts=$3
bus=$DBUS_SESSION_BUS_ADDRESS
. "$(dirname "$0")/../x-desktop.sh"

# The program starts and sets its alarm within this many seconds.
start_margin=12

# The place list, which gives the place its method.
copy_program "$program" daylune-player fonts DB
mkdir -p "$artifacts"

# silence SECONDS FILE: a call to prayer of that many seconds (8 kHz mono), long enough to be
# stopped while it plays, or short enough to end by itself.
silence() {
    /usr/bin/python3 - "$1" "$2" <<'EOF'
import sys, wave
with wave.open(sys.argv[2], "wb") as w:
    w.setnchannels(1)
    w.setsampwidth(2)
    w.setframerate(8000)
    w.writeframes(b"\0\0" * 8000 * int(sys.argv[1]))
EOF
}
silence 60 "$work/long.wav"
silence 2 "$work/short.wav"

# A place name of the user's, which the notice says.
place="ایستگاه آزمون"

# settings_for CALL: the noon prayer's notification and its call to prayer (the file CALL, or
# none when empty) only, the place's name, and the noon prayer in the coming minute.
settings_for() {
    local play=0
    [ -n "$1" ] && play=1
    cat > "$work/daylune.ini" <<INI
[PLAY AZAN]
file=$1
sobh=0
dhohr=$play
asr=0
maghrib=0
isha=0
[PRAYER NOTIFICATION]
sobh=0
dhohr=1
asr=0
maghrib=0
isha=0
INI
    noon_prayer_after $start_margin "$cli" "$work/daylune.ini"
    # Into the [LOCATION] section that noon_prayer_after wrote last.
    printf 'place=%s\n' "$place" >> "$work/daylune.ini"
}

start_x_server
export DBUS_SESSION_BUS_ADDRESS=$bus
start_window_manager
start_compositor
start_tray_host
start_sound_server

# Every call to the service and every signal it sends, as dbus-monitor prints them.
monitor=$work/monitor.log
stdbuf -oL dbus-monitor "type='method_call',interface='org.freedesktop.Notifications'" \
    "type='signal',interface='org.freedesktop.Notifications'" > "$monitor" 2>&1 &
pids+=($!)

start_service() {
    dunst > "$work/dunst.log" 2>&1 &
    service=$!
    pids+=($service)
    until_ok 5 service_up || { fail "dunst did not take the bus name"; cat "$work/dunst.log"; exit 1; }
}
# Asked of the bus itself: busctl's status wants the owner's credentials, which a machine without
# systemd running (a container, a chroot) cannot give ("No medium found").
service_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications 2> /dev/null |
        grep -q 'boolean true'
}
service_gone() { ! service_up; }

# calls MEMBER: one line for each call of MEMBER since the monitor started, its arguments'
# strings and numbers joined by "|" (Notify: name|replaces|icon|title|body|action key|action
# label|hint|value|hint|value|timeout, the hints in the order of their names).
calls() {
    awk -v member="member=$1" '
        /^(method|signal|error)/ { if (on) print args; args = ""; on = index($0, member) > 0; next }
        on && /^ *(variant +)?(string|uint32|int32|byte) / {
            value = $0
            sub(/^ *(variant +)?(string|uint32|int32|byte) /, "", value)
            gsub(/^"|"$/, "", value)
            args = args (args == "" ? "" : "|") value
        }
        END { if (on) print args }' "$monitor"
}
count_calls() { calls "$1" | wc -l; }
closed_by_program() { [ "$(count_calls CloseNotification)" -ge "$1" ]; }

toast_id() { xwininfo -root -tree | awk '/"toast"/ {print $1; exit}'; }
toast_shown() {
    local id; id=$(toast_id)
    [ -n "$id" ] && [ "$(map_state_of "$id")" = IsViewable ]
}
player_running() { runs_child "$daylune" "$work/daylune-player"; }
# A dialog of the program's shown: the error report.
reported() {
    local id
    for id in $(xwininfo -root -tree | awk '/"Daylune": \("daylune" "Daylune"\)/ {print $1}'); do
        [ "$(map_state_of "$id")" = IsViewable ] &&
            xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG && return 0
    done
    return 1
}
player_gone() { ! player_running; }
displayed() { [ "$(dunstctl count displayed)" -eq "$1" ]; }

# persian TEXT: its digits in Persian, as the notices write them.
persian() { sed 's/0/۰/g; s/1/۱/g; s/2/۲/g; s/3/۳/g; s/4/۴/g; s/5/۵/g; s/6/۶/g; s/7/۷/g; s/8/۸/g; s/9/۹/g' <<< "$1"; }
# The Notify the prayer's minute should bring: as the toast says it, and the prayer's time as the
# tooltip writes the coming prayer ("ظهر ۱۲:۰۶", tray-dbus-e2e.sh), at the place.
expected_notify() {
    local clock
    clock=$(persian "$(printf '%02d:%02d' $((minute / 60)) $((minute % 60)))")
    echo "Daylune|0|daylune|وقت  ظهر  است.|ظهر $clock به افق $place|$1desktop-entry|daylune|urgency|1|$2"
}

# stop_program: ends the program as the session's end does.
stop_program() {
    reported && fail "an error report is shown"
    kill -TERM "$daylune"
    wait "$daylune"
    local rc=$?
    [ $rc -eq 0 ] || fail "SIGTERM ended the program with status $rc"
}

# --- 1. The notice with the stop action, taken over the bus.
start_service
settings_for "$work/long.wav"
start_before_due
until_ok $((due - ${EPOCHREALTIME%.*} + 5)) displayed 1 ||
    fail "the service shows no notice within 5 s of the prayer's minute"
sleep 1
import -window root "$artifacts/notifications-e2e-notice.png" || fail "no screenshot of the notice"
notices=$(calls Notify)
echo "Notify at the prayer: $notices"
[ "$(count_calls Notify)" -eq 1 ] || fail "$(count_calls Notify) Notify calls at the prayer, not one"
want=$(expected_notify "stop-call-to-prayer|توقف پخش اذان|" 0)
[ "$notices" = "$want" ] || fail "the notice is
$notices
not
$want"
toast_shown && fail "the toast shows beside the desktop's notice"
player_running || fail "the call to prayer does not play"
dunstctl action 0 || fail "the service did not take the action"
if until_ok 5 player_gone; then
    echo "the notice's action stopped the call to prayer"
else
    fail "the call to prayer still plays 5 s after the notice's action"
fi
until_ok 5 closed_by_program 1 || fail "the program did not close the notice after its action"
until_ok 5 displayed 0 || fail "the notice still shows after its action"
stop_program
# The service keeps it in its history.
dunstctl history | jq -r '.data[0][] | .appname.data + "|" + .summary.data' |
    grep -qx 'Daylune|وقت  ظهر  است\.' || fail "the notice is not in the service's history"

# --- 2. The call to prayer ends by itself: its notice goes with it.
settings_for "$work/short.wav"
before=$(count_calls CloseNotification)
start_before_due
until_ok $((due - ${EPOCHREALTIME%.*} + 5)) displayed 1 ||
    fail "the service shows no notice within 5 s of the second prayer's minute"
[ "$(count_calls Notify)" -eq 2 ] || fail "$(count_calls Notify) Notify calls after two prayers"
[ "$(calls Notify | tail -n 1 | awk -F'|' '{print $6}')" = stop-call-to-prayer ] ||
    fail "the second notice offers no stop: $(calls Notify | tail -n 1)"
until_ok 10 player_gone || fail "the two-second call to prayer still plays after 10 s"
until_ok 5 closed_by_program $((before + 1)) ||
    fail "the program did not close the notice when the call to prayer ended"
until_ok 5 displayed 0 || fail "the notice still shows after the call to prayer ended"
echo "the notice closed when the call to prayer ended by itself"
stop_program

# --- 3. No service on the bus: the toast.
kill "$service"
until_ok 5 service_gone || fail "the service is still on the bus after it ended"
settings_for ""
asked=$(count_calls GetCapabilities)
start_before_due
if until_ok $((due - ${EPOCHREALTIME%.*} + 5)) toast_shown; then
    echo "with no service the toast showed"
    import -window root "$artifacts/notifications-e2e-toast.png" || fail "no screenshot of the toast"
else
    fail "with no service on the bus no toast within 5 s of the prayer's minute"
fi
[ "$(count_calls GetCapabilities)" -gt "$asked" ] || fail "the program did not ask the bus first"
[ "$(count_calls Notify)" -eq 2 ] || fail "a Notify was sent with no service on the bus"
stop_program

if [ $failures -gt 0 ]; then
    echo "--- monitor"; cat "$monitor"
    echo "--- daylune.log"; cat "$work/daylune.log"
    echo "--- dunst.log"; cat "$work/dunst.log"
    echo "$failures failure(s)"
    exit 1
fi
echo "notifications end to end: all checks passed"

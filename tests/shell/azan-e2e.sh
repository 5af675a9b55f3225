#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The call to prayer as a user hears it, on a desktop of its own (Xvfb, openbox and trayer) with
# a sound server that plays into nothing, all started and stopped here. The settings put the
# place where the noon prayer falls in the coming minute, with its call to prayer on. The
# program's player (beside it, as in the build tree) runs by the prayer's minute; within seconds
# of it the player plays into the sound server under the program's name, with no error report
# shown; what the sound server plays is the whole chime, not a part of it; the tray program itself
# never loads a sound library; and when the call to prayer has played to its end, its player is
# gone.
#
#     azan-e2e.sh PATH/TO/daylune PATH/TO/daylune-cli PATH/TO/daylune-player
set -u
program=$1
cli=$2
player=$3
. "$(dirname "$0")/../x-desktop.sh"

# The place list beside the program, as installed: a place with no method saved takes its
# country's method from it.
copy_program "$program" Sound DB
cp "$player" "$work/"
printf '[PLAY AZAN]\nsobh=0\ndhohr=1\nasr=0\nmaghrib=0\nisha=0\n' > "$work/daylune.ini"
noon_prayer_after 12 "$cli" "$work/daylune.ini"

start_x_server
start_window_manager
start_tray_host
start_sound_server
sleep 0.5

start_before_due

mapped() { grep -q "$1" "/proc/$daylune/maps"; }
# The program's player beside it, run by the program.
player_running() { runs_child "$daylune" "$work/daylune-player"; }
player_gone() { ! player_running; }
# The program's own stream in the sound server, playing: the player ready a minute ahead has its
# stream there already, held (corked) until the call to prayer.
playing() {
    pactl list sink-inputs 2>/dev/null | awk '
        /^Sink Input/ {corked = ""}
        /Corked:/ {corked = $2}
        /application.process.binary = "daylune-player"/ && corked == "no" {found = 1}
        END {exit !found}'
}
# A dialog of the program's shown: the error report.
reported() {
    local id
    for id in $(xwininfo -root -tree | awk '/"Daylune": \("daylune" "Daylune"\)/ {print $1}'); do
        xwininfo -id "$id" | grep -q 'Map State: IsViewable' &&
            xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG && return 0
    done
    return 1
}

until_ok $((due - ${EPOCHREALTIME%.*})) player_running ||
    fail "the player beside the program does not run by the prayer's minute"
playing && fail "the call to prayer plays before its minute"
# What the sound server plays, from before the minute to the end.
parec -d null.monitor --format=s16le --channels=1 --rate=8000 > "$work/heard.raw" &
recorder=$!
pids+=($recorder)
until_ok $((due - ${EPOCHREALTIME%.*} + 8)) playing ||
    fail "the program did not play into the sound server within 8 s of the prayer's minute"
pactl list sink-inputs | grep -q 'application.name = "Daylune"' ||
    fail "the sound server does not show the call to prayer under the program's name"
for library in libQt6Multimedia libpulse libgstreamer; do
    mapped $library && fail "$library is loaded into the tray program"
done
reported && fail "an error report is shown at the call to prayer"
kill -0 "$daylune" 2>/dev/null || fail "the program ended at the call to prayer"
# The chime plays for about five seconds.
until_ok 15 player_gone || fail "the player is still there after the call to prayer"
sleep 0.5
kill $recorder
# The shipped chime sounds for 4.8 s (a sound server waking from idle may cut its first note):
# 100 ms windows with sound in them, counted.
windows=$(/usr/bin/python3 - "$work/heard.raw" << 'EOF'
import struct, sys
data = open(sys.argv[1], "rb").read()
samples = struct.unpack("<%dh" % (len(data) // 2), data[: len(data) // 2 * 2])
window = 800
print(sum(1 for i in range(0, len(samples) - window, window)
          if sum(v * v for v in samples[i : i + window]) / window > 100 ** 2))
EOF
)
[ "$windows" -ge 30 ] ||
    fail "the sound server played $windows tenths of a second of sound, not the whole chime"

if [ $failures -gt 0 ]; then
    echo "--- daylune.log"; cat "$work/daylune.log"
    pactl list sink-inputs
    echo "$failures failure(s)"
    exit 1
fi
echo "the call to prayer played at $(date -u -d "@$due" +%H:%M) UTC: $windows tenths of a second of sound"

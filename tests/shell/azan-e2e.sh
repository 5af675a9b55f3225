#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The call to prayer as a user hears it, on a desktop of its own (Xvfb, openbox and trayer) with
# a sound server that plays into nothing, all started and stopped here. The settings put the
# place where the noon prayer falls in the coming minute, with its call to prayer on. The
# program's media module (beside it, as in the build tree) is loaded by the prayer's minute, and
# within seconds of it the program plays into the sound server, with no error report shown.
#
#     azan-e2e.sh PATH/TO/daylune PATH/TO/daylune-cli PATH/TO/libdaylune_media.so
set -u
program=$1
cli=$2
module=$3
. "$(dirname "$0")/../x-desktop.sh"

cp "$program" "$work/daylune"
cp "$module" "$work/"
cp -r "$(dirname "$program")/Sound" "$work/Sound"
printf '[PLAY AZAN]\nsobh=0\ndhohr=1\nasr=0\nmaghrib=0\nisha=0\n' > "$work/daylune.ini"
noon_prayer_after 12 "$cli" "$work/daylune.ini"

start_x_server
start_window_manager
start_tray_host
start_sound_server
sleep 0.5

start_before_due

mapped() { grep -q "$1" "/proc/$daylune/maps"; }
# The program's own stream in the sound server.
playing() { pactl list sink-inputs 2>/dev/null | grep -q 'application.process.binary = "daylune"'; }
# A dialog of the program's shown: the error report.
reported() {
    local id
    for id in $(xwininfo -root -tree | awk '/"Daylune": \("daylune" "Daylune"\)/ {print $1}'); do
        xwininfo -id "$id" | grep -q 'Map State: IsViewable' &&
            xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG && return 0
    done
    return 1
}

until_ok $((due - ${EPOCHREALTIME%.*})) mapped libdaylune_media.so
mapped "$work/libdaylune_media.so" || fail "the media module beside the program is not loaded by the prayer's minute"
until_ok $((due - ${EPOCHREALTIME%.*} + 8)) playing ||
    fail "the program did not play into the sound server within 8 s of the prayer's minute"
mapped libQt6Multimedia || fail "no Qt Multimedia in the playing program"
reported && fail "an error report is shown at the call to prayer"
kill -0 "$daylune" 2>/dev/null || fail "the program ended at the call to prayer"

if [ $failures -gt 0 ]; then
    echo "--- daylune.log"; cat "$work/daylune.log"
    pactl list sink-inputs
    echo "$failures failure(s)"
    exit 1
fi
echo "the call to prayer played at $(date -u -d "@$due" +%H:%M) UTC"

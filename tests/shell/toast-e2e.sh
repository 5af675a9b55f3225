#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The prayer notification as a user meets it, on a desktop of its own (Xvfb, openbox, xcompmgr
# and trayer, all started and stopped here). The settings put the place where the noon prayer
# falls in the coming minute, in a zone whose noon is now, so the alarm fires while the test
# waits. The test follows the toast's opacity as the window system is told it: fully opaque
# within two seconds of the prayer's minute, readable in a screenshot, held about ten seconds,
# faded out and hidden. Saves the screenshot.
#
#     toast-e2e.sh PATH/TO/daylune PATH/TO/daylune-cli ARTIFACT_DIR
set -u
program=$1
cli=$2
artifacts=$3
. "$(dirname "$0")/../x-desktop.sh"

# The program starts and sets its alarm within this many seconds.
start_margin=12

# The place list beside the program, as installed: a place with no method saved takes its
# country's method from it.
copy_program "$program" Sound DB

# Only the noon prayer's notification; the method and the rest as the program reads them.
cat > "$work/daylune.ini" <<'INI'
[PLAY AZAN]
sobh=0
dhohr=0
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

start_x_server

start_window_manager
start_compositor
start_tray_host
sleep 0.5

start_before_due
mkdir -p "$artifacts"
import -window root "$work/desktop.png" || fail "no screenshot of the desktop"

toast_id() { xwininfo -root -tree | awk '/"toast"/ {print $1; exit}'; }
# seconds_after EPOCH [EPOCH]: from the first to the second (now), with milliseconds.
seconds_after() { awk -v a="$1" -v b="${2:-$EPOCHREALTIME}" 'BEGIN {printf "%.3f", b - a}'; }

# The toast's window comes with its first showing. Watched from the minute on, and its opacity
# followed from the moment it exists, so that the fade's first steps are seen.
toast_exists() { [ -n "$(toast_id)" ]; }
until_ok $((due - ${EPOCHREALTIME%.*} + 5)) toast_exists ||
    { fail "no toast within 5 s of the prayer's minute"; cat "$work/daylune.log"; exit 1; }
id=$(toast_id)
spy=$work/opacity
spy_opacity "$id" "$spy" &
pids+=($!)
toast_is() { [ "$(map_state_of "$id")" = "$1" ]; }
until_ok 3 toast_is IsViewable ||
    fail "the toast's window is not shown"
echo "toast shown $(seconds_after $due) s after the prayer's minute"

# opacity_steps FROM TO: how many opacities strictly between transparent and opaque the window
# system was told between those times (seconds since 1970).
opacity_steps() {
    awk -v a="$1" -v b="$2" '$1 >= a && $1 <= b && $2 > 0 && $2 < 255 && !seen[$2]++ {n++}
        END {print n + 0}' "$spy"
}
first_opaque() { awk '$2 == 255 {print $1; exit}' "$spy"; }
was_opaque() { [ -n "$(first_opaque)" ]; }

# Fading in: opaque within two seconds of the minute.
until_ok 3 was_opaque
opaque=$(first_opaque)
if [ -z "$opaque" ]; then
    fail "the toast is not opaque within 2 s of the minute (opacity $(opacity_of "$id")/255)"
else
    after=$(seconds_after $due "$opaque")
    steps=$(opacity_steps 0 "$opaque")
    echo "toast opaque $after s after the prayer's minute, $steps steps seen on the way"
    awk -v s="$after" 'BEGIN {exit !(s <= 2)}' ||
        fail "the toast became opaque $after s after the prayer's minute, not within 2 s"
    [ "$steps" -ge 5 ] || fail "the toast did not fade in: $steps steps below opaque"
fi

# What the user sees: the toast's white panel with its grey message, not the desktop.
import -window root "$artifacts/toast-e2e.png" || fail "no screenshot of the toast"
# Beside the panel's clock end: at the right edge of the screen, just above the 24-pixel panel.
eval "$(xdotool getwindowgeometry --shell "$id")"
[ "$X,$Y,$WIDTH,$HEIGHT" = "766,676,258,68" ] ||
    fail "the toast stands at $X,$Y ($WIDTH x $HEIGHT), not 766,676 (258 x 68)"
area=${WIDTH}x${HEIGHT}+$X+$Y
apart=$(pixels_apart "$work/desktop.png" "$artifacts/toast-e2e.png" "$area")
[ "${apart:-0}" -ge $((WIDTH * HEIGHT * 9 / 10)) ] ||
    fail "the screenshot shows the desktop where the toast stands ($apart pixels differ)"
panel=$(region_mean "$artifacts/toast-e2e.png" "$area")
text=$(convert "$artifacts/toast-e2e.png" -crop "$area" +repage -crop 239x49+8+8 +repage \
    -colorspace Gray -format '%[fx:minima]' info:)
awk -v p="$panel" -v t="$text" 'BEGIN {exit !(p > 0.85 && p - t > 0.2)}' ||
    fail "the toast is not readable: brightness $panel, darkest point of the message $text"

# Holding about ten seconds, then fading out and hiding.
until_ok 16 toast_is IsUnMapped ||
    fail "the toast was still there 16 s after it was opaque"
sleep 0.2
if [ -n "$opaque" ]; then
    fading=$(awk -v a="$opaque" '$1 > a && $2 < 255 {print $1; exit}' "$spy")
    if [ -z "$fading" ]; then
        fail "the toast never faded out"
    else
        held=$(seconds_after "$opaque" "$fading")
        steps=$(opacity_steps "$fading" 9999999999)
        echo "toast held $held s at full opacity, then faded out in $steps steps seen"
        awk -v h="$held" 'BEGIN {exit !(h >= 9 && h <= 13)}' ||
            fail "the toast held full opacity for $held s, not about 10"
        [ "$steps" -ge 5 ] || fail "the toast did not fade out: $steps steps above transparent"
        awk -v a="$fading" '$1 >= a {if (prev != "" && $2 > prev) bad = 1; prev = $2}
            END {exit bad}' "$spy" || fail "the opacity rose again while the toast faded out"
    fi
fi
[ "$(opacity_of "$id")" -eq 0 ] || fail "the toast was hidden at opacity $(opacity_of "$id")/255"

kill -TERM "$daylune"
wait "$daylune"
rc=$?
[ $rc -eq 0 ] || fail "SIGTERM ended the program with status $rc"

if [ $failures -gt 0 ]; then
    echo "--- opacity (seconds after the minute, opacity)"
    awk -v d=$due '{printf "%.3f %s\n", $1 - d, $2}' "$spy"
    echo "--- daylune.log"; cat "$work/daylune.log"
    echo "$failures failure(s)"
    exit 1
fi
echo "toast end to end: all checks passed"

# SPDX-License-Identifier: GPL-3.0-or-later
# A desktop of the test's own for the end-to-end scripts: an X server (Xvfb) on a display
# nobody uses, a window manager (openbox), a compositor (xcompmgr) and a tray host (trayer), all
# stopped when the script exits, and a home of its own, so that nothing reads the user's
# settings. Sourced; gives $work (a temporary folder), fail and $failures, and the helpers below.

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

export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data
export XDG_CACHE_HOME=$work/home/cache
mkdir -p "$HOME"

# copy_program PROGRAM [PART...]: the program as $work/daylune, and the named files and folders
# that stand beside it (Sound, DB, fonts, daylune-player) beside the copy, as they stand beside
# an installed program.
copy_program() {
    local from part
    from=$(dirname "$1")
    cp "$1" "$work/daylune" || exit 1
    shift
    for part in "$@"; do cp -r "$from/$part" "$work/" || exit 1; done
}

# quiet_settings FILE: a settings file with every call to prayer off and the Jalali day in the
# tray, so that a run does not depend on the clock.
quiet_settings() {
    mkdir -p "$(dirname "$1")"
    printf '[PLAY AZAN]\nsobh=0\ndhohr=0\nasr=0\nmaghrib=0\nisha=0\n[PROGRAM]\ntry display=J\n' > "$1"
}

# The X server picks its own display number. Only this display counts afterwards: no session
# bus that would lead the icon to the user's own panel. Without -noreset the server starts over
# whenever its last client leaves, and drops every client still in its handshake: a probe that
# disconnects just as the window manager or the compositor connects leaves that one with "Can't
# open display".
start_x_server() {
    exec 3> "$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset > "$work/xvfb.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    exec 3>&-
    [ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    export DISPLAY=":$(cat "$work/display")"
    unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export LSAN_OPTIONS="suppressions=$(dirname "${BASH_SOURCE[0]}")/lsan-third-party.supp"
}

start_window_manager() {
    openbox --sm-disable > "$work/openbox.log" 2>&1 &
    pids+=($!)
}

# Every current desktop composites its windows, and only then does a window's opacity show.
# The compositor is up once it holds the compositing selection through its own window.
start_compositor() {
    xcompmgr > "$work/xcompmgr.log" 2>&1 &
    pids+=($!)
    until_ok 5 bash -c 'xwininfo -root -children | grep -q "\"xcompmgr\""' ||
        { echo "FAIL: xcompmgr did not start"; cat "$work/xcompmgr.log"; exit 1; }
}

# A panel along the bottom edge that takes its room from the screen.
start_tray_host() {
    trayer --edge bottom --align right --SetDockType true --SetPartialStrut true \
        --widthtype request --height 24 --transparent false > "$work/trayer.log" 2>&1 &
    pids+=($!)
}

# A sound server whose one sink plays into nothing, so that the call to prayer plays as on a
# desktop (without one, the player fails to reach any output). Its socket lies in the runtime
# folder of start_x_server, where the program looks first.
start_sound_server() {
    pulseaudio --daemonize=no --exit-idle-time=-1 -n --load=module-null-sink \
        --load=module-native-protocol-unix --log-target=file:"$work/pulseaudio.log" \
        > /dev/null 2>&1 &
    pids+=($!)
    until_ok 5 test -S "$XDG_RUNTIME_DIR/pulse/native" ||
        { echo "FAIL: the sound server did not start"; cat "$work/pulseaudio.log"; exit 1; }
}

# noon_place_for DUE CLI SETTINGS: the longitude where the noon prayer falls at DUE (a whole
# minute, in seconds since 1970) with the method of SETTINGS, and the whole-hour zone nearest to
# it, whose clock then reads about noon: sets longitude, zone, tz (the same zone for the system;
# Etc/GMT-N is N hours east of Greenwich), day and minute (of the day there). Solar noon moves
# four minutes a degree: start from where the mean sun stands at noon and let the engine
# (daylune-cli, CLI) say how far off the place still is.
noon_place_for() {
    longitude=$(awk -v u=$(($1 % 86400 / 60)) 'BEGIN {printf "%.2f", (720 - u) / 4}')
    local noon
    for _ in 1 2 3 4 5; do
        zone=$(awk -v l="$longitude" 'BEGIN {z = l / 15; printf "%d", z < 0 ? z - 0.5 : z + 0.5}')
        if [ "$zone" -ge 0 ]; then tz=Etc/GMT-$zone; else tz=Etc/GMT+$((-zone)); fi
        minute=$((($1 + zone * 3600) % 86400 / 60))
        day=$(TZ=$tz date -d "@$1" +%F)
        noon=$(TZ=$tz "$2" times --date "$day" --lat 35.7 --lon "$longitude" --tz "$zone" \
            --minutes --json --settings "$3" | sed -n 's/.*"dohr":\([0-9]*\).*/\1/p')
        [ "$noon" = "$minute" ] && return 0
        [ -n "$noon" ] || return 1
        # Across the date line the same place is a day apart.
        longitude=$(awk -v l="$longitude" -v d="$noon" -v m=$minute 'BEGIN {
            l += (d - m) / 4; if (l > 180) l -= 360; if (l < -180) l += 360; printf "%.2f", l}')
    done
    return 1
}

# noon_prayer_after SECONDS CLI SETTINGS: puts into SETTINGS the place whose noon prayer falls
# in the first whole minute at least SECONDS from now, and its zone into TZ; sets due (that
# minute, in seconds since 1970). Where a day apart across the date line leaves no longitude
# for that minute, the next one.
noon_prayer_after() {
    local now=${EPOCHREALTIME%.*}
    due=$(((now + $1 + 59) / 60 * 60))
    noon_place_for $due "$2" "$3" || { due=$((due + 60)); noon_place_for $due "$2" "$3"; } ||
        { echo "FAIL: no place has its noon prayer at $(date -u -d "@$due")"; exit 1; }
    export TZ=$tz
    printf '[LOCATION]\nlatitude=35.7\nlongitude=%s\ntime zone=%s\n' "$longitude" "$zone" >> "$3"
    printf 'noon prayer at %02d:%02d in %s (longitude %s), %d s from now\n' \
        $((minute / 60)) $((minute % 60)) "$tz" "$longitude" $((due - now))
}

# start_before_due: starts $work/daylune (its output in $work/daylune.log), sets daylune to its
# process and waits for its icon in the tray; a failure when the icon does not come, or comes
# only after the prayer's minute that noon_prayer_after set.
start_before_due() {
    "$work/daylune" > "$work/daylune.log" 2>&1 &
    daylune=$!
    pids+=($daylune)
    until_ok 10 one_icon || fail "no icon in the tray"
    [ "${EPOCHREALTIME%.*}" -lt "$due" ] || fail "the program came up after the prayer's minute"
}

# until SECONDS COMMAND...: true once COMMAND succeeds within SECONDS.
until_ok() {
    local limit=$1; shift
    local end=$((SECONDS + limit))
    while [ $SECONDS -lt $end ]; do "$@" && return 0; sleep 0.1; done
    return 1
}

# How many of Daylune's icons the tray host holds.
icons_in_tray() {
    local panel
    panel=$(xwininfo -root -tree | awk '/"panel": \("panel" "trayer"\)/ {print $1; exit}')
    [ -n "$panel" ] || { echo 0; return; }
    xwininfo -tree -id "$panel" | grep -c '("daylune" "Daylune")'
}
one_icon() { [ "$(icons_in_tray)" -eq 1 ]; }

# runs_child PARENT PROGRAM: whether the process PARENT has a child that runs the file PROGRAM.
runs_child() {
    local pid
    for pid in $(pgrep -P "$1"); do
        [ "$(readlink "/proc/$pid/exe")" = "$2" ] && return 0
    done
    return 1
}

# opacity_of WINDOW: the opacity the window system is told for the window, 0 (transparent) to
# 255 (opaque), as the program sets it in steps of 1/255; 255 when the window sets none.
opacity_of() {
    xprop -id "$1" -notype _NET_WM_WINDOW_OPACITY 2>/dev/null |
        awk '/ = / {printf "%d\n", $3 / 16843009 + 0.5; found = 1} END {if (!found) print 255}'
}

# spy_opacity WINDOW FILE: a line "TIME OPACITY" (seconds since 1970, 0 to 255) in FILE for the
# opacity the window has now and for every one the window system is told after it. Runs until
# the X server goes; start it in the background.
spy_opacity() {
    local line
    stdbuf -oL xprop -spy -notype -id "$1" _NET_WM_WINDOW_OPACITY 2>/dev/null |
        while IFS= read -r line; do
            case $line in
            *" = "*) echo "$EPOCHREALTIME $(((${line##* } + 8421504) / 16843009))" ;;
            esac
        done > "$2"
}

# map_state_of WINDOW: IsViewable, IsUnMapped or IsUnviewable.
map_state_of() { xwininfo -id "$1" 2>/dev/null | awk '/Map State/ {print $3}'; }

# region_mean PICTURE WxH+X+Y: the mean of the colour values (0 to 1) of that part of the picture.
region_mean() { convert "$1" -crop "$2" +repage -format '%[fx:mean]' info:; }

# pixels_apart PICTURE PICTURE WxH+X+Y: how many pixels of that part differ by more than a tenth.
pixels_apart() {
    local a="$work/apart-a.png" b="$work/apart-b.png"
    convert "$1" -crop "$3" +repage "$a" && convert "$2" -crop "$3" +repage "$b" &&
        compare -metric AE -fuzz 10% "$a" "$b" null: 2>&1 | awk '{printf "%d\n", $1}'
}

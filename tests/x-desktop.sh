# A desktop of the test's own for the end-to-end scripts: an X server (Xvfb) on a display
# nobody uses, a window manager (openbox) and a tray host (trayer), all stopped when the script
# exits. Sourced; gives $work (a temporary folder), fail and $failures, and the helpers below.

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

# The X server picks its own display number. Only this display counts afterwards: no session
# bus that would lead the icon to the user's own panel.
start_x_server() {
    exec 3> "$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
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

# A panel along the bottom edge that takes its room from the screen.
start_tray_host() {
    trayer --edge bottom --align right --SetDockType true --SetPartialStrut true \
        --widthtype request --height 24 --transparent false > "$work/trayer.log" 2>&1 &
    pids+=($!)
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

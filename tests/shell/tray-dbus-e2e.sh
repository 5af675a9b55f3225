#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The tray program under the D-Bus tray that today's desktops use, on a session bus of the
# test's own with a real panel (xfce4-panel, whose notification area is the bus's
# StatusNotifierWatcher and hosts the items, their menus read over com.canonical.dbusmenu), on
# a desktop of its own (Xvfb, openbox, xcompmgr, a sound server that plays into nothing). All is
# read as a host reads it, over the bus (busctl):
# - the item is registered, and after a second start it is still the one item;
# - every picture it hands the host is today's day as the tray shell draws it (not another
#   day's, not blank), and the panel shows the day;
# - its tooltip says today and the noon prayer to come;
# - its menu has the tray's items, shown and enabled, but "توقف پخش اذان" only while the call to
#   prayer plays; no AboutToShow is ever sent (hosts that never send one see the same);
# - Activate shows the balloon, the menu's "نمایش تقویم" the month view, and the noon prayer the
#   toast, each beside the panel (the item cannot say where it stands), with the panel at the
#   bottom and then at the top of the screen.
# Saves a screenshot for each edge.
#
#     tray-dbus-e2e.sh PATH/TO/daylune PATH/TO/daylune-cli PATH/TO/tray_icon_picture ARTIFACT_DIR
set -u
if [ "${1:-}" != --on-own-bus ]; then
    exec dbus-run-session -- bash "$0" --on-own-bus "$@"
fi
shift
program=$1
cli=$2
picture=$3
artifacts=$4
bus=$DBUS_SESSION_BUS_ADDRESS
. "$(dirname "$0")/../x-desktop.sh"

# The checks before the prayer's minute are done within this many seconds of it being set.
start_margin=40

# The call to prayer's player, a program the program runs from beside itself; its faces, which
# draw the icon's digits as the shell's picture below does; and the place list, which gives the
# place its method: without it the program reports the list missing, in a dialog that takes
# the focus from the balloon.
copy_program "$program" daylune-player fonts DB

# le_bytes VALUE COUNT: VALUE in COUNT bytes, the lowest first, as escapes for printf's %b.
le_bytes() { local i; for ((i = 0; i < $2; i++)); do printf '\\x%02x' $((($1 >> 8 * i) & 255)); done; }
# A call to prayer that lasts (a minute of silence, 8 kHz mono), so that it still plays when
# the test stops it.
samples=$((8000 * 60))
{
    printf 'RIFF%bWAVEfmt %b' "$(le_bytes $((36 + 2 * samples)) 4)" \
        "$(le_bytes 16 4)$(le_bytes 1 2)$(le_bytes 1 2)$(le_bytes 8000 4)$(le_bytes 16000 4)$(le_bytes 2 2)$(le_bytes 16 2)"
    printf 'data%b' "$(le_bytes $((2 * samples)) 4)"
    head -c $((2 * samples)) /dev/zero
} > "$work/call.wav"

# The noon prayer's call and notification only, in the program's own toast, which stands beside
# the panel (the desktop's notifications: notifications-e2e.sh).
cat > "$work/daylune.ini" <<INI
[PLAY AZAN]
file=$work/call.wav
sobh=0
dhohr=1
asr=0
maghrib=0
isha=0
[PRAYER NOTIFICATION]
sobh=0
dhohr=1
asr=0
maghrib=0
isha=0
desktop notifications=0
INI
noon_prayer_after $start_margin "$cli" "$work/daylune.ini"

start_x_server
# The bus of this test, and the services it starts (the panel's settings store) reading the
# test's home and display.
export DBUS_SESSION_BUS_ADDRESS=$bus NO_AT_BRIDGE=1
dbus-update-activation-environment DISPLAY HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME \
    XDG_RUNTIME_DIR NO_AT_BRIDGE
start_window_manager
start_compositor
start_sound_server

# bus_json ARGS...: a busctl call on the test's bus, its answer as JSON.
bus_json() { busctl --user --json=short "$@" 2>> "$work/busctl.log"; }
watcher_property() {
    bus_json get-property org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.kde.StatusNotifierWatcher "$1" | jq -r '.data | if type == "array" then .[] else . end'
}

# The one panel: the whole width of the screen along its edge (bottom or top), the
# notification area at its clock end, its room taken from the screen.
panel_position() { [ "$1" = top ] && echo 'p=6;x=0;y=0' || echo 'p=8;x=0;y=0'; }
start_panel() {
    local channel=$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml
    mkdir -p "$channel"
    cat > "$channel/xfce4-panel.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="$(panel_position "$1")"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="length" type="uint" value="100"/>
      <property name="size" type="uint" value="28"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
        <value type="int" value="2"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="separator">
      <property name="expand" type="bool" value="true"/>
      <property name="style" type="uint" value="0"/>
    </property>
    <property name="plugin-2" type="string" value="systray"/>
  </property>
</channel>
XML
    xfce4-panel --sm-client-disable --disable-wm-check > "$work/panel.log" 2>&1 &
    pids+=($!)
}
host_up() { [ "$(watcher_property IsStatusNotifierHostRegistered)" = true ]; }
# work_area: the desktop's work area as the window manager says it, X,Y,WIDTH,HEIGHT.
work_area() { xprop -root -notype _NET_WORKAREA | awk -F' = ' '{split($2, a, ", "); print a[1] "," a[2] "," a[3] "," a[4]}'; }
# panel_at EDGE: the panel stands along EDGE, and the work area is the rest of the screen.
panel_at() {
    local id x y w h
    id=$(xwininfo -root -tree | awk '/\("xfce4-panel" "Xfce4-panel"\)  1024x/ {print $1; exit}')
    [ -n "$id" ] || return 1
    IFS=, read -r x y w h <<< "$(place_of "$id")"
    case $1 in
    bottom) [ "$y" -eq $((768 - h)) ] && [ "$(work_area)" = "0,0,1024,$y" ] ;;
    top) [ "$y" -eq 0 ] && [ "$(work_area)" = "0,$h,1024,$((768 - h))" ] ;;
    esac
}
# place_of ID: X,Y,WIDTH,HEIGHT on the screen.
place_of() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        /Width:/ {w = $2} /Height:/ {h = $2} END {print x "," y "," w "," h}'
}

start_panel bottom
until_ok 15 host_up || { fail "no StatusNotifierHost on the bus"; cat "$work/panel.log"; exit 1; }
until_ok 5 panel_at bottom || fail "the panel takes $(work_area) from the screen, not the bottom"

"$work/daylune" > "$work/daylune.log" 2>&1 &
daylune=$!
started=$SECONDS
pids+=($daylune)

items() { watcher_property RegisteredStatusNotifierItems; }
one_item() { [ "$(items | wc -l)" -eq 1 ]; }
until_ok 15 one_item || { fail "no item registered with the watcher: $(items)"; exit 1; }
item=$(items)
# Registered as BUS-NAME or BUS-NAME/PATH.
service=${item%%/*}
path=/StatusNotifierItem
[ "$item" != "$service" ] && path=/${item#*/}
echo "item $service at $path"

item_property() {
    bus_json get-property "$service" "$path" org.kde.StatusNotifierItem "$1"
}

# --- The picture: every one the item hands the host is, pixel for pixel, the tray shell's
# drawing of today's Jalali day (as the command line tool tells it), centred, and a whole
# number of times larger where the picture's room holds it so; not another day's.
today=$("$cli" today --json)
jalali_day=$(jq -r '.jalali.day' <<< "$today")
other_day=$((jalali_day % 28 + 1))
# persian TEXT: its digits in Persian, as the tray writes the Jalali day.
persian() { sed 's/0/۰/g; s/1/۱/g; s/2/۲/g; s/3/۳/g; s/4/۴/g; s/5/۵/g; s/6/۶/g; s/7/۷/g; s/8/۸/g; s/9/۹/g' <<< "$1"; }
expected=$("$picture" "$(persian "$jalali_day")")
other=$("$picture" "$(persian "$other_day")")
[ "${#expected}" -eq 2048 ] && [ "$expected" != "$other" ] ||
    fail "the shell's drawings of days $jalali_day and $other_day cannot tell them apart"
# in_room HEX SIZE: the 16 x 16 picture HEX (8 hex digits a pixel) as a SIZE x SIZE picture.
in_room() {
    awk -v p="$1" -v r="$2" 'BEGIN {
        t = int(r / 16); if (t < 1) t = 1; m = int((r - 16 * t) / 2)
        for (y = 0; y < r; y++) for (x = 0; x < r; x++) {
            px = int((x - m) / t); py = int((y - m) / t)
            if (x >= m && y >= m && px < 16 && py < 16)
                printf "%s", substr(p, (py * 16 + px) * 8 + 1, 8)
            else
                printf "00000000"
        }
        print ""
    }'
}
# first_apart HEX WANT SIZE: where the two pictures first differ, and how.
first_apart() {
    awk -v a="$1" -v b="$2" -v r="$3" 'BEGIN {
        for (i = 1; i <= length(a); i += 8)
            if (substr(a, i, 8) != substr(b, i, 8)) {
                p = (i - 1) / 8
                printf "at %d,%d it is %s, not %s\n", p % r, int(p / r), substr(a, i, 8), substr(b, i, 8)
                exit
            }
    }'
}
# pixmaps: one line for each picture the item hands the host: WIDTH HEIGHT HEX.
pixmaps() {
    item_property IconPixmap |
        jq -r '.data[] | "\(.[0]) \(.[1]) " + (.[2] | map(tostring) | join(" "))' |
        awk '{printf "%s %s ", $1, $2; for (i = 3; i <= NF; i++) printf "%02x", $i; print ""}'
}
echo "today is Jalali day $jalali_day; the item's pictures: $(pixmaps | awk '{printf "%sx%s ", $1, $2}')"
[ -n "$(pixmaps)" ] || fail "the item hands the host no picture"
while read -r width height hex; do
    if [ "$width" != "$height" ]; then
        fail "a picture of ${width}x$height"
    elif [ "$hex" = "$(in_room "$expected" "$width")" ]; then
        :
    elif [ "$hex" = "$(in_room "$other" "$width")" ]; then
        fail "the ${width}x$height picture shows day $other_day, not today's $jalali_day"
    else
        fail "the ${width}x$height picture is not today's day $jalali_day as the tray shell draws it:
$(first_apart "$hex" "$(in_room "$expected" "$width")" "$width")"
    fi
done < <(pixmaps)
[ "$(item_property Status | jq -r .data)" = Active ] || fail "the item's status is not Active"

# --- The tooltip: today in words as the command line tool says it, and the noon prayer to
# come at its minute. Its lines as the item hands them, less the marks that set each line's
# direction.
tooltip=$(item_property ToolTip | jq -r '.data[2] + "\n" + .data[3]' | sed 's/\xe2\x80\x8f\|\xe2\x81\xa8\|\xe2\x81\xa9//g')
mapfile -t words < <("$cli" convert "$(date +%F)")
want_day="${words[0]} $(persian "${words[1]}")"
want_prayer="ظهر $(persian "$(printf '%02d:%02d' $((minute / 60)) $((minute % 60)))") — "
echo "tooltip: ${tooltip//$'\n'/ | }"
[ "$(sed -n 1p <<< "$tooltip")" = "$want_day" ] ||
    fail "the tooltip's first line is not today, $want_day"
case $(sed -n 2p <<< "$tooltip") in
"$want_prayer"*) ;;
*) fail "the tooltip's second line is not the coming noon prayer, $want_prayer…" ;;
esac

# --- The menu, as GetLayout gives it: no AboutToShow is ever sent.
menu=$(item_property Menu | jq -r .data)
[ -n "$menu" ] || fail "the item exports no menu"
# menu_items: one line per item: LABEL|VISIBLE|ENABLED|ID (a separator's label is "-").
menu_items() {
    bus_json call "$service" "$menu" com.canonical.dbusmenu GetLayout iias -- 0 -1 0 |
        jq -r '.data[1][2][].data |
            [(if .[1].type.data == "separator" then "-" else .[1].label.data end),
             (.[1] | if has("visible") then .visible.data else true end),
             (.[1] | if has("enabled") then .enabled.data else true end), .[0]] | join("|")'
}
menu_id() { menu_items | awk -F'|' -v l="$1" '$1 == l {print $4; exit}'; }
# menu_click LABEL: the host's click on that item.
menu_click() {
    bus_json call "$service" "$menu" com.canonical.dbusmenu Event isvu "$(menu_id "$1")" clicked \
        s "" 0 > /dev/null
}
# stop_item: the stop item's VISIBLE|ENABLED.
stop_item() { menu_items | awk -F'|' '$1 == "توقف پخش اذان" {print $2 "|" $3}'; }
stop_visible() { [ "$(stop_item)" = "true|true" ]; }
stop_hidden() { [ "$(stop_item | cut -d'|' -f1)" = false ]; }
expected_menu="نمایش تقویم|true|true
ساعات شرعی امروز|true|true
-|true|true
توقف پخش اذان|false|false
تنظیمات|true|true
درباره|true|true
-|true|true
خروج|true|true"
layout=$(menu_items | cut -d'|' -f1-3)
[ "$layout" = "$expected_menu" ] || fail "the menu while nothing plays is
$layout
not
$expected_menu"

# --- Windows beside the panel, found by what they are: the month view by its size, the
# balloon and the toast by their titles.
daylune_windows() { xwininfo -root -tree | awk '/\("daylune" "Daylune"\)/ {print $1}'; }
viewable() { [ "$(map_state_of "$1")" = IsViewable ]; }
month_view_id() { xwininfo -root -tree | grep '("daylune" "Daylune")' | awk '/ 229x280\+/ {print $1; exit}'; }
balloon_id() { xwininfo -root -tree | awk '/"balloon": \("daylune"/ {print $1; exit}'; }
balloon_focused() {
    local id; id=$(balloon_id)
    [ -n "$id" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$((id))" ]
}
toast_id() { xwininfo -root -tree | awk '/"toast"/ {print $1; exit}'; }
shown() { local id; id=$("$1"); [ -n "$id" ] && viewable "$id"; }
hidden() { local id; id=$("$1"); [ -z "$id" ] || ! viewable "$id"; }
# beside_panel EDGE WHAT ID: the window stands at the right edge of the screen, against the
# panel along EDGE: at the end of the work area the panel leaves.
beside_panel() {
    local x y w h ax ay aw ah want
    IFS=, read -r x y w h <<< "$(place_of "$3")"
    IFS=, read -r ax ay aw ah <<< "$(work_area)"
    want=$ay
    [ "$1" = bottom ] && want=$((ay + ah - h))
    echo "panel at the $1 (work area $ax,$ay ${aw}x$ah): the $2 stands at $x,$y (${w}x$h)"
    [ $((x + w)) -eq $((ax + aw)) ] && [ "$y" -eq "$want" ] ||
        fail "with the panel at the $1 the $2 stands at $x,$y (${w}x$h), not against the panel at the right"
}

# check_edge EDGE: with the panel along EDGE, the host's Activate shows the balloon, and the
# menu's "نمایش تقویم" the month view, both beside the panel.
check_edge() {
    until_ok 5 panel_at "$1" || fail "the panel takes $(work_area) from the screen, not the $1"
    bus_json call "$service" "$path" org.kde.StatusNotifierItem Activate ii 0 0 > /dev/null ||
        fail "Activate was refused"
    if until_ok 3 shown balloon_id; then
        beside_panel "$1" balloon "$(balloon_id)"
        # It has the focus: Escape puts it away.
        until_ok 3 balloon_focused || fail "the balloon did not get the focus"
        xdotool key Escape
        until_ok 5 hidden balloon_id || fail "the balloon stayed after Escape"
    else
        fail "Activate showed no balloon with the panel at the $1"
    fi
    menu_click "نمایش تقویم" || fail "the host's click on the menu's first item was refused"
    if until_ok 5 shown month_view_id; then
        beside_panel "$1" "month view" "$(month_view_id)"
    else
        fail "the menu's first item showed no month view with the panel at the $1"
    fi
    sleep 1
    local shot=$artifacts/tray-dbus-$1.png
    import -window root "$shot" || fail "no screenshot"
    # The panel shows the day: dark strokes at its clock end, where the rest of it is plain.
    local ax ay aw ah band
    IFS=, read -r ax ay aw ah <<< "$(work_area)"
    band="+0"
    [ "$1" = bottom ] && band="+$((ay + ah))"
    local icon rest
    icon=$(convert "$shot" -crop "40x$((768 - ah))+984$band" +repage -colorspace Gray \
        -threshold 50% -format '%[fx:1 - mean]' info:)
    rest=$(convert "$shot" -crop "400x$((768 - ah))+300$band" +repage -colorspace Gray \
        -threshold 50% -format '%[fx:1 - mean]' info:)
    awk -v i="$icon" -v r="$rest" 'BEGIN {exit !(i > 0.02 && r < 0.001)}' ||
        fail "with the panel at the $1 its clock end shows no day ($icon dark, the rest $rest)"
}

mkdir -p "$artifacts"
check_edge bottom

# --- A second start hands over and exits: still one item, the first program's.
timeout 10 "$work/daylune" > "$work/second.log" 2>&1
rc=$?
[ $rc -eq 0 ] || fail "the second start exited with $rc"
sleep 1
[ "$(items)" = "$item" ] || fail "after a second start the watcher holds: $(items)"

# --- The panel moves to the top of the screen, as its user may move it.
xfconf-query -c xfce4-panel -p /panels/panel-1/position -s "$(panel_position top)" ||
    fail "the panel could not be moved"
check_edge top

# --- The noon prayer: the toast beside the panel, and the stop item while the call plays.
echo "checks before the prayer done $((SECONDS - started)) s after the start, $((due - ${EPOCHREALTIME%.*})) s before its minute"
[ "${EPOCHREALTIME%.*}" -lt "$due" ] ||
    fail "the checks before the prayer's minute ran past it: make start_margin longer"
until_ok $((due - ${EPOCHREALTIME%.*} + 5)) shown toast_id ||
    { fail "no toast within 5 s of the prayer's minute"; cat "$work/daylune.log"; exit 1; }
beside_panel top toast "$(toast_id)"
if until_ok 5 stop_visible; then
    echo "menu while the call to prayer plays:"; menu_items | sed 's/^/    /'
    layout=$(menu_items | cut -d'|' -f1-3)
    [ "$layout" = "${expected_menu/توقف پخش اذان|false|false/توقف پخش اذان|true|true}" ] ||
        fail "the menu while the call to prayer plays is
$layout"
    menu_click "توقف پخش اذان" || fail "the host's click on the stop item was refused"
    until_ok 5 stop_hidden || fail "the stop item stayed after the call to prayer was stopped"
else
    fail "no stop item within 5 s of the call to prayer: $(menu_items)"
fi

kill -TERM "$daylune"
wait "$daylune"
rc=$?
[ $rc -eq 0 ] || fail "SIGTERM ended the program with status $rc"
no_items() { [ -z "$(items)" ]; }
until_ok 5 no_items || fail "the item stayed registered after the program ended: $(items)"

if [ $failures -gt 0 ]; then
    echo "--- daylune.log"; cat "$work/daylune.log"
    echo "--- second.log"; cat "$work/second.log"
    echo "--- panel.log"; cat "$work/panel.log"
    echo "$failures failure(s)"
    exit 1
fi
echo "D-Bus tray end to end: all checks passed"

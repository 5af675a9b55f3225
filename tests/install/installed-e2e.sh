#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the installed tray program as the desktop's menu would, from its desktop entry's Exec
# line with the prefix's bin on PATH, on a desktop of its own (Xvfb, openbox, xcompmgr, trayer)
# and with a home of its own: checks that its icon lands in the tray, that it finds its call to
# prayer's player in <prefix>/lib/daylune, that it writes nothing into the installation and that SIGTERM
# ends it cleanly.
#
#     installed-e2e.sh CMAKE BUILD_DIR
set -u
cmake=$1
build=$2
. "$(dirname "$0")/../x-desktop.sh"

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1 ||
    { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }
touch "$work/installed"
desktop=("$prefix"/share/applications/*.desktop)
exec_line=$(sed -n 's/^Exec=//p' "${desktop[0]}")

# Only the noon call to prayer on in the user's settings (in the desktop's own home), at a place
# where it falls in the coming minute: the program starts its player a minute ahead of it.
unset DAYLUNE_SETTINGS
settings=$XDG_CONFIG_HOME/daylune/daylune.ini
mkdir -p "$(dirname "$settings")"
printf '[PLAY AZAN]\nsobh=0\ndhohr=1\nasr=0\nmaghrib=0\nisha=0\n' > "$settings"
noon_prayer_after 12 "$prefix/bin/daylune-cli" "$settings"

start_x_server

start_window_manager
start_compositor
start_tray_host
start_sound_server

mkdir -p "$work/elsewhere"
# shellcheck disable=SC2086 # the Exec line is a command line
(cd "$work/elsewhere" && PATH="$prefix/bin:$PATH" exec $exec_line) > "$work/daylune.log" 2>&1 &
daylune=$!
pids+=($daylune)
until_ok 15 one_icon || fail "no icon of the installed program in the tray"
player=$prefix/lib/daylune/daylune-player
[ -x "$player" ] || fail "no player at $player"
# The installed player, run by the program.
until_ok 20 runs_child "$daylune" "$player" ||
    fail "the installed program did not start its player ahead of the call to prayer"
sleep 1
kill -0 "$daylune" 2>/dev/null || fail "the installed program ended by itself"

kill -TERM "$daylune"
timeout 10 tail --pid="$daylune" -f /dev/null || fail "still running 10 s after SIGTERM"
wait "$daylune"
rc=$?
[ $rc -eq 0 ] || fail "SIGTERM ended the program with status $rc"

find "$prefix" -newer "$work/installed" -print | grep . && fail "files written into the prefix"
[ -f "$XDG_CONFIG_HOME/daylune/daylune.ini" ] || fail "the user's settings file is gone"

if [ $failures -gt 0 ]; then
    echo "--- daylune.log"; cat "$work/daylune.log"
    echo "$failures failure(s)"
    exit 1
fi
echo "the installed program ran from its desktop entry"

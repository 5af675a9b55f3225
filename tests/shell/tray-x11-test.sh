#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the tests that need a real tray (TrayX11Test.cpp) on a desktop of their own: an X server
# (Xvfb), a window manager (openbox) and a tray host (trayer) along the bottom edge, all
# started and stopped here.
#
#     tray-x11-test.sh PATH/TO/shell_x11_tests
set -u
tests=$1
. "$(dirname "$0")/../x-desktop.sh"

start_x_server
start_window_manager
start_tray_host
sleep 0.5

"$tests"

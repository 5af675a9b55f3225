#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the month of alarms (SoakTest.cpp) with a sound server of its own, whose one sink plays
# into nothing, so that the call to prayer plays as on a desktop. The windows are offscreen.
#
#     soak-test.sh PATH/TO/shell_soak_tests
set -u
tests=$1
. "$(dirname "$0")/../x-desktop.sh"

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export LSAN_OPTIONS="suppressions=$(dirname "$0")/../lsan-third-party.supp"
start_sound_server

"$tests"

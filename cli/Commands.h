// SPDX-License-Identifier: GPL-3.0-or-later
// Each command of daylune-cli takes its arguments as the table of commands parsed them and
// returns the exit status; bad input is thrown as a UsageError.
#pragma once

#include "CliSupport.h"

namespace cli {

// Runs the command that argv[1] (and argv[2] for a subcommand) names with the arguments after
// it, as main() does, and returns the exit status: 0, 1 when the command failed, 2 for bad
// input (both with one line on standard error).
int run(int argc, const char* const* argv);

int cmdToday(const Args& args);
int cmdConvert(const Args& args);
int cmdRange(const Args& args);
int cmdMonth(const Args& args);
int cmdTimes(const Args& args);
int cmdTimetable(const Args& args);
int cmdCalendar(const Args& args);
int cmdSky(const Args& args);
int cmdEvents(const Args& args);
int cmdEventsAdd(const Args& args);
int cmdEventsMine(const Args& args);
int cmdEventsRemove(const Args& args);
int cmdPackages(const Args& args);
int cmdLocate(const Args& args);
int cmdIcs(const Args& args);

} // namespace cli

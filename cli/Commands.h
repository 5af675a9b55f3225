// SPDX-License-Identifier: GPL-3.0-or-later
// Each command of daylune-cli takes the arguments after its name and returns the exit status;
// bad input is thrown as a UsageError.
#pragma once

#include <string>
#include <vector>

namespace cli {

// Runs the command that argv[1] names with the arguments after it, as main() does, and returns
// the exit status: 0, 1 when the command failed, 2 for bad input (both with one line on
// standard error).
int run(int argc, const char* const* argv);

int cmdToday(const std::vector<std::string>& argv);
int cmdConvert(const std::vector<std::string>& argv);
int cmdRange(const std::vector<std::string>& argv);
int cmdMonth(const std::vector<std::string>& argv);
int cmdTimes(const std::vector<std::string>& argv);
int cmdEvents(const std::vector<std::string>& argv);
int cmdPackages(const std::vector<std::string>& argv);
int cmdLocate(const std::vector<std::string>& argv);
int cmdIcs(const std::vector<std::string>& argv);

} // namespace cli

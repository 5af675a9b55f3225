// Each command of daylune-cli takes the arguments after its name and returns the exit status;
// bad input is thrown as a UsageError.
#pragma once

#include <string>
#include <vector>

namespace cli {

int cmdToday(const std::vector<std::string>& argv);
int cmdConvert(const std::vector<std::string>& argv);
int cmdRange(const std::vector<std::string>& argv);
int cmdMonth(const std::vector<std::string>& argv);
int cmdTimes(const std::vector<std::string>& argv);
int cmdEvents(const std::vector<std::string>& argv);
int cmdPackages(const std::vector<std::string>& argv);
int cmdLocate(const std::vector<std::string>& argv);

} // namespace cli

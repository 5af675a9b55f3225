// SPDX-License-Identifier: GPL-3.0-or-later
// daylune-cli: Daylune's calendars and prayer times from the command line.
#include "CommandLine.h"
#include "Commands.h"

#include <clocale>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // The Gregorian month names follow the user's regional settings.
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    platform::useUtf8Console();
    const std::vector<std::string> arguments = platform::utf8Arguments(argc, argv);
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
    return cli::run(int(pointers.size()), pointers.data());
}

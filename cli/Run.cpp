// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of daylune-cli: which command the words name, its arguments as the table of
// commands declares them, and how a failure is told.
#include "CommandTable.h"
#include "Commands.h"

#include <algorithm>
#include <iostream>

int cli::run(int argc, const char* const* argv) {
    if (argc < 2) {
        std::cerr << usage();
        return 2;
    }
    const std::vector<std::string> words(argv + 1, argv + argc);
    const std::string& name = words.front();
    if (name == "--help" || name == "-h" || name == "help") {
        std::cout << usage();
        return 0;
    }
    const Command* command = findCommand(words);
    if (!command) {
        std::cerr << "daylune-cli: unknown command '" << name << "' (see daylune-cli --help)\n";
        return 2;
    }
    const std::vector<std::string> rest(words.begin() + static_cast<long>(nameWords(*command)),
                                        words.end());
    if (std::find(rest.begin(), rest.end(), "--help") != rest.end()) {
        std::cout << commandHelp(*command);
        return 0;
    }
    try {
        return command->run(parseArgs(rest, command->options, command->maxPositional));
    } catch (const cli::UsageError& e) {
        std::cerr << "daylune-cli " << name << ": " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "daylune-cli " << name << ": " << e.what() << '\n';
        return 1;
    }
}

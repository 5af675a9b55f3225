// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of daylune-cli in one table: the parser takes each command's options from it,
// --help prints it, and the bash completion is generated from it at build time, so a command
// or an option is declared once.
#pragma once

#include "CliSupport.h"

#include <span>
#include <string>
#include <string_view>

namespace cli {

struct Command {
    // "events add": a subcommand is named by its command's name and its own.
    std::string_view name;
    // The positionals as the usage shows them ("FROM TO", "[JY JM]"), and how many are taken;
    // too few is the command's own message to give.
    std::string_view positionals;
    std::size_t maxPositional;
    std::span<const Option> options;
    // What the command does; each line is a paragraph of the help, wrapped where it is printed.
    std::string_view summary;
    int (*run)(const Args& args);
};

std::span<const Command> commands();

// The command that the leading words of `words` name, the longest name that matches ("events
// add" before "events"); nullptr when none does.
const Command* findCommand(std::span<const std::string> words);

// The number of words in the command's name: 2 for "events add".
std::size_t nameWords(const Command& command);

// The text of daylune-cli --help.
std::string usage();

// The text of daylune-cli COMMAND --help: the command's synopsis, what it does and its options.
std::string commandHelp(const Command& command);

// A bash completion script for daylune-cli: the commands, each command's options and the values
// an option takes where the usage names them ("iran|arithmetic", "0-7", a FILE).
std::string bashCompletion();

} // namespace cli

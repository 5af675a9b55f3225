// SPDX-License-Identifier: GPL-3.0-or-later
// A command-line program's arguments and output in UTF-8, the encoding of every text in memory.
//
//     int main(int argc, char** argv) {
//         platform::useUtf8Console();
//         const std::vector<std::string> args = platform::utf8Arguments(argc, argv);
//
// On Linux the arguments are the bytes the shell passed, UTF-8 on every current desktop. On
// Windows the C runtime hands main() the arguments in the system's ANSI code page, where a
// Persian title or place name becomes question marks: they are taken from the wide command line
// instead, and the console is told that the output is UTF-8 (a pipe or a file gets the bytes
// unchanged).
#pragma once

#include <string>
#include <vector>

namespace platform {

// argv[0] to argv[argc - 1] as UTF-8.
std::vector<std::string> utf8Arguments(int argc, const char* const* argv);

// Makes a console show what the program writes as UTF-8; nothing where that is so already.
void useUtf8Console();

} // namespace platform

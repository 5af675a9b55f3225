// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

namespace platform {

std::vector<std::string> utf8Arguments(int argc, const char* const* argv) {
    return std::vector<std::string>(argv, argv + argc);
}

void useUtf8Console() {}

} // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "SmallFile.h"

std::string platform::largerThan(std::size_t maxBytes) {
    return "larger than " + std::to_string(maxBytes / 1024) + " KB";
}

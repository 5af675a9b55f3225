// SPDX-License-Identifier: GPL-3.0-or-later
// What the user's regional settings say, for the parts of Daylune that follow them.
#pragma once

#include <string>

namespace platform {

// The decimal separator of the user's regional settings as UTF-8: "." or "," for most, "٫"
// (U+066B) for a few (Pashto). Read from the environment's locale, whether or not the process has
// adopted it; "." when the locale cannot be loaded.
std::string decimalSeparator();

} // namespace platform

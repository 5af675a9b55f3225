// SPDX-License-Identifier: GPL-3.0-or-later
// What the user's regional settings say, for the parts of Daylune that follow them.
#pragma once

#include <string>

namespace platform {

// Abbreviated name of Gregorian month 1..12 in the user's regional settings, as UTF-8 ("Mar"
// under the C locale). Empty for a month outside 1..12. The process must have adopted the
// user's locale (setlocale(LC_ALL, "")) for anything but the C locale's names.
std::string shortGregorianMonthName(int month);

// The decimal separator of the user's regional settings as UTF-8: "." or "," for most, "٫"
// (U+066B) for a few (Pashto). Read from the environment's locale, whether or not the process has
// adopted it; "." when the locale cannot be loaded.
std::string decimalSeparator();

} // namespace platform

// The three-line date text of the tray balloon and the month view's hints: the Jalali, Hijri
// and Gregorian dates of one day, each "day month-name year" with ASCII digits.
#pragma once

#include "JalaliLib.h"

#include <string>
#include <string_view>

// Lines are joined by `separator` (a carriage return in the balloon and the hints) with none
// after the last. The Gregorian month name comes from the caller, who knows the user's
// regional settings. The Hijri date is the one hijriCalendar() gives.
std::string threeLineDateText(dateRec gregorian, std::string_view gregorianMonthName,
                              std::string_view separator = "\r");

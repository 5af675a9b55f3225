// SPDX-License-Identifier: GPL-3.0-or-later
// The events of a Jalali year as an iCalendar file (RFC 5545), for calendar programs that do not
// know the Jalali and Hijri calendars: every occasion of the active packages and of the user's
// own events becomes an all-day event on its Gregorian day.
//
//     const std::string ics = events::yearCalendar(1405, settings.activePackages,
//                                                  events::packageFolders(), {2026, 3, 1, 8, 0,
//                                                  0});
//
// Lines end in CR LF and are folded at 75 octets, never inside a UTF-8 character; texts are
// UTF-8. An event's UID is made of its day, its package and its name, so a file written again
// replaces the events of the first in a calendar that imported it instead of doubling them.
// A holiday carries the category "تعطیل" and the colour red, which calendar programs colour by.
// Reading the packages throws as daysEvents() does.
#pragma once

#include "EventsDB.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace events {

struct UtcTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The calendar's name (X-WR-CALNAME): "مناسبت‌های ۱۴۰۵".
std::string yearCalendarName(int jalaliYear);

// The whole file: every day of the Jalali year (1 Farvardin to the end of Esfand), its events
// in the order daysEvents() gives them. `stamp` is the DTSTAMP of every event, the time the
// file is written.
std::string yearCalendar(int jalaliYear, std::string_view activePackages,
                         const std::vector<std::filesystem::path>& folders, UtcTime stamp);

// One content line, escaped by the caller, folded at 75 octets and ended by CR LF.
std::string foldedLine(std::string_view line);
// A TEXT value with its backslashes, semicolons, commas and line breaks escaped.
std::string escapedText(std::string_view text);

} // namespace events

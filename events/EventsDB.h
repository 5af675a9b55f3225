// SPDX-License-Identifier: GPL-3.0-or-later
// Event packages: SQLite files "*.s3db" that hold the events of one calendar (Jalali, Gregorian
// or lunar Hijri) keyed by month and day, and a `db_definition` table that describes them.
// A row may follow a rule instead of a fixed day, in optional columns of the events table:
//     nth      instead of `day`: the nth day of the month, or with `weekday` the nth such
//              weekday; counted from the month's end when negative (-1 the last)
//     weekday  0 Saturday .. 6 Friday, with `nth`
//     offset   days added to the day the rule names (-1 its eve)
//     year     only in that year of the package's calendar
//     calendar "jal", "gre" or "hij": the calendar of the row's numbers, where it is not the
//              package's
// and `month` may be empty: the row stands on its day of every month. A reader of the first
// format reads `month` and `day` only, so a row that must not show every year on them leaves
// `day` empty and says its day with `nth` (nth 3 is the 3rd), and a row of every month, whose
// `month` is empty, is passed over by it.
//
// Packages are looked for in a list of folders, in order: the program's own `DB/events` and then
// the user's, where a file shadows a program file of the same name (packageFolders()). Callers
// pass the folders, so tests can point them anywhere. Nothing is cached: every call lists the
// folders and opens each package anew, read-only.
//
//     const auto folders = events::packageFolders();
//     const events::DayEvents day =
//         events::dayEvents(calendarDayOf({2024, 3, 20}), "iran-jalali.s3db|", folders);
//     day.isHoliday;     // true on 1 Farvardin
//     day.eventsText();  // each name ended by a carriage return
//
// A file that is not a database, or lacks a table or a column that a query names, throws a
// PackageError naming the file and giving SQLite's message; the read stops at that file.
// Texts are UTF-8.
#pragma once

#include "HijriCalendar.h"
#include "Sqlite.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace events {

// The program's packages, then the user's: platform::programDataDir()/DB/events and
// platform::userDataDir()/events.
std::vector<std::filesystem::path> packageFolders();

struct PackageFile {
    std::string fileName; // name and extension, no folder: what activePackages holds
    std::filesystem::path path;
};

// Every file (not folder) named "*.s3db" in the folders, hidden ones included. A name found in
// a later folder replaces the same name of an earlier one. Sorted by file name, so that the
// order is the same on every system. A missing folder holds no packages.
std::vector<PackageFile> listPackages(const std::vector<std::filesystem::path>& folders);

// The user's own events (OwnEvents.h): the package in the user's folder that is active from
// the day it is made, whether or not activePackages names it.
inline constexpr std::string_view kOwnPackage = "my-events.s3db";

// activePackages is the settings text: the file names of the chosen packages, each followed by
// "|". A package is active when its file name equals one of those entries, case included.
bool isActivePackage(std::string_view fileName, std::string_view activePackages);

// Whether a file name can stand in activePackages: one that holds the separator "|" cannot, so
// such a package is never active (and never matched through the parts of its name).
bool canBeActive(std::string_view fileName);

// The package's calendar kind: the first "CALENDAR" value of its db_definition with ASCII
// capitals made small ("jal", "gre", "hij", or anything else); empty when it has none.
std::string readCalendarKind(const std::filesystem::path& file);

struct DayEvents {
    // Every event of the day, package after package in listing order, and within a package in
    // row order.
    std::vector<std::string> names;
    // Of each name: whether it is a holiday, and the file name of its package.
    std::vector<bool> holidays;
    std::vector<std::string> packages;
    // True when one of these events is a holiday.
    bool isHoliday = false;

    // The names, each ended by a carriage return, as the day details dialog shows them.
    std::string eventsText() const;
};

// The events of one day, given in all three calendars, over the active packages and the user's
// own. In a Hijri package an event of the 30th stands on the
// month's last day when the month has 29 days that year (after the day's own events). A rule
// with an offset that leaves the day in another Hijri month reads that month from
// hijriDayOf(), the calendar the program shows.
DayEvents dayEvents(const CalendarDay& day, std::string_view activePackages,
                    const std::vector<std::filesystem::path>& folders);

// The same for many days at once, one result per day in the order given: each active package
// is opened and queried once for all of them, which is what a month view needs.
std::vector<DayEvents> daysEvents(const std::vector<CalendarDay>& days,
                                  std::string_view activePackages,
                                  const std::vector<std::filesystem::path>& folders);

struct PackageRow {
    std::string fileName;
    std::string displayName; // the package's "DB_NAME"; empty when it cannot be read
    bool active = false;
    std::string error; // why the package cannot be read (SQLite's message); empty when it can
};

// The packages that have a "DB_NAME", in listing order, each with whether it is active (the
// user's own always is); and in
// their place those that cannot be read, each with its error, so that one bad file hides none
// of the others. A folder that cannot be listed throws a PackageError.
std::vector<PackageRow> fillPackageList(std::string_view activePackages,
                                        const std::vector<std::filesystem::path>& folders);

// The description of one package; a key the package lacks gives no text.
struct PackageInfo {
    std::optional<std::string> name;         // "DB_NAME"
    std::optional<std::string> author;       // "AUTHOR"
    std::optional<std::string> lastUpdate;   // "LAST_UPDATE"
    std::optional<std::string> calendarText; // from "CALENDAR", calendarDisplayText()
    std::string eventCount;                  // events whose `id` is not null, in decimal
    std::optional<std::string> provider;     // "PROVIDER", may be several lines
};

// The text shown for a calendar kind ("jal", "gre", "hij"); none for any other kind.
std::optional<std::string_view> calendarDisplayText(std::string_view kind);

// The description of the listed package of that file name; nothing when its db_definition
// table has no rows. A name that is not a listed package throws a PackageError.
std::optional<PackageInfo> readPackageInfo(std::string_view fileName,
                                           const std::vector<std::filesystem::path>& folders);

} // namespace events

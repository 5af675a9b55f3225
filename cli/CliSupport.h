// SPDX-License-Identifier: GPL-3.0-or-later
// Argument parsing, validation and output helpers shared by the commands of daylune-cli.
#pragma once

#include "JalaliLib.h"
#include "Settings.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Bad input from the command line: main() prints it on one line and exits with status 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Args {
    std::vector<std::string> positional;
    std::map<std::string, std::string> values; // --flag VALUE
    std::set<std::string> switches;            // --flag

    bool has(const std::string& flag) const { return switches.count(flag) || values.count(flag); }
    std::optional<std::string> value(const std::string& flag) const;
};

// An option of a command as the table of commands declares it.
struct Option {
    std::string_view flag;  // "--from"
    std::string_view value; // what follows it in the usage ("gregorian|jalali", "FILE"); empty:
                            // a switch that takes no value; in brackets ("[NAME]"): a value
                            // that may be left out, an empty one then
    std::string_view help;  // one line for the command's --help
};

// Splits argv into positionals, flags that take a value and switches, as `options` declares
// them. An unknown flag, a value flag without its value, or more positionals than maxPositional
// is a UsageError.
Args parseArgs(const std::vector<std::string>& argv, std::span<const Option> options,
               std::size_t maxPositional);

enum class Calendar { Gregorian, Jalali };

// "gregorian" or "jalali"; anything else is a UsageError naming `what`.
Calendar parseCalendar(std::string_view text, std::string_view what);

// A YYYY-MM-DD date in the given calendar, checked against the month's length and the domain
// of the conversions (from 1600-03-20 Gregorian, from 979 Jalali) up to year 9999. The message
// of a UsageError names `what`.
dateRec parseDate(std::string_view text, Calendar calendar, std::string_view what);

// A whole number in [lo, hi]; anything else is a UsageError naming `what`.
std::int64_t parseInteger(std::string_view text, std::int64_t lo, std::int64_t hi,
                          std::string_view what);

// A finite real number with a point as separator in [lo, hi]; a UsageError naming `what` else.
double parseReal(std::string_view text, double lo, double hi, std::string_view what);

// "2024-03-20": zero-padded month and day.
std::string isoDate(dateRec d);

// English weekday name of a Gregorian date ("Wednesday"), for machine-readable output.
std::string_view englishWeekday(dateRec g);

// The settings a command works with: those of the file after --settings, else those of the
// file the tray program uses (settingsFilePath()). A --settings file that does not exist is a
// UsageError, since a mistyped name would otherwise give every default without a word.
Settings loadCliSettings(const Args& args);

// --lat, --lon and --tz over the settings' place and time zone.
void takePlaceOptions(const Args& args, Settings& s);

// The settings of a command that computes times, as loadCliSettings gives them with the place,
// time zone, method and asr rule of the options over them (--lat, --lon, --tz, --method,
// --asr); without a method in either, the method of the place (places::methodFollowsPlace).
Settings loadCliTimeSettings(const Args& args);

// Makes the lunar calendar of the settings the one hijriDayOf() gives, or the one of
// --hijri iran|arithmetic when given (anything else is a UsageError). A lunar table file that
// cannot be used is reported on standard error, and the built-in table stays.
void useHijriCalendarOf(const Args& args, const Settings& settings);
// The same with the settings of loadCliSettings().
void useHijriCalendarOf(const Args& args);

std::string jsonString(std::string_view text);
std::string jsonDate(dateRec d); // {"year":2024,"month":3,"day":20}
// A number of hours as JSON writes a zone: 3.5, -2.5, 1.
std::string jsonHours(double hours);

} // namespace cli

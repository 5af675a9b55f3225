// SPDX-License-Identifier: GPL-3.0-or-later
// The lunar Hijri date the program shows: by Iran's table of months, where the months begin on
// the days the Calendar Center of the University of Tehran publishes after the moon is sighted,
// or by the arithmetical calendar of HijriLib.h. The user chooses, and may move the result by
// up to two days either way for a sighting the table does not know yet.
//
//     setHijriCalendar({iranLunarTable(), {HijriMode::iranTable, 0}});
//     hijriDayOf({2026, 6, 25});   // {{1448, 1, 10}, 29, HijriSource::predicted}
//
// Iran's table covers 1265/1 (28 November 1848) to 1449/12 (2028). Outside it the arithmetical
// calendar runs on, shifted by the few days that make it meet the table's first and last
// months: so no date is repeated or skipped across the seams, and every month has 29 or 30
// days. The table's last month starts on its listed day and has its arithmetical length.
//
// A table file is text, one month a line, fields separated by tabs:
//     hijri_year  hijri_month  first_day (YYYY-MM-DD)  status  [source]
// with status "published", "observed" or "predicted"; empty lines and lines starting with '#'
// are skipped. A file can replace months of a table or extend it at either end, as long as the
// months it leaves still run on; a file that does not read, or that would break the run, throws
// a LunarTableError naming the file and the line, and the table it was laid over stays.
#pragma once

#include "HijriLib.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Where a shown Hijri date comes from.
enum class HijriSource : std::uint8_t {
    published,  // as printed in the official calendar of its time
    observed,   // the month began on another day than printed, after the moon was sighted
    predicted,  // printed or forecast ahead; may change once the moon is sighted
    arithmetic, // the arithmetical calendar, outside the table or by the user's choice
};

// "published", "observed", "predicted", "arithmetic": the names of the table files and the CLI.
std::string_view hijriSourceName(HijriSource source) noexcept;

struct HijriDay {
    dateRec date;                   // Hijri year, month [1, 12], day [1, 30]
    std::uint16_t monthLength = 30; // [29, 30]
    HijriSource source = HijriSource::arithmetic;
    friend bool operator==(const HijriDay&, const HijriDay&) = default;
};

struct LunarMonth {
    std::uint16_t year = 0;  // Hijri
    std::uint16_t month = 0; // [1, 12]
    dateRec firstDay;        // Gregorian
    HijriSource source = HijriSource::published;
    std::string origin; // the table's source column, free text
    std::string file;   // where the row was read, for errors; empty when compiled in
    std::uint32_t line = 0;
};

class LunarTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The month rows of one table file's text, in file order. Throws a LunarTableError
// "<fileName>:<line>: <cause>" at the first line that does not read.
std::vector<LunarMonth> parseLunarTable(std::string_view text, std::string_view fileName);

// The arithmetical calendar's day of a Julian day number, with its month's length.
HijriDay arithmeticHijriDay(std::int32_t julianDay) noexcept;

class LunarTable {
public:
    LunarTable() = default; // no months: the arithmetical calendar everywhere

    // The rows in any order; one row per month, consecutive months 29 or 30 days apart.
    // Throws a LunarTableError naming the offending row's file and line.
    explicit LunarTable(std::vector<LunarMonth> months);

    // This table with the rows laid over it: a row replaces the month of the same year and
    // number, or extends the table. Throws as the constructor does; *this never changes.
    LunarTable withRows(std::vector<LunarMonth> rows) const;

    // The Hijri day of a Julian day number (from 1948440 on).
    HijriDay dayOf(std::int32_t julianDay) const noexcept;

    const std::vector<LunarMonth>& months() const noexcept { return m_months; }

private:
    // What a lookup reads, 8 bytes a month, so that the whole table stays in the cache.
    struct Start {
        std::int32_t firstJd;
        std::uint16_t year;
        std::uint8_t month;
        HijriSource source;
    };
    std::vector<LunarMonth> m_months; // by year and month
    std::vector<Start> m_starts;      // m_months[i]'s first day
    std::int32_t m_shiftBefore = 0;   // added to a day before the table, arithmetic
    std::int32_t m_shiftAfter = 0;    // the same after the table's last month starts
};

// Iran's table as it was built into the program.
std::shared_ptr<const LunarTable> iranLunarTable();

// A table of every month from the first the program knows until the year 3000 is under 200 KB.
inline constexpr std::size_t kMaxLunarTableBytes = 256 * 1024;

// The table of the program with the table files laid over it in order; a missing file is
// passed over, and a file that cannot be read or used adds its error to `errors` and nothing
// to the table. Only a regular file of up to kMaxLunarTableBytes is read, and a FIFO at its
// path is not waited on.
std::shared_ptr<const LunarTable>
iranLunarTableWithFiles(const std::vector<std::filesystem::path>& files,
                        std::vector<std::string>& errors);

enum class HijriMode : std::uint8_t { iranTable, arithmetic };

struct HijriCalendar {
    std::shared_ptr<const LunarTable> table = iranLunarTable(); // used in iranTable mode
    HijriMode mode = HijriMode::iranTable;
    int correction = 0; // [-2, 2] days: +1 shows the date of the day after

    // Inline, so that a caller's date goes in as its three fields.
    HijriDay dayOf(dateRec gregorian) const noexcept {
        const std::int32_t jd =
            gregorianToJulianDay(gregorian.year, gregorian.month, gregorian.day) + correction;
        if (mode == HijriMode::arithmetic || !table) return arithmeticHijriDay(jd);
        return table->dayOf(jd);
    }
};

inline constexpr int kMaxHijriCorrection = 2;

// The calendar the whole program shows, chosen by the settings; Iran's table until set.
const HijriCalendar& hijriCalendar() noexcept;
void setHijriCalendar(HijriCalendar calendar);

// By hijriCalendar().
inline HijriDay hijriDayOf(dateRec gregorian) noexcept {
    return hijriCalendar().dayOf(gregorian);
}

// One day in the three calendars, the Hijri one by hijriCalendar().
struct CalendarDay {
    dateRec gregorian;
    dateRec jalali;
    HijriDay hijri;
};
CalendarDay calendarDayOf(dateRec gregorian) noexcept;

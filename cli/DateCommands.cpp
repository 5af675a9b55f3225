// SPDX-License-Identifier: GPL-3.0-or-later
// today, convert, range and month: the calendar side of daylune-cli.
#include "CliSupport.h"
#include "Commands.h"
#include "DateText.h"
#include "HijriCalendar.h"
#include "JalaliLib.h"

#include <cstdio>
#include <cstring>
#include <iostream>

namespace cli {

namespace {

std::string convertJson(dateRec g) {
    const CalendarDay day = calendarDayOf(g);
    return "{\"gregorian\":" + jsonDate(g) + ",\"jalali\":" + jsonDate(day.jalali) +
           ",\"hijri\":" + jsonDate(day.hijri.date) +
           ",\"hijriSource\":" + jsonString(hijriSourceName(day.hijri.source)) +
           ",\"weekday\":" + jsonString(englishWeekday(g)) + "}";
}

// In ASCII digits: --persian-digits turns the whole output.
std::string threeLines(dateRec g) {
    return threeLineDateText(g, Digits::latin, "\n");
}

// Writes "YYYY-MM-DD" at p without going through printf; the range command formats half a
// million of these.
char* putIso(char* p, dateRec d) {
    unsigned y = d.year;
    if (y > 9999) { // a Jalali year past 9999 never reaches here, but keep the text whole
        p += std::snprintf(p, 8, "%u", y);
    } else {
        p[3] = char('0' + y % 10), y /= 10;
        p[2] = char('0' + y % 10), y /= 10;
        p[1] = char('0' + y % 10), y /= 10;
        p[0] = char('0' + y % 10);
        p += 4;
    }
    *p++ = '-';
    *p++ = char('0' + d.month / 10);
    *p++ = char('0' + d.month % 10);
    *p++ = '-';
    *p++ = char('0' + d.day / 10);
    *p++ = char('0' + d.day % 10);
    return p;
}

} // namespace

int cmdToday(const Args& args) {
    useHijriCalendarOf(args);
    const dateRec g = todayGregorian();
    if (args.has("--json"))
        std::cout << convertJson(g) << '\n';
    else
        std::cout << threeLines(g) << '\n';
    return 0;
}

int cmdConvert(const Args& args) {
    if (args.positional.empty()) throw UsageError("a date YYYY-MM-DD is needed");
    useHijriCalendarOf(args);
    const Calendar from =
        args.value("--from") ? parseCalendar(*args.value("--from"), "--from") : Calendar::Gregorian;
    const dateRec d = parseDate(args.positional[0], from, "date");
    const dateRec g = from == Calendar::Gregorian ? d : jalaliToGregorian(d.year, d.month, d.day);
    if (args.has("--json"))
        std::cout << convertJson(g) << '\n';
    else
        std::cout << persianWeekdayName(g) << '\n' << threeLines(g) << '\n';
    return 0;
}

int cmdRange(const Args& args) {
    if (args.positional.size() != 2) throw UsageError("FROM and TO dates are needed");
    useHijriCalendarOf(args);
    const dateRec from = parseDate(args.positional[0], Calendar::Gregorian, "FROM");
    const dateRec to = parseDate(args.positional[1], Calendar::Gregorian, "TO");
    const auto key = [](dateRec d) { return d.year * 10000L + d.month * 100L + d.day; };
    if (key(to) < key(from))
        throw UsageError("TO: '" + args.positional[1] + "' is before FROM '" + args.positional[0] +
                         "'");

    static char buffer[1 << 16];
    constexpr std::size_t kLine = 3 * 11 + 3 * 3; // room for three dates with 5-digit years
    std::size_t used = 0;
    for (dateRec g = from;; g = nextGregorianDay(g)) {
        if (used + kLine > sizeof buffer) {
            std::fwrite(buffer, 1, used, stdout);
            used = 0;
        }
        char* p = buffer + used;
        p = putIso(p, g);
        *p++ = ' ';
        p = putIso(p, gregorianToJalali(g.year, g.month, g.day));
        *p++ = ' ';
        p = putIso(p, hijriDayOf(g).date);
        *p++ = '\n';
        used = static_cast<std::size_t>(p - buffer);
        if (g == to) break;
    }
    std::fwrite(buffer, 1, used, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int cmdMonth(const Args& args) {
    useHijriCalendarOf(args);
    dateRec month = todayJalali();
    if (args.positional.size() == 1) throw UsageError("give both JY and JM, or neither");
    if (args.positional.size() == 2) {
        month.year = std::uint16_t(
            parseInteger(args.positional[0], kFirstJalaliDay.year, kLastJalaliDay.year, "JY"));
        month.month = std::uint16_t(parseInteger(args.positional[1], 1, 12, "JM"));
    }
    const std::uint16_t first = jalaliMonthFirstWeekday(month.year, month.month);
    const std::uint16_t length = jalaliMonthLength(month.year, month.month);

    // The grid of the month view: column 1 is Saturday and stands rightmost.
    std::string cells[6][8];
    int row = 0, column = first;
    for (std::uint16_t d = 1; d <= length; ++d) {
        if (column == 8) ++row, column = 1;
        const dateRec g = jalaliToGregorian(month.year, month.month, d);
        const dateRec h = hijriDayOf(g).date;
        char cell[32];
        std::snprintf(cell, sizeof cell, "%2u %2u/%-2u", unsigned(d), unsigned(g.day),
                      unsigned(h.day));
        cells[row][column] = cell;
        ++column;
    }
    const int rows = row + 1;

    constexpr int kWidth = 8, kGap = 2;
    static constexpr std::string_view kInitials[8] = {"", "ش", "ی", "د", "س", "چ", "پ", "ج"};
    std::cout << jalaliMonthName(month.month) << ' ' << month.year << '\n';
    std::string header;
    for (int c = 7; c >= 1; --c) {
        // Over the Jalali day number, the cell's first two characters.
        header += ' ';
        header += kInitials[c];
        if (c > 1) header += std::string(kWidth - 2 + kGap, ' ');
    }
    std::cout << header << '\n';
    for (int r = 0; r < rows; ++r) {
        std::string line;
        for (int c = 7; c >= 1; --c) {
            const std::string& cell = cells[r][c];
            line += cell.empty() ? std::string(kWidth, ' ') : cell;
            if (c > 1) line += std::string(kGap, ' ');
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        std::cout << line << '\n';
    }
    return 0;
}

} // namespace cli

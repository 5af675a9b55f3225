// SPDX-License-Identifier: GPL-3.0-or-later
#include "ICalendar.h"

#include "HijriCalendar.h"
#include "JalaliLib.h"

#include <cstdio>
#include <map>
#include <set>

namespace events {

namespace {

constexpr std::size_t kFoldAt = 75; // octets, CR LF not counted

std::string twoDigits(int n) {
    return {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

std::string basicDate(dateRec g) {
    return std::to_string(g.year) + twoDigits(g.month) + twoDigits(g.day);
}

// FNV-1a, 64 bits: the same text gives the same UID on every system and every run.
std::uint64_t fnv1a(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

} // namespace

std::string escapedText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '\\':
        case ';':
        case ',':
            out += '\\';
            out += c;
            break;
        case '\r':
            // A CR LF pair is one line break.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "\\n";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string foldedLine(std::string_view line) {
    std::string out;
    std::size_t width = 0; // octets on the current physical line
    for (std::size_t i = 0; i < line.size();) {
        // A character's octets stay on one line: its lead octet and the continuations after it.
        std::size_t length = 1;
        while (i + length < line.size() &&
               (static_cast<unsigned char>(line[i + length]) & 0xC0) == 0x80)
            ++length;
        if (width + length > kFoldAt) {
            out += "\r\n ";
            width = 1; // the space that marks the continuation counts
        }
        out.append(line.substr(i, length));
        width += length;
        i += length;
    }
    out += "\r\n";
    return out;
}

std::string yearCalendarName(int jalaliYear) {
    return "مناسبت‌های " + toPersianDigits(std::to_string(jalaliYear));
}

std::string yearCalendar(int jalaliYear, std::string_view activePackages,
                         const std::vector<std::filesystem::path>& folders, UtcTime stamp) {
    const auto year = static_cast<std::uint16_t>(jalaliYear);
    std::vector<CalendarDay> days;
    for (std::uint16_t month = 1; month <= 12; ++month)
        for (std::uint16_t day = 1; day <= jalaliMonthLength(year, month); ++day)
            days.push_back(calendarDayOf(jalaliToGregorian(year, month, day)));
    const std::vector<DayEvents> events = daysEvents(days, activePackages, folders);

    std::map<std::string, std::string> packageNames;
    for (const PackageRow& row : fillPackageList(activePackages, folders))
        packageNames[row.fileName] = row.displayName;

    const std::string dtstamp = std::to_string(stamp.year) + twoDigits(stamp.month) +
                                twoDigits(stamp.day) + 'T' + twoDigits(stamp.hour) +
                                twoDigits(stamp.minute) + twoDigits(stamp.second) + 'Z';
    std::string out;
    const auto line = [&](std::string_view text) { out += foldedLine(text); };
    line("BEGIN:VCALENDAR");
    line("VERSION:2.0");
    line("PRODID:-//Daylune//Daylune 0.1//FA");
    line("CALSCALE:GREGORIAN");
    line("METHOD:PUBLISH");
    line("X-WR-CALNAME:" + escapedText(yearCalendarName(jalaliYear)));
    line("X-WR-TIMEZONE:Asia/Tehran");
    for (std::size_t i = 0; i < days.size(); ++i) {
        const CalendarDay& day = days[i];
        const dateRec next = julianDayToGregorian(
            gregorianToJulianDay(day.gregorian.year, day.gregorian.month, day.gregorian.day) + 1);
        const DayEvents& on = events[i];
        std::set<std::string> uids;
        for (std::size_t k = 0; k < on.names.size(); ++k) {
            const std::string& package = on.packages[k];
            // The same name twice on a day of one package is two events all the same.
            std::string uid = basicDate(day.gregorian) + '-' +
                              hex(fnv1a(package + '\0' + on.names[k])) + "@daylune";
            for (int n = 2; !uids.insert(uid).second; ++n)
                uid = basicDate(day.gregorian) + '-' +
                      hex(fnv1a(package + '\0' + on.names[k] + '\0' + std::to_string(n))) +
                      "@daylune";
            const std::string jalaliDate = std::to_string(day.jalali.day) + ' ' +
                                           std::string(jalaliMonthName(day.jalali.month)) + ' ' +
                                           std::to_string(day.jalali.year);
            const auto name = packageNames.find(package);
            std::string description = jalaliDate;
            if (name != packageNames.end() && !name->second.empty())
                description += " — " + name->second;

            line("BEGIN:VEVENT");
            line("UID:" + uid);
            line("DTSTAMP:" + dtstamp);
            line("DTSTART;VALUE=DATE:" + basicDate(day.gregorian));
            line("DTEND;VALUE=DATE:" + basicDate(next));
            line("SUMMARY:" + escapedText(on.names[k]));
            line("DESCRIPTION:" + escapedText(description));
            line("TRANSP:TRANSPARENT");
            if (on.holidays[k]) {
                line("CATEGORIES:" + escapedText("تعطیل"));
                line("COLOR:red");
            }
            line("END:VEVENT");
        }
    }
    line("END:VCALENDAR");
    return out;
}

} // namespace events

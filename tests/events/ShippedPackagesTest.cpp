// SPDX-License-Identifier: GPL-3.0-or-later
// The packages that ship with Daylune, as the build made them beside the test programs.
#include "EventsDB.h"
#include "HijriCalendar.h"
#include "JalaliLib.h"
#include "ProgramPaths.h"
#include "Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A package row, with the rule columns that a row leaves empty as nothing.
struct Row {
    int month;
    std::optional<int> day, nth, weekday, offset, year;
    std::string name, holiday;
};

fs::path shippedFolder() {
    return platform::programDataDir() / "DB" / "events";
}

std::vector<Row> eventRows(const fs::path& file) {
    events::Database db(file);
    events::Statement q = db.prepare(
        "SELECT month, day, nth, weekday, offset, year, name, holiday FROM events ORDER BY id");
    std::vector<Row> rows;
    const auto number = [&](int column) -> std::optional<int> {
        if (q.isNull(column)) return std::nullopt;
        return static_cast<int>(q.integer(column).value());
    };
    while (q.step())
        rows.push_back({*number(0), number(1), number(2), number(3), number(4), number(5),
                        std::string(q.text(6)), std::string(q.text(7))});
    return rows;
}

std::uint16_t gregorianMonthLength(int month) { // February as in a leap year
    static constexpr std::uint16_t kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return kDays[month - 1];
}

// By Iran's table any lunar month can have 30 days.
int hijriMonthLength(int) {
    return 30;
}

// Arabic yeh, kaf, alef maksura and Arabic-Indic digits: Persian writes U+06CC, U+06A9 and
// U+06F0..U+06F9.
bool hasArabicLetterForms(const std::string& text) {
    for (const char* arabic : {"ي", "ك", "ى", "٠", "١", "٢", "٣", "٤", "٥", "٦", "٧", "٨", "٩"})
        if (text.find(arabic) != std::string::npos) return true;
    return false;
}

// One package per set and calendar of the table of official occasions, in listing order.
const struct {
    const char* file;
    const char* calendar;
} kShipped[] = {
    {"afghanistan-gregorian.s3db", "gre"},
    {"afghanistan-hijri.s3db", "hij"},
    {"afghanistan-jalali.s3db", "jal"},
    {"ancient-iran.s3db", "jal"},
    {"international.s3db", "gre"},
    {"iran-gregorian.s3db", "gre"},
    {"iran-hijri.s3db", "hij"},
    {"iran-jalali.s3db", "jal"},
};

TEST(ShippedPackages, AreListedWithCompleteDescriptions) {
    const std::vector<fs::path> folders = {shippedFolder()};
    const std::vector<events::PackageRow> rows = events::fillPackageList("", folders);
    ASSERT_EQ(rows.size(), std::size(kShipped)) << shippedFolder();
    std::set<std::string> names;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& shipped = kShipped[i];
        EXPECT_EQ(rows[i].fileName, shipped.file);
        EXPECT_TRUE(names.insert(rows[i].displayName).second) << "a second " << rows[i].displayName;
        EXPECT_EQ(events::readCalendarKind(shippedFolder() / shipped.file), shipped.calendar);
        const std::optional<events::PackageInfo> info =
            events::readPackageInfo(shipped.file, folders);
        ASSERT_TRUE(info) << shipped.file;
        for (const auto* text : {&info->name, &info->author, &info->lastUpdate, &info->calendarText,
                                 &info->provider}) {
            ASSERT_TRUE(*text) << shipped.file;
            EXPECT_FALSE((*text)->empty()) << shipped.file;
            EXPECT_FALSE(hasArabicLetterForms(**text) && text != &info->calendarText)
                << shipped.file << ": " << **text;
        }
        EXPECT_EQ(info->eventCount,
                  std::to_string(eventRows(shippedFolder() / shipped.file).size()));
    }
}

// Every row is a month with a day of its calendar, or a rule in its place; a reader of the first
// format, which reads `month` and `day` only, sees no rule row.
TEST(ShippedPackages, EveryRowIsADayOfItsCalendarWrittenInPersian) {
    for (const auto& shipped : kShipped) {
        const std::string kind = shipped.calendar;
        for (const Row& r : eventRows(shippedFolder() / shipped.file)) {
            const std::string where = std::string(shipped.file) + " " + std::to_string(r.month) +
                                      "/" + std::to_string(r.day.value_or(0)) + " " + r.name;
            ASSERT_TRUE(r.month >= 1 && r.month <= 12) << where;
            const int length = kind == "jal"   ? jalaliMonthLength(1403, std::uint16_t(r.month))
                               : kind == "hij" ? hijriMonthLength(r.month)
                                               : gregorianMonthLength(r.month);
            EXPECT_NE(r.day.has_value(), r.nth.has_value()) << where;
            if (r.day) {
                EXPECT_TRUE(*r.day >= 1 && *r.day <= length) << where;
                EXPECT_FALSE(r.weekday || r.offset || r.year) << where;
            }
            if (r.nth) {
                EXPECT_TRUE(*r.nth != 0 && *r.nth >= -length && *r.nth <= length) << where;
            }
            if (r.weekday) {
                EXPECT_TRUE(*r.weekday >= 0 && *r.weekday <= 6) << where;
            }
            EXPECT_FALSE(r.name.empty()) << where;
            EXPECT_FALSE(hasArabicLetterForms(r.name)) << where;
            EXPECT_TRUE(r.holiday == "y" || r.holiday == "n") << where;
            if (kind == "gre") {
                EXPECT_EQ(r.holiday, "n") << where;
            }
        }
    }
}

// Iran's official holidays: ten days of the Jalali calendar and seventeen of the Hijri one, the
// last day of Safar (nth -1) among them.
TEST(ShippedPackages, HoldExactlyTheOfficialHolidays) {
    const std::set<std::pair<int, int>> kJalali = {{1, 1},  {1, 2},  {1, 3},  {1, 4},   {1, 12},
                                                   {1, 13}, {3, 14}, {3, 15}, {11, 22}, {12, 29}};
    const std::set<std::pair<int, int>> kHijri = {
        {1, 9},  {1, 10}, {2, 20}, {2, 28}, {2, -1}, {3, 8},   {3, 17},  {6, 3},  {7, 13},
        {7, 27}, {8, 15}, {9, 21}, {10, 1}, {10, 2}, {10, 25}, {12, 10}, {12, 18}};
    const auto holidays = [](const char* file) {
        std::set<std::pair<int, int>> days;
        for (const Row& r : eventRows(shippedFolder() / file))
            if (r.holiday == "y") days.insert({r.month, r.day ? *r.day : *r.nth});
        return days;
    };
    EXPECT_EQ(holidays("iran-jalali.s3db"), kJalali);
    EXPECT_EQ(holidays("iran-hijri.s3db"), kHijri);
    EXPECT_TRUE(holidays("iran-gregorian.s3db").empty());
}

TEST(ShippedPackages, KnownDays) {
    setHijriCalendar({});
    const std::string iran =
        "international.s3db|iran-gregorian.s3db|iran-hijri.s3db|iran-jalali.s3db|";
    const struct {
        dateRec gregorian;
        const char* contains; // a word of one of the day's events
        bool holiday;
    } kDays[] = {
        {{2024, 3, 20}, "آغاز نوروز", true},    // 1 Farvardin 1403
        {{2024, 3, 21}, "روز جهانی شعر", true}, // 2 Farvardin, with Nowruz
        {{2024, 7, 15}, "تاسوعا", true},        // 9 Muharram 1446 in Iran
        {{2024, 7, 16}, "عاشورا", true},        // where the arithmetical calendar has Tasua
        {{2024, 6, 3}, "امام خمینی", true},     // 14 Khordad 1403
        {{2025, 3, 31}, "فطر", true},           // 1 Shawwal 1446
        {{2024, 12, 25}, "عیسی", false},        // 5 Dey 1403
        {{2024, 3, 8}, "روز جهانی زن", false},
        {{2026, 6, 27}, "زین‌العابدین", false}, // 12 Muharram 1448
        {{2026, 5, 15}, "فردوسی", false},                    // 25 Ordibehesht 1405
        {{2026, 11, 19}, "روز جهانی فلسفه", false},          // the third Thursday of November
    };
    for (const auto& d : kDays) {
        const dateRec g = d.gregorian;
        const events::DayEvents day = events::dayEvents(calendarDayOf(g), iran, {shippedFolder()});
        EXPECT_EQ(day.isHoliday, d.holiday) << g.year << "-" << g.month << "-" << g.day;
        EXPECT_NE(day.eventsText().find(d.contains), std::string::npos)
            << g.year << "-" << g.month << "-" << g.day << ": " << day.eventsText();
    }
}

// The days of the Jalali year 1405 (21 March 2026 to 20 March 2027) by Iran's table.
std::vector<CalendarDay> daysOf1405() {
    setHijriCalendar({});
    std::vector<CalendarDay> days;
    for (std::uint16_t month = 1; month <= 12; ++month)
        for (std::uint16_t d = 1; d <= jalaliMonthLength(1405, month); ++d)
            days.push_back(calendarDayOf(jalaliToGregorian(1405, month, d)));
    return days;
}

// The holidays of 1405 with the packages a first run makes active: ten Jalali ones and nineteen
// Hijri ones, of which three fall on a Jalali holiday, give 26 days. Eid al-Fitr comes twice;
// Safar 1448 has 29 days, so the Imam Reza holiday of its last day is on its 29th.
TEST(ShippedPackages, HolidaysOf1405) {
    // clang-format off
    const std::set<std::pair<int, int>> kHolidays2026 = {
        {3, 21}, {3, 22},                   // Nowruz and Eid al-Fitr 1447 together
        {3, 23}, {3, 24}, {4, 1}, {4, 2},
        {4, 14},                            // 25 Shawwal
        {5, 27},                            // Eid al-Adha
        {6, 4},                             // 14 Khordad and Ghadir
        {6, 5},
        {6, 24}, {6, 25},                   // Tasua and Ashura
        {8, 4}, {8, 12},
        {8, 13},                            // the last day of a 29-day Safar, its 29th
        {8, 21}, {8, 30}, {11, 13}, {12, 23},
    };
    const std::set<std::pair<int, int>> kHolidays2027 = {
        {1, 6}, {1, 24}, {2, 11}, {2, 28},
        {3, 10}, {3, 11},                   // Eid al-Fitr 1448
        {3, 20},
    };
    // clang-format on
    const std::vector<CalendarDay> days = daysOf1405();
    const std::vector<events::DayEvents> all =
        events::daysEvents(days, Settings().activePackages, {shippedFolder()});
    std::set<std::pair<int, int>> holidays2026, holidays2027;
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (!all[i].isHoliday) continue;
        const dateRec g = days[i].gregorian;
        (g.year == 2026 ? holidays2026 : holidays2027).insert({g.month, g.day});
    }
    EXPECT_EQ(holidays2026.size() + holidays2027.size(), 26u);
    EXPECT_EQ(holidays2026, kHolidays2026);
    EXPECT_EQ(holidays2027, kHolidays2027);
}

// A line of the table of official occasions.
struct Occasion {
    std::string set, calendar, rule;
    int month = 0, day = 0;
    std::string title;
};

std::vector<Occasion> officialOccasions() {
    std::ifstream file(DAYLUNE_OCCASIONS_FILE);
    std::vector<Occasion> occasions;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
        if (f.size() != 11) {
            ADD_FAILURE() << line;
            continue;
        }
        occasions.push_back({f[0], f[1], f[2], f[3].empty() ? 0 : std::stoi(f[3]),
                             f[4].empty() ? 0 : std::stoi(f[4]), f[10]});
    }
    return occasions;
}

// Every day of 1405 with the packages a first run makes active shows every `iran` occasion of the
// table that falls on it, in the table's order: the Gregorian ones, then the Hijri ones, then the
// Jalali ones, as the packages are listed. An occasion of a fixed day falls on its day; the day
// of an occasion by rule in 1405 was worked out by hand.
TEST(ShippedPackages, EveryIranOccasionOf1405OnItsDays) {
    // clang-format off
    const struct {
        const char* calendar;
        const char* rule;
        int month;
        std::vector<dateRec> days;
    } kRules[] = {
        {"jalali", "nth weekday of month", 7, {{2026, 10, 2}}},  // second Friday of Mehr
        {"jalali", "last weekday of month", 12, {{2027, 3, 16}}}, // eve of 26 Esfand, a Wednesday
        {"jalali", "single event", 8, {}},                        // 3 Aban 1401 only
        {"hijri", "end of month", 2, {{2026, 8, 13}}},            // Safar 1448 has 29 days
        {"hijri", "end of month", 11, {{2026, 5, 17}}},           // Dhu al-Qa'da 1447 has 29
        {"hijri", "last weekday of month", 9, {{2027, 3, 5}}},    // the last Friday of Ramadan 1448
    };
    // clang-format on
    const std::vector<Occasion> occasions = officialOccasions();
    ASSERT_FALSE(occasions.empty()) << DAYLUNE_OCCASIONS_FILE;
    const std::vector<CalendarDay> days = daysOf1405();
    const std::vector<events::DayEvents> all =
        events::daysEvents(days, Settings().activePackages, {shippedFolder()});
    std::vector<bool> fell(occasions.size()); // on some day of 1405
    for (std::size_t i = 0; i < days.size(); ++i) {
        const CalendarDay& d = days[i];
        std::vector<std::string> expected;
        for (const char* calendar : {"gregorian", "hijri", "jalali"}) {
            const dateRec date = std::string_view(calendar) == "gregorian" ? d.gregorian
                                 : std::string_view(calendar) == "hijri"   ? d.hijri.date
                                                                           : d.jalali;
            std::vector<std::string> thirtieth; // after the day's own
            for (std::size_t n = 0; n < occasions.size(); ++n) {
                const Occasion& o = occasions[n];
                if (o.set != "iran" || o.calendar != calendar) continue;
                if (o.rule == "simple") {
                    if (o.month != date.month) continue;
                    if (o.day == date.day) {
                        expected.push_back(o.title);
                        fell[n] = true;
                    }
                    if (o.calendar == "hijri" && o.day == 30 && date.day == 29 &&
                        d.hijri.monthLength == 29) {
                        thirtieth.push_back(o.title);
                        fell[n] = true;
                    }
                    continue;
                }
                const auto rule = std::find_if(std::begin(kRules), std::end(kRules), [&](auto& r) {
                    return o.calendar == r.calendar && o.rule == r.rule && o.month == r.month;
                });
                if (rule == std::end(kRules)) {
                    ADD_FAILURE() << "no day worked out for " << o.title;
                    continue;
                }
                if (std::find(rule->days.begin(), rule->days.end(), d.gregorian) !=
                    rule->days.end()) {
                    expected.push_back(o.title);
                    fell[n] = true;
                }
            }
            expected.insert(expected.end(), thirtieth.begin(), thirtieth.end());
        }
        EXPECT_EQ(all[i].names, expected)
            << d.gregorian.year << "-" << d.gregorian.month << "-" << d.gregorian.day;
    }
    // A year holds every day of each calendar: only the eclipse of 1401 falls on none.
    for (std::size_t n = 0; n < occasions.size(); ++n)
        if (occasions[n].set == "iran") {
            EXPECT_EQ(fell[n], occasions[n].rule != "single event") << occasions[n].title;
        }
}

} // namespace

// The packages that ship with Daylune, as the build made them beside the test programs.
#include "EventsDB.h"
#include "HijriCalendar.h"
#include "JalaliLib.h"
#include "ProgramPaths.h"
#include "Settings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Row {
    int month, day;
    std::string name, holiday;
};

fs::path shippedFolder() {
    return platform::programDataDir() / "DB" / "events";
}

std::vector<Row> eventRows(const fs::path& file) {
    events::Database db(file);
    events::Statement q = db.prepare("SELECT month, day, name, holiday FROM events");
    std::vector<Row> rows;
    while (q.step())
        rows.push_back({std::stoi(std::string(q.text(0))), std::stoi(std::string(q.text(1))),
                        std::string(q.text(2)), std::string(q.text(3))});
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

const struct {
    const char* file;
    const char* calendar;
} kShipped[] = {
    {"international.s3db", "gre"},
    {"iran-hijri.s3db", "hij"},
    {"iran-jalali.s3db", "jal"},
};

TEST(ShippedPackages, AreListedWithCompleteDescriptions) {
    const std::vector<fs::path> folders = {shippedFolder()};
    const std::vector<events::PackageRow> rows = events::fillPackageList("", folders);
    ASSERT_EQ(rows.size(), std::size(kShipped)) << shippedFolder();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& shipped = kShipped[i];
        EXPECT_EQ(rows[i].fileName, shipped.file);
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

TEST(ShippedPackages, EveryRowIsADayOfItsCalendarWrittenInPersian) {
    for (const auto& shipped : kShipped) {
        const std::string kind = shipped.calendar;
        std::set<std::pair<int, int>> days;
        for (const Row& r : eventRows(shippedFolder() / shipped.file)) {
            const std::string where = std::string(shipped.file) + " " + std::to_string(r.month) +
                                      "/" + std::to_string(r.day) + " " + r.name;
            ASSERT_TRUE(r.month >= 1 && r.month <= 12) << where;
            const int length = kind == "jal"   ? jalaliMonthLength(1403, std::uint16_t(r.month))
                               : kind == "hij" ? hijriMonthLength(r.month)
                                               : gregorianMonthLength(r.month);
            EXPECT_TRUE(r.day >= 1 && r.day <= length) << where;
            EXPECT_TRUE(days.insert({r.month, r.day}).second) << where << ": a second row";
            EXPECT_FALSE(r.name.empty()) << where;
            EXPECT_FALSE(hasArabicLetterForms(r.name)) << where;
            EXPECT_TRUE(r.holiday == "y" || r.holiday == "n") << where;
            if (kind == "gre") {
                EXPECT_EQ(r.holiday, "n") << where;
            }
        }
    }
}

// Iran's official holidays: ten days of the Jalali calendar and seventeen of the Hijri one.
TEST(ShippedPackages, HoldExactlyTheOfficialHolidays) {
    const std::set<std::pair<int, int>> kJalali = {{1, 1},  {1, 2},  {1, 3},  {1, 4},   {1, 12},
                                                   {1, 13}, {3, 14}, {3, 15}, {11, 22}, {12, 29}};
    // The last day of Safar is stored as its 30th, and shows on the 29th when Safar is short.
    const std::set<std::pair<int, int>> kHijri = {
        {1, 9},  {1, 10}, {2, 20}, {2, 28}, {2, 30}, {3, 8},   {3, 17},  {6, 3},  {7, 13},
        {7, 27}, {8, 15}, {9, 21}, {10, 1}, {10, 2}, {10, 25}, {12, 10}, {12, 18}};
    const auto holidays = [](const char* file) {
        std::set<std::pair<int, int>> days;
        for (const Row& r : eventRows(shippedFolder() / file))
            if (r.holiday == "y") days.insert({r.month, r.day});
        return days;
    };
    EXPECT_EQ(holidays("iran-jalali.s3db"), kJalali);
    EXPECT_EQ(holidays("iran-hijri.s3db"), kHijri);
}

TEST(ShippedPackages, KnownDays) {
    const std::string all = "international.s3db|iran-hijri.s3db|iran-jalali.s3db|";
    const struct {
        dateRec gregorian;
        const char* contains; // a word of one of the day's events
        bool holiday;
    } kDays[] = {
        {{2024, 3, 20}, "نوروز", true},         // 1 Farvardin 1403
        {{2024, 3, 21}, "روز جهانی شعر", true}, // 2 Farvardin, two occasions in one row
        {{2024, 7, 15}, "تاسوعا", true},        // 9 Muharram 1446 in Iran
        {{2024, 7, 16}, "عاشورا", true},        // where the arithmetical calendar has Tasua
        {{2024, 6, 3}, "امام خمینی", true},     // 14 Khordad 1403
        {{2025, 3, 31}, "فطر", true},           // 1 Shawwal 1446
        {{2024, 12, 25}, "عیسی", false},        // 5 Dey 1403
        {{2024, 3, 8}, "زن", false},
    };
    for (const auto& d : kDays) {
        const dateRec g = d.gregorian;
        const events::DayEvents day = events::dayEvents(calendarDayOf(g), all, {shippedFolder()});
        EXPECT_EQ(day.isHoliday, d.holiday) << g.year << "-" << g.month << "-" << g.day;
        EXPECT_NE(day.eventsText().find(d.contains), std::string::npos)
            << g.year << "-" << g.month << "-" << g.day << ": " << day.eventsText();
    }
}

// The holidays of the Jalali year 1405 (21 March 2026 to 20 March 2027) by Iran's table, with
// the packages a first run makes active: ten Jalali ones and nineteen Hijri ones, of which
// three fall on a Jalali holiday, give 26 days. Eid al-Fitr comes twice; Safar 1448 has 29
// days, so the Imam Reza holiday of its 30th is on its 29th.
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
        {8, 13},                            // the 30th of a 29-day Safar, on its 29th
        {8, 21}, {8, 30}, {11, 13}, {12, 23},
    };
    const std::set<std::pair<int, int>> kHolidays2027 = {
        {1, 6}, {1, 24}, {2, 11}, {2, 28},
        {3, 10}, {3, 11},                   // Eid al-Fitr 1448
        {3, 20},
    };
    // clang-format on
    setHijriCalendar({});
    std::vector<CalendarDay> days;
    for (std::uint16_t month = 1; month <= 12; ++month)
        for (std::uint16_t d = 1; d <= jalaliMonthLength(1405, month); ++d) {
            const dateRec g = jalaliToGregorian(1405, month, d);
            days.push_back(calendarDayOf(g));
        }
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

} // namespace

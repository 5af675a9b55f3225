// SPDX-License-Identifier: GPL-3.0-or-later
#include "EventsDB.h"
#include "JalaliLib.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;
using events::PackageError;

namespace {

// A day whose Jalali, Gregorian and Hijri numbers all differ: 26 Tir 1403 = 16 July 2024 =
// 9 Muharram 1446.
constexpr CalendarDay kDay{
    {2024, 7, 16}, {1403, 4, 26}, {{1446, 1, 9}, 30, HijriSource::published}};

constexpr const char* kEventsTable = "CREATE TABLE events (id INTEGER PRIMARY KEY, name TEXT, "
                                     "description TEXT, holiday TEXT, month INTEGER, day INTEGER);";

std::string quote(std::string_view text) {
    std::string out = "'";
    for (const char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

// db_definition holding the given calendar kind and display name, and an empty events table.
std::string packageSql(std::string_view calendar, std::string_view name = "Package") {
    return std::string("CREATE TABLE db_definition (name TEXT, value TEXT);") + kEventsTable +
           "INSERT INTO db_definition VALUES ('DB_NAME', " + quote(name) + "), ('CALENDAR', " +
           quote(calendar) + ");";
}

std::string eventRow(int month, int day, std::string_view name, std::string_view holiday = "n") {
    return "INSERT INTO events (name, description, holiday, month, day) VALUES (" + quote(name) +
           ", '', " + quote(holiday) + ", " + std::to_string(month) + ", " + std::to_string(day) +
           ");";
}

// The events table with every rule column; an old-format package has none of them.
constexpr const char* kRuleEventsTable =
    "CREATE TABLE events (id INTEGER PRIMARY KEY, name TEXT, description TEXT, holiday TEXT, "
    "month INTEGER, day INTEGER, nth INTEGER, weekday INTEGER, offset INTEGER, year INTEGER);";

std::string rulePackageSql(std::string_view calendar) {
    return std::string("CREATE TABLE db_definition (name TEXT, value TEXT);") + kRuleEventsTable +
           "INSERT INTO db_definition VALUES ('CALENDAR', " + quote(calendar) + ");";
}

// The rule columns of a row as SQL literals.
struct Rule {
    const char* day = "NULL";
    const char* nth = "NULL";
    const char* weekday = "NULL";
    const char* offset = "NULL";
    const char* year = "NULL";
};

std::string ruleRow(const char* month, Rule rule, std::string_view name,
                    std::string_view holiday = "n") {
    return "INSERT INTO events (name, holiday, month, day, nth, weekday, offset, year) VALUES (" +
           quote(name) + ", " + quote(holiday) + ", " + month + ", " + rule.day + ", " + rule.nth +
           ", " + rule.weekday + ", " + rule.offset + ", " + rule.year + ");";
}

// What a read may have left open, to compare before and after it: the process's open files; on
// Windows, which keeps no count of them under wine, the files in the packages' folder that cannot
// be renamed, as Windows refuses while SQLite holds one.
std::size_t openFileCount(const fs::path& folder) {
#ifdef _WIN32
    std::size_t held = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const fs::path moved = entry.path().string() + ".moved";
        std::error_code ec;
        fs::rename(entry.path(), moved, ec);
        if (ec)
            ++held;
        else
            fs::rename(moved, entry.path());
    }
    return held;
#else
    (void)folder;
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
#endif
}

class EventsDB : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = makeTempFolder(fs::temp_directory_path(), "daylune-events");
        fs::create_directories(program());
        fs::create_directories(user());
    }
    void TearDown() override { fs::remove_all(m_root); }

    fs::path program() const { return m_root / "program"; }
    fs::path user() const { return m_root / "user"; }
    std::vector<fs::path> folders() const { return {program(), user()}; }

    static fs::path write(const fs::path& folder, const std::string& file, const std::string& sql) {
        const fs::path path = folder / file;
        events::Database db(path, events::Database::Mode::CreateWrite);
        db.exec(sql);
        db.close();
        return path;
    }
    fs::path write(const std::string& file, const std::string& sql) const {
        return write(program(), file, sql);
    }

    events::DayEvents day(std::string_view active) const {
        return events::dayEvents(kDay, active, folders());
    }

    fs::path m_root;
};

TEST_F(EventsDB, NothingIsReadWithoutActivePackages) {
    write("a.s3db", packageSql("jal") + eventRow(4, 26, "A", "y"));
    const events::DayEvents d = day("");
    EXPECT_TRUE(d.names.empty());
    EXPECT_FALSE(d.isHoliday);
    EXPECT_EQ(d.eventsText(), "");
}

TEST_F(EventsDB, EachCalendarIsQueriedWithItsOwnDate) {
    // Every package also holds rows on the other two calendars' numbers, which must not match.
    const std::string gregorian = eventRow(7, 16, "gregorian numbers");
    const std::string hijri = eventRow(1, 9, "hijri numbers");
    const std::string jalali = eventRow(4, 26, "jalali numbers");
    write("1-gre.s3db", packageSql("gre") + eventRow(7, 16, "G") + hijri + jalali);
    write("2-hij.s3db", packageSql("hij") + eventRow(1, 9, "H") + gregorian + jalali);
    write("3-jal.s3db", packageSql("jal") + eventRow(4, 26, "J") + gregorian + hijri);
    const events::DayEvents d = day("3-jal.s3db|1-gre.s3db|2-hij.s3db|");
    EXPECT_EQ(d.names, (std::vector<std::string>{"G", "H", "J"}));
    EXPECT_EQ(d.eventsText(), "G\rH\rJ\r");
    EXPECT_FALSE(d.isHoliday);
}

TEST_F(EventsDB, HolidayUnlessExactlyN) {
    const struct {
        const char* value; // SQL text for the holiday column
        bool holiday;
    } kCases[] = {
        {"'n'", false}, {"'N'", false}, {"''", true},   {"NULL", true},
        {"' n'", true}, {"'y'", true},  {"'no'", true}, {"'n '", true},
    };
    for (const auto& c : kCases) {
        write("p.s3db", packageSql("jal") +
                            "INSERT INTO events (name, holiday, month, day) VALUES ('E', " +
                            c.value + ", 4, 26);");
        const events::DayEvents d = day("p.s3db|");
        EXPECT_EQ(d.isHoliday, c.holiday) << c.value;
        EXPECT_EQ(d.names, std::vector<std::string>{"E"}) << c.value;
        fs::remove(program() / "p.s3db");
    }
}

// Every row of a day counts, in row order; a holiday among them makes the day a holiday, the
// second row as much as the first.
TEST_F(EventsDB, EveryRowOfADayInRowOrder) {
    write("a.s3db", packageSql("jal") + eventRow(4, 26, "first", "n") +
                        eventRow(4, 27, "next day", "y") + eventRow(4, 26, "second", "y") +
                        eventRow(4, 26, "third", "n"));
    write("b.s3db",
          packageSql("jal") + eventRow(4, 26, "other first", "n") + eventRow(4, 26, "other", "n"));
    events::DayEvents d = day("a.s3db|");
    EXPECT_EQ(d.names, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_TRUE(d.isHoliday);
    d = day("b.s3db|");
    EXPECT_EQ(d.names, (std::vector<std::string>{"other first", "other"}));
    EXPECT_FALSE(d.isHoliday);
    d = day("a.s3db|b.s3db|");
    EXPECT_EQ(d.names,
              (std::vector<std::string>{"first", "second", "third", "other first", "other"}));
    EXPECT_EQ(d.eventsText(), "first\rsecond\rthird\rother first\rother\r");
    EXPECT_TRUE(d.isHoliday);
}

TEST_F(EventsDB, CalendarKindIgnoresAsciiCaseOnly) {
    const struct {
        const char* calendar;
        bool read;
    } kCases[] = {
        {"jal", true},     {"JAL", true},   {"Jal", true},
        {"jalali", false}, {" jal", false}, {"", false},
    };
    for (const auto& c : kCases) {
        write("p.s3db", packageSql(c.calendar) + eventRow(4, 26, "E"));
        EXPECT_EQ(day("p.s3db|").names.size(), c.read ? 1u : 0u) << c.calendar;
        fs::remove(program() / "p.s3db");
    }
}

TEST_F(EventsDB, APackageOfNoKnownCalendarAddsNothingEvenWithoutAnEventsTable) {
    write("none.s3db", "CREATE TABLE db_definition (name TEXT, value TEXT);");
    write("odd.s3db", "CREATE TABLE db_definition (name TEXT, value TEXT);"
                      "INSERT INTO db_definition VALUES ('CALENDAR', 'persian');");
    const events::DayEvents d = day("none.s3db|odd.s3db|");
    EXPECT_TRUE(d.names.empty());
    EXPECT_FALSE(d.isHoliday);
}

// Jalali and Hijri numbers compare as quoted texts, Gregorian ones as bare numbers, so the
// declared type of the columns and how the numbers were stored decide what matches.
TEST_F(EventsDB, NumbersCompareByTheColumnsAffinity) {
    const struct {
        const char* calendar;
        const char* type;  // declared type of `month` and `day`
        const char* month; // SQL literal stored
        const char* dayOf;
        bool matches;
    } kCases[] = {
        {"jal", "INTEGER", "4", "26", true},    {"jal", "INTEGER", "'4'", "'26'", true},
        {"jal", "TEXT", "'4'", "'26'", true},   {"jal", "TEXT", "4", "26", true},
        {"jal", "", "'4'", "'26'", true},       {"jal", "", "4", "26", false},
        {"jal", "TEXT", "'04'", "'26'", false}, {"jal", "INTEGER", "'04'", "'26'", true},
        {"hij", "", "1", "9", false},           {"hij", "TEXT", "1", "9", true},
        {"gre", "INTEGER", "7", "16", true},    {"gre", "TEXT", "'7'", "'16'", true},
        {"gre", "TEXT", "7", "16", true},       {"gre", "", "7", "16", true},
        {"gre", "", "'7'", "'16'", false},      {"gre", "TEXT", "'07'", "'16'", false},
    };
    for (const auto& c : kCases) {
        const std::string type = c.type;
        write("p.s3db", "CREATE TABLE db_definition (name TEXT, value TEXT);"
                        "INSERT INTO db_definition VALUES ('CALENDAR', " +
                            quote(c.calendar) +
                            ");"
                            "CREATE TABLE events (id INTEGER, name TEXT, description TEXT, "
                            "holiday TEXT, month " +
                            type + ", day " + type +
                            ");"
                            "INSERT INTO events VALUES (1, 'E', '', 'n', " +
                            c.month + ", " + c.dayOf + ");");
        EXPECT_EQ(day("p.s3db|").names.size(), c.matches ? 1u : 0u)
            << c.calendar << " " << c.type << " " << c.month << "/" << c.dayOf;
        fs::remove(program() / "p.s3db");
    }
}

TEST_F(EventsDB, ChristmasInAGregorianPackage) {
    write("g.s3db", packageSql("gre") + eventRow(12, 25, "Christmas"));
    EXPECT_EQ(events::dayEvents({{2024, 12, 25}, {1403, 10, 5}, {{1446, 6, 23}, 29}}, "g.s3db|",
                                folders())
                  .names,
              std::vector<std::string>{"Christmas"});
}

// A title written with the Arabic yeh and kaf of a code page that lacks the Persian ones shows
// in Persian letters.
TEST_F(EventsDB, ArabicYehAndKafOfATitleShowAsPersian) {
    write("g.s3db",
          packageSql("gre") +
              eventRow(12, 25, "\u0645\u064A\u0644\u0627\u062F \u0645\u0633\u064A\u062D \u0643"));
    EXPECT_EQ(events::dayEvents({{2024, 12, 25}, {1403, 10, 5}, {{1446, 6, 23}, 29}}, "g.s3db|",
                                folders())
                  .names,
              std::vector<std::string>{"میلاد مسیح ک"});
}

// The last day of a 29-day Hijri month also shows the events of the 30th, Iran's "last day of
// the month"; a day of a 30-day month, and any other day, only its own.
TEST_F(EventsDB, TheThirtiethOnTheLastDayOfAShortHijriMonth) {
    write("h.s3db", packageSql("hij") + eventRow(2, 30, "thirtieth", "y") +
                        eventRow(3, 29, "own", "n") + eventRow(3, 30, "thirtieth of Rabi", "y"));
    const auto hijri = [](std::uint16_t month, std::uint16_t day, std::uint16_t length) {
        return CalendarDay{{}, {}, {{1448, month, day}, length, HijriSource::predicted}};
    };
    const struct {
        CalendarDay day;
        std::vector<std::string> names;
        bool holiday;
    } kCases[] = {
        {hijri(2, 29, 29), {"thirtieth"}, true},
        {hijri(2, 29, 30), {}, false},
        {hijri(2, 30, 30), {"thirtieth"}, true},
        {hijri(2, 28, 29), {}, false},
        {hijri(3, 29, 29), {"own", "thirtieth of Rabi"}, true}, // a day's own events first
    };
    for (const auto& c : kCases) {
        const events::DayEvents d = events::dayEvents(c.day, "h.s3db|", folders());
        EXPECT_EQ(d.names, c.names) << c.day.hijri.date.month << "/" << c.day.hijri.date.day;
        EXPECT_EQ(d.isHoliday, c.holiday) << c.day.hijri.date.month << "/" << c.day.hijri.date.day;
    }
}

// Many days read at once give what each day alone gives, whatever calendar the packages keep.
TEST_F(EventsDB, ManyDaysAtOnceAsOneByOne) {
    write("1-gre.s3db", packageSql("gre") + eventRow(7, 16, "G16") + eventRow(7, 17, "G17", "y") +
                            eventRow(7, 17, "G17 second"));
    write("2-hij.s3db", packageSql("hij") + eventRow(1, 10, "H10", "y") + eventRow(1, 30, "H30"));
    write("3-jal.s3db", packageSql("jal") + eventRow(4, 26, "J26") + eventRow(4, 28, "J28"));
    // The last Saturday of Tir 1403 (31 Tir is Sunday 21 July 2024), among rows of fixed days.
    write("4-rules.s3db", rulePackageSql("jal") + eventRow(4, 30, "J30") +
                              ruleRow("4", {.nth = "-1", .weekday = "0"}, "last Saturday") +
                              eventRow(4, 30, "J30 second"));
    std::vector<CalendarDay> days;
    for (std::uint16_t i = 0; i < 42; ++i) {
        const std::uint16_t gd = static_cast<std::uint16_t>(16 + i % 14);
        days.push_back(
            {{2024, 7, gd},
             gregorianToJalali(2024, 7, gd),
             {{1446, 1, static_cast<std::uint16_t>(9 + i % 14)}, 29, HijriSource::arithmetic}});
    }
    const std::string active = "1-gre.s3db|2-hij.s3db|3-jal.s3db|4-rules.s3db|";
    const std::vector<events::DayEvents> all = events::daysEvents(days, active, folders());
    ASSERT_EQ(all.size(), days.size());
    int withEvents = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const events::DayEvents one = events::dayEvents(days[i], active, folders());
        EXPECT_EQ(all[i].names, one.names) << i;
        EXPECT_EQ(all[i].isHoliday, one.isHoliday) << i;
        withEvents += !one.names.empty();
    }
    EXPECT_GT(withEvents, 6);
    EXPECT_EQ(all[1].names, (std::vector<std::string>{"G17", "G17 second", "H10"}));
    EXPECT_TRUE(all[1].isHoliday);
    EXPECT_EQ(all[4].names, (std::vector<std::string>{"J30", "last Saturday", "J30 second"}));
}

// Each rule on days worked out by hand from printed calendars, the Hijri ones by Iran's months:
// Safar 1447 has 30 days (26 July to 24 August 2025) and Safar 1448 29 (16 July to 13 August
// 2026); Ramadan 1447 runs from 19 February to Friday 20 March 2026, Ramadan 1448 from
// 8 February to Tuesday 9 March 2027.
TEST_F(EventsDB, RulesOnRealDays) {
    setHijriCalendar({});
    write("gre.s3db",
          rulePackageSql("gre") +
              ruleRow("11", {.nth = "3", .weekday = "5"}, "third Thursday of November") +
              ruleRow("1", {.nth = "-1", .weekday = "1"}, "last Sunday of January") +
              ruleRow("1", {.nth = "1", .offset = "255"}, "256th day"));
    write("hij.s3db", rulePackageSql("hij") +
                          ruleRow("2", {.nth = "-1"}, "last day of Safar", "y") +
                          ruleRow("9", {.nth = "-1", .weekday = "6"}, "last Friday of Ramadan") +
                          ruleRow("9", {.nth = "-1", .offset = "1"}, "day after Ramadan") +
                          ruleRow("2", {.day = "30", .year = "1448"}, "30 Safar 1448"));
    write("jal.s3db", rulePackageSql("jal") +
                          ruleRow("7", {.nth = "2", .weekday = "6"}, "second Friday of Mehr") +
                          ruleRow("12", {.nth = "-1", .weekday = "4", .offset = "-1"},
                                  "eve of the last Wednesday") +
                          ruleRow("12", {.nth = "-1"}, "last day of Esfand") +
                          ruleRow("2", {.nth = "-7"}, "last week of Ordibehesht") +
                          ruleRow("8", {.nth = "3", .year = "1401"}, "eclipse of 1401"));
    const struct {
        dateRec gregorian;
        std::vector<std::string> names;
    } kDays[] = {
        // November 2025 begins on a Saturday, November 2026 on a Sunday.
        {{2025, 11, 13}, {}},
        {{2025, 11, 20}, {"third Thursday of November"}},
        {{2026, 11, 19}, {"third Thursday of November"}},
        {{2026, 1, 25}, {"last Sunday of January"}},
        {{2026, 1, 31}, {}}, // a Saturday
        {{2027, 1, 31}, {"last Sunday of January"}},
        {{2026, 9, 13}, {"256th day"}},
        {{2024, 9, 12}, {"256th day"}}, // in a leap year
        {{2024, 9, 13}, {}},
        {{2025, 8, 23}, {}},
        {{2025, 8, 24}, {"last day of Safar"}},
        {{2026, 8, 12}, {}},
        {{2026, 8, 13}, {"last day of Safar", "30 Safar 1448"}}, // the 30th after the day's own
        {{2027, 2, 26}, {}},
        {{2027, 3, 5}, {"last Friday of Ramadan"}},
        {{2027, 3, 10}, {"day after Ramadan"}}, // 1 Shawwal 1448, in the next month
        // 29 Esfand 1404, the last day of a 29-day Esfand, is also the last day of Ramadan.
        {{2026, 3, 20}, {"last Friday of Ramadan", "last day of Esfand"}},
        {{2026, 3, 21}, {"day after Ramadan"}},
        // 1 Mehr 1404 is Tuesday 23 September 2025, 1 Mehr 1405 Wednesday 23 September 2026.
        {{2025, 10, 3}, {"second Friday of Mehr"}},
        {{2026, 9, 25}, {}},
        {{2026, 10, 2}, {"second Friday of Mehr"}},
        {{2026, 10, 9}, {}},
        // Esfand 1403 has 30 days and ends on Thursday 20 March 2025; Esfand 1405 has 29 and ends
        // on Saturday 20 March 2027, its last Wednesday the 17th.
        {{2025, 3, 18}, {"eve of the last Wednesday"}},
        {{2025, 3, 19}, {}},
        {{2025, 3, 20}, {"last day of Esfand"}},
        {{2027, 3, 16}, {"eve of the last Wednesday"}},
        {{2027, 3, 17}, {}},
        {{2027, 3, 20}, {"last day of Esfand"}},
        {{2026, 5, 14}, {}},
        {{2026, 5, 15}, {"last week of Ordibehesht"}}, // 25 Ordibehesht 1405, of 31 days
        {{2022, 10, 25}, {"eclipse of 1401"}},         // 3 Aban 1401
        {{2023, 10, 25}, {}},                          // 3 Aban 1402
    };
    for (const auto& d : kDays) {
        const dateRec g = d.gregorian;
        const events::DayEvents found =
            events::dayEvents(calendarDayOf(g), "gre.s3db|hij.s3db|jal.s3db|", folders());
        EXPECT_EQ(found.names, d.names) << g.year << "-" << g.month << "-" << g.day;
        EXPECT_EQ(found.isHoliday, !d.names.empty() && d.names[0] == "last day of Safar")
            << g.year << "-" << g.month << "-" << g.day;
    }
}

// A rule's row stands among the rows of fixed days in row order; the 30th of a Hijri month
// comes after the day's own rows on the last day of a 29-day month.
TEST_F(EventsDB, RulesAreOrderedAmongTheDaysOwnRows) {
    setHijriCalendar({});
    write("jal.s3db", rulePackageSql("jal") + eventRow(7, 10, "a") +
                          ruleRow("7", {.nth = "2", .weekday = "6"}, "b", "y") +
                          eventRow(7, 10, "c"));
    write("hij.s3db", rulePackageSql("hij") + eventRow(2, 30, "thirtieth") +
                          ruleRow("2", {.nth = "-1"}, "end") + eventRow(2, 29, "own 29"));
    // 10 Mehr 1405, the second Friday of Mehr.
    events::DayEvents d = events::dayEvents(calendarDayOf({2026, 10, 2}), "jal.s3db|", folders());
    EXPECT_EQ(d.names, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(d.isHoliday);
    // 29 Safar 1448, the last day of a 29-day month; 30 Safar 1447.
    d = events::dayEvents(calendarDayOf({2026, 8, 13}), "hij.s3db|", folders());
    EXPECT_EQ(d.names, (std::vector<std::string>{"end", "own 29", "thirtieth"}));
    d = events::dayEvents(calendarDayOf({2025, 8, 24}), "hij.s3db|", folders());
    EXPECT_EQ(d.names, (std::vector<std::string>{"thirtieth", "end"}));
}

// A rule's numbers are whole numbers, stored as integers or as plain decimal texts; anything
// else makes the row match no day. On 10 Mehr 1405 (Friday 2 October 2026), in a table whose
// columns have no type, so that each value stays as stored.
TEST_F(EventsDB, RuleNumbersThatDoNotReadMatchNoDay) {
    const struct {
        const char *month, *day, *nth, *weekday;
        bool shows;
    } kCases[] = {
        {"7", "NULL", "2", "6", true},     {"'7'", "NULL", "'2'", "'6'", true},
        {"7", "NULL", "10", "NULL", true}, {"7", "NULL", "-21", "NULL", true}, // Mehr has 30
        {"7", "NULL", "'2x'", "6", false}, {"7", "NULL", "2.0", "6", false},
        {"7", "NULL", "' 2'", "6", false}, {"7", "NULL", "0", "6", false},
        {"'x'", "NULL", "2", "6", false},  {"7", "10", "NULL", "6", false}, // weekday needs nth
        {"NULL", "NULL", "2", "6", true}, // no month: the 2nd Friday of every month
        {"7", "NULL", "2", "13", false},   {"8", "NULL", "2", "6", false},
    };
    for (const auto& c : kCases) {
        write("p.s3db", "CREATE TABLE db_definition (name TEXT, value TEXT);"
                        "INSERT INTO db_definition VALUES ('CALENDAR', 'jal');"
                        "CREATE TABLE events (id, name, description, holiday, month, day, nth, "
                        "weekday);"
                        "INSERT INTO events VALUES (1, 'E', '', 'n', " +
                            std::string(c.month) + ", " + c.day + ", " + c.nth + ", " + c.weekday +
                            ");");
        EXPECT_EQ(
            events::dayEvents(calendarDayOf({2026, 10, 2}), "p.s3db|", folders()).names.size(),
            c.shows ? 1u : 0u)
            << c.month << " " << c.day << " " << c.nth << " " << c.weekday;
        fs::remove(program() / "p.s3db");
    }
}

// An offset is any 64-bit number a package holds: one that leaves the calendars' domain names no
// day, and the package's other rows still read.
TEST_F(EventsDB, OffsetsBeyondTheCalendarsMatchNoDay) {
    for (const char* offset :
         {"-9223372036854775808", "9223372036854775807", "-3000000", "3000000"}) {
        write("p.s3db", rulePackageSql("gre") +
                            ruleRow("1", {.nth = "1", .offset = offset}, "far away") +
                            eventRow(1, 1, "new year"));
        const events::DayEvents d =
            events::dayEvents(calendarDayOf({2026, 1, 1}), "p.s3db|", folders());
        EXPECT_EQ(d.names, std::vector<std::string>{"new year"}) << offset;
        fs::remove(program() / "p.s3db");
    }
}

// A package of the first format, without rule columns, reads as it always has: its rows in the
// order SQLite returns them, even from a table without rowids; a package may have only some of
// the rule columns.
TEST_F(EventsDB, AnOldFormatPackageReadsAsBefore) {
    write("old.s3db", "CREATE TABLE db_definition (name TEXT, value TEXT);"
                      "INSERT INTO db_definition VALUES ('CALENDAR', 'jal');"
                      "CREATE TABLE events (id INTEGER PRIMARY KEY, name TEXT, description TEXT, "
                      "holiday TEXT, month INTEGER, day INTEGER) WITHOUT ROWID;"
                      "INSERT INTO events VALUES (2, 'second', '', 'y', 4, 26), "
                      "(1, 'first', '', 'n', 4, 26), (3, 'other day', '', 'y', 4, 27);");
    write("years.s3db", "CREATE TABLE db_definition (name TEXT, value TEXT);"
                        "INSERT INTO db_definition VALUES ('CALENDAR', 'jal');"
                        "CREATE TABLE events (id INTEGER PRIMARY KEY, name TEXT, "
                        "description TEXT, holiday TEXT, month INTEGER, day INTEGER, "
                        "YEAR INTEGER);"
                        "INSERT INTO events (name, holiday, month, day, year) VALUES "
                        "('every year', 'n', 4, 26, NULL), ('in 1402', 'y', 4, 26, 1402), "
                        "('in 1403', 'n', 4, 26, 1403);");
    events::DayEvents d = day("old.s3db|");
    EXPECT_EQ(d.names, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(d.isHoliday);
    d = day("years.s3db|");
    EXPECT_EQ(d.names, (std::vector<std::string>{"every year", "in 1403"}));
    EXPECT_FALSE(d.isHoliday);
}

TEST(ActivePackage, WholeFileNamesOnly) {
    const struct {
        const char* file;
        const char* active;
        bool is;
    } kCases[] = {
        {"a.s3db", "a.s3db|b.s3db|", true},
        {"b.s3db", "a.s3db|b.s3db|", true},
        {"b.s3db", "ab.s3db|", false}, // a substring of a chosen name is not chosen
        {"ab.s3db", "ab.s3db|", true},
        {"a.s3db", "a.s3db|x", true},
        {"b.s3db", "b.s3db", true}, // the last "|" left out by hand
        {"B.s3db", "b.s3db|", false},
        {"a.s3db", "", false},
        {"a.s3db", "|", false},
        {"a.s3db", "a.s3dbx|", false},
        // "|" separates the entries: a name that holds one can never be written, nor matched.
        {"a|b.s3db", "a|b.s3db|", false},
        {"a|b.s3db", "a|b.s3db", false},
        {"|", "||", false},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(events::isActivePackage(c.file, c.active), c.is) << c.file << " in " << c.active;
    for (const char* file : {"a|b.s3db", "|.s3db", "a.s3db|"})
        EXPECT_FALSE(events::canBeActive(file));
    EXPECT_TRUE(events::canBeActive("a b.s3db"));
}

TEST_F(EventsDB, APackageWhoseNameEndsAnotherIsNotActive) {
    write("ab.s3db", packageSql("jal", "AB") + eventRow(4, 26, "from ab"));
    write("b.s3db", packageSql("jal", "B") + eventRow(4, 26, "from b", "y"));
    const events::DayEvents d = day("ab.s3db|");
    EXPECT_EQ(d.names, std::vector<std::string>{"from ab"});
    EXPECT_FALSE(d.isHoliday);
    const std::vector<events::PackageRow> rows = events::fillPackageList("ab.s3db|", folders());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].active);
    EXPECT_FALSE(rows[1].active);
}

TEST_F(EventsDB, ListingShadowsAndFilters) {
    write(program(), "shared.s3db", packageSql("jal", "program's") + eventRow(4, 26, "program"));
    write(user(), "shared.s3db", packageSql("jal", "user's") + eventRow(4, 26, "user"));
    write(program(), "only-program.s3db", packageSql("gre", "P"));
    write(user(), ".hidden.s3db", packageSql("gre", "H"));
    write(user(), "UPPER.S3DB", packageSql("gre", "U"));
    write(user(), "other.db", packageSql("gre", "not a package name"));
    fs::create_directory(user() / "folder.s3db");

    std::vector<std::string> names;
    for (const events::PackageFile& p : events::listPackages(folders())) {
        names.push_back(p.fileName);
        if (p.fileName == "shared.s3db") {
            EXPECT_EQ(p.path, user() / "shared.s3db");
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{".hidden.s3db", "UPPER.S3DB", "only-program.s3db",
                                               "shared.s3db"}));
    EXPECT_EQ(day("shared.s3db|").names, std::vector<std::string>{"user"});

    const std::vector<events::PackageRow> rows = events::fillPackageList("", folders());
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3].displayName, "user's");
}

TEST_F(EventsDB, MissingFoldersHoldNoPackages) {
    const std::vector<fs::path> missing = {m_root / "nowhere", m_root / "neither"};
    EXPECT_TRUE(events::listPackages(missing).empty());
    EXPECT_TRUE(events::fillPackageList("a.s3db|", missing).empty());
    EXPECT_TRUE(events::dayEvents(kDay, "a.s3db|", missing).names.empty());
}

TEST_F(EventsDB, PackageListNeedsADisplayNameButDayEventsDoesNot) {
    write("named.s3db", packageSql("jal", "نام بسته") + eventRow(4, 26, "named"));
    write("nameless.s3db", "CREATE TABLE db_definition (name TEXT, value TEXT);" +
                               std::string(kEventsTable) +
                               "INSERT INTO db_definition VALUES ('CALENDAR', 'jal');" +
                               eventRow(4, 26, "nameless"));
    const std::vector<events::PackageRow> rows =
        events::fillPackageList("nameless.s3db|named.s3db|", folders());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].fileName, "named.s3db");
    EXPECT_EQ(rows[0].displayName, "نام بسته");
    EXPECT_TRUE(rows[0].active);
    EXPECT_EQ(day("nameless.s3db|").names, std::vector<std::string>{"nameless"});
}

TEST_F(EventsDB, UnreadablePackagesThrowNamingTheFileAndLeakNothing) {
    { std::ofstream(program() / "junk.s3db") << std::string(4096, 'x'); }
    write("no-events.s3db", "CREATE TABLE db_definition (name TEXT, value TEXT);"
                            "INSERT INTO db_definition VALUES ('CALENDAR', 'jal');");
    write("no-definition.s3db", kEventsTable);
    write("no-description.s3db",
          "CREATE TABLE db_definition (name TEXT, value TEXT);"
          "INSERT INTO db_definition VALUES ('CALENDAR', 'jal'), ('DB_NAME', 'x');"
          "CREATE TABLE events (id INTEGER, name TEXT, holiday TEXT, month INTEGER, day INTEGER);");
    const struct {
        const char* file;
        const char* sqliteSays;
    } kCases[] = {
        {"junk.s3db", "file is not a database"},
        {"no-events.s3db", "no such table: events"},
        {"no-definition.s3db", "no such table: db_definition"},
        {"no-description.s3db", "no such column: description"},
    };
    const std::size_t filesBefore = openFileCount(program());
    for (const auto& c : kCases) {
        const std::string active = std::string(c.file) + "|";
        try {
            day(active);
            ADD_FAILURE() << c.file << " was read";
        } catch (const PackageError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find((program() / c.file).string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.sqliteSays), std::string::npos) << message;
        }
    }
    EXPECT_THROW(events::readPackageInfo("junk.s3db", folders()), PackageError);
    EXPECT_EQ(openFileCount(program()), filesBefore);
}

// A package that cannot be read hides none of the others: it stands in the list where it would,
// with SQLite's message and whether it is active.
TEST_F(EventsDB, AnUnreadablePackageIsListedWithItsError) {
    write("a.s3db", packageSql("jal", "Alef"));
    { std::ofstream(program() / "b.s3db") << std::string(4096, 'x'); }
    write("c.s3db", kEventsTable);
    write("d.s3db", packageSql("gre", "Dal"));
    const struct {
        const char* file;
        const char* name;
        const char* error;
        bool active;
    } kRows[] = {
        {"a.s3db", "Alef", "", false},
        {"b.s3db", "", "file is not a database", true},
        {"c.s3db", "", "no such table: db_definition", false},
        {"d.s3db", "Dal", "", true},
    };
    const std::size_t filesBefore = openFileCount(program());
    const std::vector<events::PackageRow> rows =
        events::fillPackageList("b.s3db|d.s3db|", folders());
    EXPECT_EQ(openFileCount(program()), filesBefore);
    ASSERT_EQ(rows.size(), std::size(kRows));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].fileName, kRows[i].file);
        EXPECT_EQ(rows[i].displayName, kRows[i].name) << kRows[i].file;
        EXPECT_EQ(rows[i].error, kRows[i].error) << kRows[i].file;
        EXPECT_EQ(rows[i].active, kRows[i].active) << kRows[i].file;
    }
}

TEST_F(EventsDB, ALockedPackageIsNotWaitedFor) {
    const fs::path path = write("locked.s3db", packageSql("jal") + eventRow(4, 26, "E"));
    events::Database writer(path, events::Database::Mode::CreateWrite);
    writer.exec("BEGIN EXCLUSIVE");
    try {
        day("locked.s3db|");
        ADD_FAILURE() << "a package under an exclusive lock was read";
    } catch (const PackageError& e) {
        EXPECT_NE(std::string(e.what()).find("database is locked"), std::string::npos) << e.what();
    }
    writer.exec("ROLLBACK");
    EXPECT_EQ(day("locked.s3db|").names, std::vector<std::string>{"E"});
}

TEST_F(EventsDB, PackageInfo) {
    write("full.s3db",
          "CREATE TABLE db_definition (name TEXT, value TEXT);"
          "CREATE TABLE events (id INTEGER, name TEXT, description TEXT, holiday TEXT, "
          "month INTEGER, day INTEGER);"
          // The author with an Arabic yeh, as some packages write it.
          "INSERT INTO db_definition VALUES ('DB_NAME', 'old name'), ('AUTHOR', "
          "'\u0646\u0648\u064A\u0633\u0646\u062F\u0647'),"
          " ('DB_NAME', 'بسته'), ('LAST_UPDATE', '۱۴۰۳'), ('PROVIDER', 'line 1' || char(13, 10) || "
          "'line 2'), ('CALENDAR', 'HIJ'), ('author', 'ignored'), ('CALENDAR', 'lunar'),"
          " ('OTHER', 'ignored');"
          "INSERT INTO events (id, name) VALUES (1, 'a'), (2, 'b'), (NULL, 'no id'), (3, 'c');");
    const std::optional<events::PackageInfo> info = events::readPackageInfo("full.s3db", folders());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->name, "بسته"); // the last row of a key wins
    EXPECT_EQ(info->author, "نویسنده");
    EXPECT_EQ(info->lastUpdate, "۱۴۰۳");
    EXPECT_EQ(info->provider, "line 1\r\nline 2");
    EXPECT_EQ(info->calendarText, "هجری قمری"); // an unknown later kind leaves it as it was
    EXPECT_EQ(info->eventCount, "3");
}

TEST_F(EventsDB, PackageInfoOfMissingKeysAndEmptyDefinitions) {
    write("bare.s3db", "CREATE TABLE db_definition (name TEXT, value TEXT);"
                       "INSERT INTO db_definition VALUES ('CALENDAR', 'other');" +
                           std::string(kEventsTable));
    std::optional<events::PackageInfo> info = events::readPackageInfo("bare.s3db", folders());
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->name || info->author || info->lastUpdate || info->provider ||
                 info->calendarText);
    EXPECT_EQ(info->eventCount, "0");

    // An empty description gives nothing, before the events table is even looked at.
    write("empty.s3db", "CREATE TABLE db_definition (name TEXT, value TEXT);");
    EXPECT_FALSE(events::readPackageInfo("empty.s3db", folders()));
}

TEST_F(EventsDB, PackageInfoOpensOnlyListedPackages) {
    write(m_root, "outside.s3db", packageSql("jal"));
    for (const char* name : {"absent.s3db", "../outside.s3db", "outside.s3db"})
        EXPECT_THROW(events::readPackageInfo(name, folders()), PackageError) << name;
}

TEST(CalendarDisplayText, ByKind) {
    EXPECT_EQ(events::calendarDisplayText("hij"), "هجری قمری");
    EXPECT_EQ(events::calendarDisplayText("gre"), "میلادی (گرگوری)");
    EXPECT_EQ(events::calendarDisplayText("jal"), "جلالی (هجری شمسی)");
    EXPECT_FALSE(events::calendarDisplayText("JAL")); // callers make it small first
    EXPECT_FALSE(events::calendarDisplayText(""));
}

} // namespace

#include "EventsDB.h"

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

std::size_t openFileCount() {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

class EventsDB : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "daylune-events-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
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
    const std::string decoys = eventRow(7, 16, "gregorian numbers") +
                               eventRow(1, 9, "hijri numbers") + eventRow(4, 26, "jalali numbers");
    write("1-gre.s3db", packageSql("gre") + eventRow(7, 16, "G") + decoys);
    write("2-hij.s3db", packageSql("hij") + eventRow(1, 9, "H") + decoys);
    write("3-jal.s3db", packageSql("jal") + eventRow(4, 26, "J") + decoys);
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

TEST_F(EventsDB, OnlyTheFirstRowOfADayCounts) {
    write("a.s3db",
          packageSql("jal") + eventRow(4, 26, "first", "n") + eventRow(4, 26, "second", "y"));
    write("b.s3db",
          packageSql("jal") + eventRow(4, 26, "first", "y") + eventRow(4, 26, "second", "n"));
    events::DayEvents d = day("a.s3db|");
    EXPECT_EQ(d.names, std::vector<std::string>{"first"});
    EXPECT_FALSE(d.isHoliday);
    d = day("b.s3db|");
    EXPECT_EQ(d.names, std::vector<std::string>{"first"});
    EXPECT_TRUE(d.isHoliday);
    // One holiday among the packages makes the day a holiday.
    d = day("a.s3db|b.s3db|");
    EXPECT_EQ(d.names, (std::vector<std::string>{"first", "first"}));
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
        {hijri(2, 29, 29), {"thirtieth"}, true}, {hijri(2, 29, 30), {}, false},
        {hijri(2, 30, 30), {"thirtieth"}, true}, {hijri(2, 28, 29), {}, false},
        {hijri(3, 29, 29), {"own"}, false}, // a day's own event comes first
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
    std::vector<CalendarDay> days;
    for (std::uint16_t i = 0; i < 42; ++i) {
        const std::uint16_t gd = static_cast<std::uint16_t>(16 + i % 14);
        days.push_back(
            {{2024, 7, gd},
             gregorianToJalali(2024, 7, gd),
             {{1446, 1, static_cast<std::uint16_t>(9 + i % 14)}, 29, HijriSource::arithmetic}});
    }
    const std::string active = "1-gre.s3db|2-hij.s3db|3-jal.s3db|";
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
    EXPECT_EQ(all[1].names, (std::vector<std::string>{"G17", "H10"}));
    EXPECT_TRUE(all[1].isHoliday);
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
    const std::size_t filesBefore = openFileCount();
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
    EXPECT_EQ(openFileCount(), filesBefore);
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
    const std::size_t filesBefore = openFileCount();
    const std::vector<events::PackageRow> rows =
        events::fillPackageList("b.s3db|d.s3db|", folders());
    EXPECT_EQ(openFileCount(), filesBefore);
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
          "INSERT INTO db_definition VALUES ('DB_NAME', 'old name'), ('AUTHOR', 'نویسنده'),"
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
    EXPECT_EQ(info->calendarText, "هجري قمري"); // an unknown later kind leaves it as it was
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
    EXPECT_EQ(events::calendarDisplayText("hij"), "هجري قمري");
    EXPECT_EQ(events::calendarDisplayText("gre"), "ميلادي (گرگورين)");
    EXPECT_EQ(events::calendarDisplayText("jal"), "جلالي (هجري شمسي)");
    EXPECT_FALSE(events::calendarDisplayText("JAL")); // callers make it small first
    EXPECT_FALSE(events::calendarDisplayText(""));
}

} // namespace

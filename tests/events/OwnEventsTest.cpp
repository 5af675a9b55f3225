// SPDX-License-Identifier: GPL-3.0-or-later
#include "OwnEvents.h"
#include "EventsDB.h"
#include "HijriCalendar.h"
#include "ICalendar.h"
#include "JalaliLib.h"
#include "Sqlite.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include <sys/stat.h>

namespace fs = std::filesystem;
using events::EventCalendar;
using events::EventProblem;
using events::OwnEvent;
using events::Repeat;

namespace {

std::string isoDateText(dateRec d) {
    return std::to_string(d.year) + '-' + std::to_string(d.month) + '-' + std::to_string(d.day);
}

OwnEvent event(std::string title, EventCalendar calendar, Repeat repeat, int year, int month,
               int day) {
    OwnEvent e;
    e.title = std::move(title);
    e.calendar = calendar;
    e.repeat = repeat;
    e.year = year;
    e.month = month;
    e.day = day;
    return e;
}

} // namespace

namespace events {
// Names the fields when an event differs.
void PrintTo(const OwnEvent& e, std::ostream* out) {
    *out << '{' << e.id << ' ' << e.title << ' ' << int(e.calendar) << ' ' << int(e.repeat) << ' '
         << e.year << '-' << e.month << '-' << e.day << (e.holiday ? " holiday" : "") << " remind "
         << e.remindMinute.value_or(-1) << " -" << e.daysBefore << '}';
}
} // namespace events

namespace {

CalendarDay jalaliDay(int year, int month, int day) {
    return calendarDayOf(jalaliToGregorian(static_cast<std::uint16_t>(year),
                                           static_cast<std::uint16_t>(month),
                                           static_cast<std::uint16_t>(day)));
}

// The events of every kind that fall on days where packages have their corners: the 30th of
// Hijri months of 29 days, the 31st of Jalali months of 30, 29 February and 30 Esfand.
std::vector<OwnEvent> everyKind() {
    std::vector<OwnEvent> all = {
        event("تولد مریم", EventCalendar::jalali, Repeat::yearly, 0, 7, 12),
        event("نیمه شعبان خانواده", EventCalendar::hijri, Repeat::yearly, 0, 8, 15),
        event("سی‌ام صفر", EventCalendar::hijri, Repeat::yearly, 0, 2, 30),
        event("اجاره", EventCalendar::jalali, Repeat::monthly, 0, 0, 1),
        event("سی و یکم", EventCalendar::jalali, Repeat::monthly, 0, 0, 31),
        event("آخر ماه قمری", EventCalendar::hijri, Repeat::monthly, 0, 0, 30),
        event("Leap day", EventCalendar::gregorian, Repeat::yearly, 0, 2, 29),
        event("Monthly 15th", EventCalendar::gregorian, Repeat::monthly, 0, 0, 15),
        event("دندانپزشک", EventCalendar::jalali, Repeat::once, 1405, 3, 10),
        event("سی اسفند", EventCalendar::jalali, Repeat::yearly, 0, 12, 30),
        event("Once, Gregorian", EventCalendar::gregorian, Repeat::once, 2026, 11, 1),
        event("Once, Hijri", EventCalendar::hijri, Repeat::once, 1448, 1, 10),
    };
    all[0].remindMinute = 9 * 60;
    all[0].daysBefore = 1;
    all[1].holiday = true;
    all[3].remindMinute = 8 * 60 + 30;
    return all;
}

class OwnEvents : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(m_dir.path() / "program");
        setHijriCalendar({});
    }
    void TearDown() override { setHijriCalendar({}); }

    fs::path file() const { return m_dir.path() / "user" / "events" / "my-events.s3db"; }
    std::vector<fs::path> folders() const {
        return {m_dir.path() / "program", m_dir.path() / "user" / "events"};
    }

    TempDir m_dir;
};

TEST_F(OwnEvents, KeptAsGivenAndReadBackInOrder) {
    std::vector<OwnEvent> added = everyKind();
    std::set<std::int64_t> ids;
    for (OwnEvent& e : added) {
        e.id = events::addOwnEvent(file(), e);
        ids.insert(e.id);
    }
    EXPECT_EQ(ids.size(), added.size());
    EXPECT_EQ(events::readOwnEvents(file()), added);

    // A change keeps the id and the place; a removal takes the one event.
    added[2].title = "سی‌ام صفر، تغییر کرده";
    added[2].repeat = Repeat::monthly;
    added[2].month = 0; // read back as 0: an event of every month has none
    added[2].remindMinute = 0;
    added[2].daysBefore = 7;
    ASSERT_TRUE(events::changeOwnEvent(file(), added[2]));
    ASSERT_TRUE(events::removeOwnEvent(file(), added[5].id));
    added.erase(added.begin() + 5);
    EXPECT_EQ(events::readOwnEvents(file()), added);
    EXPECT_FALSE(events::removeOwnEvent(file(), 9999));
    OwnEvent missing = added[0];
    missing.id = 9999;
    EXPECT_FALSE(events::changeOwnEvent(file(), missing));
    EXPECT_EQ(events::readOwnEvents(file()), added);
}

TEST_F(OwnEvents, BadInputIsRefusedAndNothingIsWritten) {
    const OwnEvent good = event("رویداد", EventCalendar::jalali, Repeat::yearly, 0, 7, 12);
    struct Case {
        const char* what;
        OwnEvent e;
        std::optional<EventProblem> problem;
    };
    auto with = [&](auto change) {
        OwnEvent e = good;
        change(e);
        return e;
    };
    const std::vector<Case> cases = {
        {"good", good, std::nullopt},
        {"empty title", with([](OwnEvent& e) { e.title = ""; }), EventProblem::emptyTitle},
        {"spaces", with([](OwnEvent& e) { e.title = "   "; }), EventProblem::emptyTitle},
        {"200 letters", with([](OwnEvent& e) {
             e.title.clear();
             for (int i = 0; i < 200; ++i) e.title += "ب";
         }),
         std::nullopt},
        {"201 letters", with([](OwnEvent& e) {
             e.title.clear();
             for (int i = 0; i < 201; ++i) e.title += "ب";
         }),
         EventProblem::longTitle},
        {"line break", with([](OwnEvent& e) { e.title = "a\nb"; }), EventProblem::badTitle},
        {"not UTF-8", with([](OwnEvent& e) { e.title = "a\xC0\xAF"; }), EventProblem::badTitle},
        {"31 Mehr", with([](OwnEvent& e) { e.day = 31; }), EventProblem::noSuchDate},
        {"month 13", with([](OwnEvent& e) { e.month = 13; }), EventProblem::noSuchDate},
        {"day 0", with([](OwnEvent& e) { e.day = 0; }), EventProblem::noSuchDate},
        {"30 Esfand yearly", with([](OwnEvent& e) { e.month = 12, e.day = 30; }), std::nullopt},
        {"30 Esfand 1404 once", event("x", EventCalendar::jalali, Repeat::once, 1404, 12, 30),
         EventProblem::noSuchDate},
        {"30 Esfand 1403 once", event("x", EventCalendar::jalali, Repeat::once, 1403, 12, 30),
         std::nullopt},
        {"31st every Jalali month", event("x", EventCalendar::jalali, Repeat::monthly, 0, 0, 31),
         std::nullopt},
        {"32nd every month", event("x", EventCalendar::jalali, Repeat::monthly, 0, 0, 32),
         EventProblem::noSuchDate},
        {"31st every Hijri month", event("x", EventCalendar::hijri, Repeat::monthly, 0, 0, 31),
         EventProblem::noSuchDate},
        {"29 February yearly", event("x", EventCalendar::gregorian, Repeat::yearly, 0, 2, 29),
         std::nullopt},
        {"30 February yearly", event("x", EventCalendar::gregorian, Repeat::yearly, 0, 2, 30),
         EventProblem::noSuchDate},
        {"29 February 2025", event("x", EventCalendar::gregorian, Repeat::once, 2025, 2, 29),
         EventProblem::noSuchDate},
        // Safar 1448 has 29 days by Iran's table (16 July to 13 August 2026), Safar 1447 30.
        {"30 Safar 1448 once", event("x", EventCalendar::hijri, Repeat::once, 1448, 2, 30),
         EventProblem::noSuchDate},
        {"30 Safar 1447 once", event("x", EventCalendar::hijri, Repeat::once, 1447, 2, 30),
         std::nullopt},
        {"Jalali year 978", event("x", EventCalendar::jalali, Repeat::once, 978, 1, 1),
         EventProblem::outOfRange},
        {"Hijri year 20000", event("x", EventCalendar::hijri, Repeat::once, 20000, 1, 1),
         EventProblem::outOfRange},
        {"reminder 23:59", with([](OwnEvent& e) { e.remindMinute = 1439, e.daysBefore = 7; }),
         std::nullopt},
        {"reminder 24:00", with([](OwnEvent& e) { e.remindMinute = 1440; }),
         EventProblem::badReminder},
        {"reminder -1", with([](OwnEvent& e) { e.remindMinute = -1; }), EventProblem::badReminder},
        {"8 days before", with([](OwnEvent& e) { e.remindMinute = 60, e.daysBefore = 8; }),
         EventProblem::badReminder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(events::checkEvent(c.e), c.problem);
        if (!c.problem) continue;
        EXPECT_THROW(events::addOwnEvent(file(), c.e), events::PackageError);
        EXPECT_FALSE(fs::exists(file())) << "a refused event made the package";
    }
    EXPECT_EQ(events::parseClock("09:05"), 545);
    EXPECT_EQ(events::parseClock("9:05"), 545);
    for (const char* bad : {"24:00", "12:60", "1205", "12:5", "-1:00", "", "ab:cd"})
        EXPECT_EQ(events::parseClock(bad), std::nullopt) << bad;
}

// Another program holding the package, or a folder that cannot be made: the error names the
// file and the events stay as they were.
// The user's events are private, as the settings file is, whatever the umask: the folder made
// for them, the package and the journal of a write are the user's alone.
TEST_F(OwnEvents, ThePackageItsJournalAndItsFolderArePrivate) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps who may read a file in its folder's access list, not its mode";
#endif
    const mode_t saved = ::umask(022);
    events::addOwnEvent(file(), everyKind().front());
    const auto mode = [](const fs::path& p) { return fs::status(p).permissions(); };
    EXPECT_EQ(mode(file()), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(mode(file().parent_path()), fs::perms::owner_all);
    {
        // A write in progress: its journal stands beside the package.
        events::Database writing(file(), events::Database::Mode::CreateWrite);
        writing.exec("BEGIN EXCLUSIVE");
        writing.exec("DELETE FROM events");
        const fs::path journal = file().string() + "-journal";
        ASSERT_TRUE(fs::exists(journal));
        EXPECT_EQ(mode(journal), fs::perms::owner_read | fs::perms::owner_write);
        writing.exec("ROLLBACK");
    }
    // A package that is there keeps its mode; only a new one is made private.
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                    fs::perm_options::replace);
    events::addOwnEvent(file(), everyKind().back());
    EXPECT_EQ(mode(file()), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(events::readOwnEvents(file()).size(), 2u);
    ::umask(saved);
}

TEST_F(OwnEvents, ALockedOrUnwritablePackageIsReportedByName) {
    OwnEvent kept = event("نگه‌داشته", EventCalendar::jalali, Repeat::yearly, 0, 1, 1);
    kept.id = events::addOwnEvent(file(), kept);
    {
        events::Database other(file(), events::Database::Mode::CreateWrite);
        other.exec("BEGIN EXCLUSIVE");
        const OwnEvent more = event("تازه", EventCalendar::jalali, Repeat::yearly, 0, 2, 2);
        try {
            events::addOwnEvent(file(), more);
            ADD_FAILURE() << "a locked package was written";
        } catch (const events::PackageError& e) {
            EXPECT_NE(std::string(e.what()).find(file().string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("locked"), std::string::npos) << e.what();
        }
        EXPECT_THROW(events::removeOwnEvent(file(), kept.id), events::PackageError);
        other.exec("ROLLBACK");
    }
    EXPECT_EQ(events::readOwnEvents(file()), std::vector<OwnEvent>{kept});

    const fs::path blocked = m_dir.path() / "a-file";
    writeBytes(blocked, "not a folder");
    try {
        events::addOwnEvent(blocked / "events" / "my-events.s3db", kept);
        ADD_FAILURE() << "a package was made under a file";
    } catch (const events::PackageError& e) {
        EXPECT_NE(std::string(e.what()).find(blocked.string()), std::string::npos) << e.what();
    }
}

// Whatever stands at the package's name, or at its journal's, and is not a file that reads is
// said by every reader, naming it: never skipped as if there were no events, never waited on
// (a FIFO would hold SQLite's open until some writer came).
TEST_F(OwnEvents, WhatIsNotAPackageIsSaidByEveryReader) {
    const OwnEvent kept =
        event("نگه‌داشته", EventCalendar::jalali, Repeat::yearly, 0, 1, 1);
    const struct {
        const char* what;
        std::function<void(const fs::path& package)> make;
        const char* named; // the path the error names, after the package's
    } kCases[] = {
        {"a folder", [](auto& p) { fs::create_directories(p); }, ""},
#ifndef _WIN32 // links are for administrators there, and FIFOs are not at all
        {"a link to nothing",
         [](auto& p) {
             fs::create_directories(p.parent_path());
             fs::create_symlink(p.parent_path() / "gone.s3db", p);
         },
         ""},
        {"a FIFO",
         [](auto& p) {
             fs::create_directories(p.parent_path());
             ASSERT_EQ(mkfifo(p.c_str(), 0600), 0);
         },
         ""},
        {"a FIFO at the journal's name",
         [&](auto& p) {
             events::addOwnEvent(p, kept);
             ASSERT_EQ(mkfifo((p.string() + "-journal").c_str(), 0600), 0);
         },
         "-journal"},
#endif
        {"a folder at the journal's name",
         [&](auto& p) {
             events::addOwnEvent(p, kept);
             fs::create_directories(p.string() + "-journal");
         },
         "-journal"},
    };
    const CalendarDay day = calendarDayOf(jalaliToGregorian(1403, 1, 1));
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(file().parent_path());
        c.make(file());
        const std::string named = file().string() + c.named;
        const auto saysIt = [&](const std::function<void()>& read) {
            try {
                read();
                ADD_FAILURE() << "read without a word";
            } catch (const events::PackageError& e) {
                EXPECT_NE(std::string(e.what()).find(named + ": "), std::string::npos) << e.what();
            }
        };
        saysIt([&] { events::readOwnEvents(file()); });
        saysIt([&] { events::daysEvents({day}, "", folders()); });
        saysIt([&] { events::dayEvents(day, "", folders()); });
    }
    fs::remove_all(file().parent_path());
    EXPECT_TRUE(events::readOwnEvents(file()).empty()) << "nothing there is no events";
}

// The package readers and occursOn() agree on every day of four years, in both lunar
// calendars; and a reader of the first format sees only what it reads right.
TEST_F(OwnEvents, EveryReaderSeesTheSameDays) {
    std::vector<OwnEvent> all = everyKind();
    for (OwnEvent& e : all) e.id = events::addOwnEvent(file(), e);
    const std::vector<OwnEvent> read = events::readOwnEvents(file());

    for (const HijriMode mode : {HijriMode::iranTable, HijriMode::arithmetic}) {
        setHijriCalendar({iranLunarTable(), mode, 0});
        std::vector<CalendarDay> days;
        for (int year = 1403; year <= 1406; ++year)
            for (int month = 1; month <= 12; ++month)
                for (int day = 1; day <= jalaliMonthLength(static_cast<std::uint16_t>(year),
                                                           static_cast<std::uint16_t>(month));
                     ++day)
                    days.push_back(jalaliDay(year, month, day));
        // Not named in the active list: the user's own package is read all the same.
        const std::vector<events::DayEvents> found = events::daysEvents(days, "", folders());
        std::set<std::string> seen;
        for (std::size_t i = 0; i < days.size(); ++i) {
            std::vector<std::string> want;
            bool holiday = false;
            for (const OwnEvent& e : events::ownEventsOn(read, days[i])) {
                want.push_back(e.title);
                holiday = holiday || e.holiday;
            }
            std::vector<std::string> got = found[i].names;
            // Within a day the readers may order a 30th of a 29-day month differently.
            std::sort(want.begin(), want.end());
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, want) << isoDateText(days[i].jalali);
            EXPECT_EQ(found[i].isHoliday, holiday) << isoDateText(days[i].jalali);
            seen.insert(want.begin(), want.end());
        }
        EXPECT_EQ(seen.size(), all.size()) << "an event fell on none of the days";
    }

    // 12 Mehr of every year, 30 Safar on the 29th of Safar 1448 (29 days by Iran's table),
    // 30 Esfand only in leap years.
    setHijriCalendar({});
    const auto titlesOn = [&](const CalendarDay& d) {
        std::vector<std::string> titles;
        for (const OwnEvent& e : events::ownEventsOn(read, d)) titles.push_back(e.title);
        return titles;
    };
    for (int year = 1380; year <= 1420; ++year) {
        const std::vector<std::string> on = titlesOn(jalaliDay(year, 7, 12));
        EXPECT_NE(std::find(on.begin(), on.end(), "تولد مریم"), on.end()) << year;
        const std::vector<std::string> after = titlesOn(jalaliDay(year, 7, 13));
        EXPECT_EQ(std::find(after.begin(), after.end(), "تولد مریم"), after.end()) << year;
    }
    const auto has = [&](const CalendarDay& d, const char* title) {
        const std::vector<std::string> on = titlesOn(d);
        return std::find(on.begin(), on.end(), title) != on.end();
    };
    EXPECT_TRUE(has(calendarDayOf({2026, 8, 13}), "سی‌ام صفر"));
    EXPECT_TRUE(has(jalaliDay(1403, 12, 30), "سی اسفند"));
    EXPECT_FALSE(has(jalaliDay(1404, 12, 29), "سی اسفند"));

    // The first format's query: `month` and `day` equal to the day's Jalali numbers.
    events::Database db(file());
    events::Statement q = db.prepare("SELECT `name` FROM events WHERE `month`=?1 AND `day`=?2");
    std::multiset<std::string> oldReader;
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= 31; ++day) {
            q.reset();
            q.bind(1, std::to_string(month));
            q.bind(2, std::to_string(day));
            while (q.step()) oldReader.insert(std::string(q.text(0)));
        }
    EXPECT_EQ(oldReader, (std::multiset<std::string>{"تولد مریم", "سی اسفند"}));
}

TEST_F(OwnEvents, TheNextReminderAndThoseAtAMinute) {
    // 12 Mehr 1405 is 4 October 2026; its reminder is at 09:00 the day before.
    OwnEvent birthday = event("تولد", EventCalendar::jalali, Repeat::yearly, 0, 7, 12);
    birthday.id = 1;
    birthday.remindMinute = 540;
    birthday.daysBefore = 1;
    OwnEvent sameMinute = event("دیدار", EventCalendar::gregorian, Repeat::once, 2026, 10, 3);
    sameMinute.id = 2;
    sameMinute.remindMinute = 540;
    OwnEvent rent = event("اجاره", EventCalendar::jalali, Repeat::monthly, 0, 0, 12);
    rent.id = 3;
    rent.remindMinute = 600;
    OwnEvent silent =
        event("بی‌یادآوری", EventCalendar::jalali, Repeat::monthly, 0, 0, 11);
    silent.id = 4;
    const std::vector<OwnEvent> all = {birthday, sameMinute, rent, silent};

    struct Case {
        dateRec today;
        int minute;
        std::optional<events::ReminderTime> at;
        std::vector<std::int64_t> ids;
    };
    const Case cases[] = {
        {{2026, 10, 2}, 600, events::ReminderTime{1, 540}, {1, 2}},
        {{2026, 10, 3}, 539, events::ReminderTime{0, 540}, {1, 2}},
        // Its own minute has passed: the next is the rent's, on the day itself.
        {{2026, 10, 3}, 540, events::ReminderTime{1, 600}, {3}},
        {{2026, 10, 4}, 600, std::nullopt, {}},
        {{2026, 11, 2}, 700, events::ReminderTime{1, 600}, {3}}, // 12 Aban is 3 November
        {{2026, 11, 1}, 700, std::nullopt, {}},                  // two days ahead: not yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(isoDateText(c.today) + " " + std::to_string(c.minute));
        const auto next = events::nextReminders(all, c.today, c.minute);
        ASSERT_EQ(next.has_value(), c.at.has_value());
        if (!next) continue;
        EXPECT_EQ(next->at, *c.at);
        std::vector<std::int64_t> ids;
        for (const OwnEvent& e : next->events) ids.push_back(e.id);
        EXPECT_EQ(ids, c.ids);
    }
    EXPECT_EQ(events::reminderText(birthday, Digits::persian), "تولد — فردا");
    EXPECT_EQ(events::reminderText(sameMinute, Digits::persian), "دیدار");
    rent.daysBefore = 3;
    EXPECT_EQ(events::reminderText(rent, Digits::persian), "اجاره — ۳ روز دیگر");
    EXPECT_EQ(events::reminderText(rent, Digits::latin), "اجاره — 3 روز دیگر");
    rent.daysBefore = 0;
    // Asked again when the alarm fires: a changed or deleted event gives nothing.
    EXPECT_EQ(events::remindersAt(all, {2026, 10, 3}, 540).size(), 2u);
    OwnEvent moved = birthday;
    moved.remindMinute = 541;
    EXPECT_EQ(events::remindersAt({moved, rent}, {2026, 10, 3}, 540).size(), 0u);
}

TEST(ICalendarText, FoldsAtSeventyFiveOctetsAndEscapes) {
    std::string title;
    for (int i = 0; i < 60; ++i) title += "ت";
    const std::string folded = events::foldedLine("SUMMARY:" + title);
    std::string unfolded;
    std::size_t start = 0;
    while (start < folded.size()) {
        const std::size_t end = folded.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        const std::string physical = folded.substr(start, end - start);
        EXPECT_LE(physical.size(), 75u);
        // No line starts inside a character.
        if (start > 0) {
            ASSERT_GT(physical.size(), 1u);
            EXPECT_NE(static_cast<unsigned char>(physical[1]) & 0xC0, 0x80);
        }
        unfolded += start == 0 ? physical : physical.substr(1);
        start = end + 2;
    }
    EXPECT_EQ(unfolded, "SUMMARY:" + title);
    EXPECT_EQ(events::foldedLine("END:VEVENT"), "END:VEVENT\r\n");
    EXPECT_EQ(events::escapedText("a,b;c\\d\ne\r\nf"), "a\\,b\\;c\\\\d\\ne\\nf");
}

TEST_F(OwnEvents, AYearForCalendarPrograms) {
    OwnEvent birthday = event("تولد, مریم", EventCalendar::jalali, Repeat::yearly, 0, 7, 12);
    birthday.holiday = true;
    events::addOwnEvent(file(), birthday);
    events::addOwnEvent(file(), event("Rent", EventCalendar::jalali, Repeat::monthly, 0, 0, 1));
    const std::string first = events::yearCalendar(1405, "", folders(), {2026, 3, 1, 8, 0, 0});
    const std::string again = events::yearCalendar(1405, "", folders(), {2026, 4, 2, 9, 1, 2});

    const auto linesOf = [](const std::string& text, std::string_view prefix) {
        std::vector<std::string> found;
        for (std::size_t at = 0; (at = text.find(prefix, at)) != std::string::npos; ++at)
            found.push_back(text.substr(at, text.find("\r\n", at) - at));
        return found;
    };
    EXPECT_EQ(linesOf(first, "UID:"), linesOf(again, "UID:"));
    const std::vector<std::string> starts = linesOf(first, "DTSTART;VALUE=DATE:");
    ASSERT_EQ(starts.size(), 13u); // twelve rents and the birthday
    EXPECT_EQ(starts.front(), "DTSTART;VALUE=DATE:20260321");
    EXPECT_NE(first.find("DTSTART;VALUE=DATE:20261004\r\nDTEND;VALUE=DATE:20261005\r\n"
                         "SUMMARY:تولد\\, مریم"),
              std::string::npos);
    EXPECT_EQ(linesOf(first, "CATEGORIES:").size(), 1u);
    EXPECT_NE(first.find("X-WR-CALNAME:مناسبت‌های ۱۴۰۵\r\n"), std::string::npos);
    // Every line ends in CR LF, and no bare LF stands anywhere.
    for (std::size_t at = 0; (at = first.find('\n', at)) != std::string::npos; ++at)
        ASSERT_EQ(first[at - 1], '\r') << at;
    EXPECT_TRUE(first.ends_with("END:VCALENDAR\r\n"));
}

} // namespace

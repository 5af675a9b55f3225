// SPDX-License-Identifier: GPL-3.0-or-later
#include "HijriCalendar.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>

namespace {

std::int32_t jdOf(dateRec g) {
    return gregorianToJulianDay(g.year, g.month, g.day);
}

HijriDay iranDay(dateRec g) {
    return iranLunarTable()->dayOf(jdOf(g));
}

const std::filesystem::path kShippedTable = DAYLUNE_LUNAR_TABLE_FILE;

// Every month of the shipped file, read by the same parser a user's file goes through, against
// the table compiled into the program: its first day is day 1 with the row's status, and the day
// before it is the last day of the month before.
TEST(IranLunarTable, EveryMonthOfTheFile) {
    const std::vector<LunarMonth> rows = parseLunarTable(readBytes(kShippedTable), "shipped");
    ASSERT_EQ(rows.size(), iranLunarTable()->months().size());
    ASSERT_EQ(rows.front().firstDay, (dateRec{1848, 11, 28}));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LunarMonth& m = rows[i];
        const HijriDay first = iranLunarTable()->dayOf(jdOf(m.firstDay));
        EXPECT_EQ(first.date, (dateRec{m.year, m.month, 1})) << m.line;
        EXPECT_EQ(first.source, m.source) << m.line;
        const HijriDay before = iranLunarTable()->dayOf(jdOf(m.firstDay) - 1);
        EXPECT_EQ(before.date.day, before.monthLength) << m.line;
        EXPECT_EQ(before.date.month, m.month == 1 ? 12 : m.month - 1) << m.line;
        if (i > 0) {
            EXPECT_EQ(before.source, rows[i - 1].source) << m.line;
        }
    }
}

TEST(IranLunarTable, KnownDays) {
    // clang-format off
    const struct { dateRec g; HijriDay h; } kCases[] = {
        // Ashura 1448, a day after the arithmetical calendar's.
        {{2026,  6, 25}, {{1448,  1, 10}, 30, HijriSource::predicted}},
        {{2026,  6, 15}, {{1447, 12, 29}, 29, HijriSource::predicted}},
        // Ramadan 1423 began a day later than printed.
        {{2002, 11,  7}, {{1423,  9,  1}, 29, HijriSource::observed}},
        {{2002, 11,  6}, {{1423,  8, 30}, 30, HijriSource::published}},
        {{1979,  2, 11}, {{1399,  3, 13}, 29, HijriSource::published}},
        // The seams: arithmetic before the first month and after the last one.
        {{1848, 11, 28}, {{1265,  1,  1}, 30, HijriSource::published}},
        {{1848, 11, 27}, {{1264, 12, 29}, 29, HijriSource::arithmetic}},
        {{2028,  4, 26}, {{1449, 12,  1}, 29, HijriSource::predicted}},
        {{2028,  5, 24}, {{1449, 12, 29}, 29, HijriSource::predicted}},
        {{2028,  5, 25}, {{1450,  1,  1}, 30, HijriSource::arithmetic}},
    };
    // clang-format on
    for (const auto& [g, h] : kCases)
        EXPECT_EQ(iranDay(g), h) << g.year << '-' << g.month << '-' << g.day;
}

// Every day of the calendars' domain, by Iran's table and by arithmetic: the days run on
// with no Hijri date repeated or skipped, and every month has 29 or 30 days.
TEST(HijriCalendar, DaysRunOnOverTheDomain) {
    const std::int32_t first = jdOf({1600, 3, 20});
    const std::int32_t last = jdOf({2999, 12, 31});
    const LunarTable arithmetic;
    for (const LunarTable* table : {iranLunarTable().get(), &arithmetic}) {
        {
            HijriDay prev = table->dayOf(first - 1);
            int failures = 0;
            for (std::int32_t jd = first; jd <= last && failures < 5; ++jd) {
                const HijriDay d = table->dayOf(jd);
                bool ok = d.monthLength == 29 || d.monthLength == 30;
                if (d.date.day == 1) {
                    const bool nextMonth = d.date.month == prev.date.month + 1 ||
                                           (d.date.month == 1 && prev.date.month == 12 &&
                                            d.date.year == prev.date.year + 1);
                    ok = ok && nextMonth && prev.date.day == prev.monthLength;
                } else {
                    ok = ok && d.date.year == prev.date.year && d.date.month == prev.date.month &&
                         d.date.day == prev.date.day + 1 && d.monthLength == prev.monthLength &&
                         d.date.day <= d.monthLength;
                }
                if (!ok) {
                    ++failures;
                    ADD_FAILURE() << "jd " << jd << ": " << prev.date.year << '/' << prev.date.month
                                  << '/' << prev.date.day << " then " << d.date.year << '/'
                                  << d.date.month << '/' << d.date.day;
                }
                prev = d;
            }
        }
    }
}

TEST(HijriCalendar, ArithmeticModeIsTheArithmeticalCalendar) {
    const HijriCalendar cal{iranLunarTable(), HijriMode::arithmetic, 0};
    for (const dateRec g : {dateRec{2026, 6, 25}, dateRec{2024, 3, 20}, dateRec{1700, 1, 1}}) {
        EXPECT_EQ(cal.dayOf(g).date, gregorianRecToHijri(g));
        EXPECT_EQ(cal.dayOf(g).source, HijriSource::arithmetic);
    }
    // Safar always has 29 days there, Dhu al-Hijja 1445 has 30 and 1444 has 29.
    EXPECT_EQ(cal.dayOf({2026, 8, 13}).monthLength, 29); // Safar 1448
    EXPECT_EQ(cal.dayOf({2024, 7, 1}).monthLength, 30);  // Dhu al-Hijja 1445
    EXPECT_EQ(cal.dayOf({2023, 7, 1}).monthLength, 29);  // Dhu al-Hijja 1444
}

// The correction moves the whole calendar: at a month's first and last day, +1 shows what the
// table gives for the day after.
TEST(HijriCalendar, Correction) {
    // Muharram 1448 begins on 16 June 2026 and has 30 days; Dhu al-Hijja 1447 has 29.
    // clang-format off
    const struct { dateRec g; int correction; dateRec h; } kCases[] = {
        {{2026, 6, 16},  0, {1448,  1,  1}},
        {{2026, 6, 16},  1, {1448,  1,  2}},
        {{2026, 6, 16},  2, {1448,  1,  3}},
        {{2026, 6, 16}, -1, {1447, 12, 29}},
        {{2026, 6, 16}, -2, {1447, 12, 28}},
        {{2026, 6, 15},  1, {1448,  1,  1}},
        {{2026, 6, 14},  2, {1448,  1,  1}},
        {{2026, 7, 15},  0, {1448,  1, 30}},   // Muharram's last day
        {{2026, 7, 15},  1, {1448,  2,  1}},
        {{2026, 7, 16}, -1, {1448,  1, 30}},
        {{2026, 7, 17}, -2, {1448,  1, 30}},
    };
    // clang-format on
    for (const auto& [g, correction, h] : kCases)
        EXPECT_EQ((HijriCalendar{iranLunarTable(), HijriMode::iranTable, correction}.dayOf(g).date),
                  h)
            << g.month << '-' << g.day << " correction " << correction;
}

TEST(HijriCalendar, ActiveCalendarClampsTheCorrection) {
    setHijriCalendar({iranLunarTable(), HijriMode::iranTable, 5});
    EXPECT_EQ(hijriCalendar().correction, 2);
    setHijriCalendar({iranLunarTable(), HijriMode::arithmetic, 0});
    EXPECT_EQ(hijriDayOf({2026, 6, 25}).date, (dateRec{1448, 1, 9}));
    EXPECT_EQ(calendarDayOf({2026, 6, 25}).jalali, (dateRec{1405, 4, 4}));
    setHijriCalendar({});
    EXPECT_EQ(hijriDayOf({2026, 6, 25}).date, (dateRec{1448, 1, 10}));
}

TEST(LunarTableFile, OverridesAndExtends) {
    TempDir dir;
    // Jumada al-Ula 1448 seen a day late (the month before it then has 30 days, not 29), and
    // two months after the shipped table's last one.
    writeBytes(dir / "user.tsv", "# a newer table\n"
                                 "1448\t5\t2026-10-13\tobserved\tme\n"
                                 "1450\t1\t2028-05-25\tpredicted\n"
                                 "1450 2 2028-06-24 predicted spaces work too\r\n");
    std::vector<std::string> errors;
    const auto table = iranLunarTableWithFiles({dir / "missing.tsv", dir / "user.tsv"}, errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(table->dayOf(jdOf({2026, 10, 12})).date, (dateRec{1448, 4, 30}));
    EXPECT_EQ(table->dayOf(jdOf({2026, 10, 13})),
              (HijriDay{{1448, 5, 1}, 29, HijriSource::observed}));
    EXPECT_EQ(table->dayOf(jdOf({2028, 6, 23})),
              (HijriDay{{1450, 1, 30}, 30, HijriSource::predicted}));
    EXPECT_EQ(table->dayOf(jdOf({2028, 6, 24})).date, (dateRec{1450, 2, 1}));
    EXPECT_EQ(table->months().back().origin, "spaces work too");
    // The shipped table is not changed by it.
    EXPECT_EQ(iranDay({2026, 10, 13}).date, (dateRec{1448, 5, 2}));
}

TEST(LunarTableFile, ErrorsNameTheFileAndLineAndKeepTheTable) {
    // clang-format off
    const struct { const char* text; const char* error; } kCases[] = {
        {"1448\t5\t2026-10-13\n",                     "bad.tsv:1: a line needs"},
        {"#\n1448\t13\t2026-10-13\tpublished\n",      "bad.tsv:2: '13' is not a month"},
        {"1448\t5\t2026-02-30\tpublished\n",          "bad.tsv:1: '2026-02-30' is not a Gregorian"},
        {"1448\t5\t2026-10-13\tseen\n",               "bad.tsv:1: 'seen' is not a status"},
        {"x\t5\t2026-10-13\tpublished\n",             "bad.tsv:1: 'x' is not a Hijri year"},
        // Two days late makes Rabi al-Thani 31 days long.
        {"\n1448\t5\t2026-10-14\tobserved\n",         "bad.tsv:2: 1448/5 would make 1448/4 31 days"},
        {"1448\t5\t2026-10-13\tobserved\n"
         "1448\t5\t2026-10-12\tpublished\n",          "bad.tsv:2: the month 1448/5 is listed twice"},
        // A gap after the shipped table's end.
        {"1450\t2\t2028-06-23\tpredicted\n",          "bad.tsv:1: the months between 1449/12 and 1450/2"},
    };
    // clang-format on
    TempDir dir;
    for (const auto& c : kCases) {
        writeBytes(dir / "bad.tsv", c.text);
        std::vector<std::string> errors;
        const auto table = iranLunarTableWithFiles({dir / "bad.tsv"}, errors);
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_NE(errors.front().find((dir / c.error).string()), std::string::npos)
            << errors.front();
        EXPECT_EQ(table, iranLunarTable());
    }
}

// What stands at the table's path and is not a small regular file is refused at once, naming the
// file and why, and the built-in table stays: never read until memory runs out, never waited on.
TEST(LunarTableFile, OnlyASmallRegularFileIsRead) {
    TempDir dir;
    const std::filesystem::path file = dir / "iran-lunar-months.tsv";
    const struct {
        const char* what;
        std::function<void()> make;
        const char* why;
    } kCases[] = {
        {"a folder", [&] { std::filesystem::create_directory(file); }, "Is a directory"},
#ifndef _WIN32 // no FIFO there, nor a device a link could reach
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, "not a regular file"},
        {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", file); },
         "not a regular file"},
#endif
        {"an oversized table", [&] { writeBytes(file, std::string(kMaxLunarTableBytes + 1, '#')); },
         "larger than 256 KB"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(file);
        c.make();
        std::vector<std::string> errors;
        const auto table = iranLunarTableWithFiles({file}, errors);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors.front(), "cannot read '" + file.string() + "': " + c.why);
        EXPECT_EQ(table, iranLunarTable());
    }
    // At the limit it is read: comments only, nothing laid over the built-in table.
    std::filesystem::remove_all(file);
    writeBytes(file, std::string(kMaxLunarTableBytes, '#'));
    std::vector<std::string> errors;
    EXPECT_EQ(iranLunarTableWithFiles({file}, errors)->months().size(),
              iranLunarTable()->months().size());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace

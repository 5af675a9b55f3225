// SPDX-License-Identifier: GPL-3.0-or-later
// The printed pages' contents: the days of Jalali and lunar months in order with their three
// dates, weekdays, Fridays and the holidays of the shipped packages, the times beside them, the
// grids, the year, and the texts the pages show.
#include "Timetable.h"
#include "Pages.h"

#include "EventsDB.h"
#include "HijriLib.h"
#include "JalaliLib.h"
#include "PrayTimeLib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace timetable;

namespace {

const Place kTehran{"تهران", 35.6892, 51.3890, 3.5, kTehranMethod, 0};
constexpr std::string_view kDefaultPackages =
    "iran-jalali.s3db|iran-hijri.s3db|iran-gregorian.s3db|";

// The shipped packages of Iran's official calendar, as the programs find them beside them.
EventsOfDays shippedEvents() {
    return [](const std::vector<CalendarDay>& days) {
        return events::daysEvents(days, kDefaultPackages, {DAYLUNE_PACKAGE_DIR});
    };
}

class TimetableTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetPrayTimeEngine();
        setPrayTimeMethod(kTehranMethod);
        setHijriCalendar({});
    }
    void TearDown() override { setHijriCalendar({}); }
};

int julianDay(dateRec g) {
    return gregorianToJulianDay(g.year, g.month, g.day);
}

// Every day follows the one before in all three calendars, and its weekday is the Gregorian
// date's.
void expectConsecutive(const std::vector<TimetableDay>& days) {
    for (std::size_t i = 0; i < days.size(); ++i) {
        const DayInfo& d = days[i].day;
        EXPECT_EQ(d.weekday, jalaliWeekday(d.date.gregorian)) << i;
        EXPECT_EQ(d.isFriday(), isoWeekday(d.date.gregorian) == 5) << i;
        EXPECT_EQ(d.date.jalali, gregorianToJalali(d.date.gregorian.year, d.date.gregorian.month,
                                                   d.date.gregorian.day))
            << i;
        if (i == 0) continue;
        const DayInfo& before = days[i - 1].day;
        EXPECT_EQ(julianDay(d.date.gregorian), julianDay(before.date.gregorian) + 1) << i;
    }
}

// The seven times and midnight in the order of the day, each within minutes of the day
// before's: a row shifted against its date would break one or the other.
void expectTimesInOrder(const std::vector<TimetableDay>& days) {
    for (std::size_t i = 0; i < days.size(); ++i) {
        const TimetableDay& d = days[i];
        for (std::size_t t = 1; t < 7; ++t)
            EXPECT_LT(d.times[t - 1], d.times[t]) << "day " << i << " time " << t;
        EXPECT_GT(d.midnight, d.times[kIsha]) << i;
        EXPECT_LT(d.midnight, d.times[kFajr] + 24) << i;
        if (i == 0) continue;
        for (std::size_t t = 0; t < 7; ++t)
            EXPECT_LT(std::abs(d.times[t] - days[i - 1].times[t]), 3.0 / 60) << i << ' ' << t;
    }
}

} // namespace

TEST_F(TimetableTest, JalaliMonthOf31DaysWithFridaysAndHolidays) {
    const MonthTimetable farvardin = jalaliTimetable(1405, 1, kTehran, shippedEvents());
    ASSERT_EQ(farvardin.days.size(), 31u);
    EXPECT_EQ(farvardin.days.front().day.date.gregorian, (dateRec{2026, 3, 21}));
    EXPECT_EQ(farvardin.days.back().day.date.gregorian, (dateRec{2026, 4, 20}));
    // Nowruz falls on 1 Shawwal 1447 by Iran's table: Eid al-Fitr on the same day.
    EXPECT_EQ(farvardin.days.front().day.date.hijri.date, (dateRec{1447, 10, 1}));
    expectConsecutive(farvardin.days);
    expectTimesInOrder(farvardin.days);

    std::set<int> fridays, holidays;
    for (const TimetableDay& d : farvardin.days) {
        EXPECT_EQ(d.day.date.jalali.month, 1);
        if (d.day.isFriday()) fridays.insert(d.day.date.jalali.day);
        if (d.day.holiday) holidays.insert(d.day.date.jalali.day);
    }
    EXPECT_EQ(fridays, (std::set<int>{7, 14, 21, 28}));
    // Nowruz, Eid al-Fitr (1 and 2 Shawwal), the Islamic Republic's day, nature's day and the
    // martyrdom of Imam Sadiq (25 Shawwal).
    EXPECT_EQ(holidays, (std::set<int>{1, 2, 3, 4, 12, 13, 25}));
}

TEST_F(TimetableTest, LunarMonthsOf29And30Days) {
    // By Iran's table: Sha'ban 1448 has 29 days, Ramadan 1448 30.
    const struct {
        std::uint16_t year, month;
        dateRec first;
        std::size_t length;
    } kMonths[] = {
        {1448, 8, {2027, 1, 10}, 29},
        {1448, 9, {2027, 2, 8}, 30},
        {1447, 9, {2026, 2, 19}, 30},
    };
    for (const auto& m : kMonths) {
        SCOPED_TRACE(testing::Message() << m.year << '-' << m.month);
        const std::optional<MonthTimetable> table =
            hijriTimetable(m.year, m.month, kTehran, shippedEvents());
        ASSERT_TRUE(table);
        ASSERT_EQ(table->days.size(), m.length);
        EXPECT_EQ(table->days.front().day.date.gregorian, m.first);
        for (std::size_t i = 0; i < m.length; ++i) {
            const HijriDay& h = table->days[i].day.date.hijri;
            EXPECT_EQ(h.date, (dateRec{m.year, m.month, std::uint16_t(i + 1)}));
            EXPECT_EQ(h.monthLength, m.length);
        }
        expectConsecutive(table->days);
        expectTimesInOrder(table->days);
        // The day after the last is the next month's first.
        const dateRec after =
            julianDayToGregorian(julianDay(table->days.back().day.date.gregorian) + 1);
        EXPECT_EQ(hijriDayOf(after).date.day, 1);
    }
    // The holidays of Ramadan 1448: the revolution's day (22 Bahman) on the 4th, the martyrdom
    // of Imam Ali on the 21st.
    const std::optional<MonthTimetable> ramadan = hijriTimetable(1448, 9, kTehran, shippedEvents());
    ASSERT_TRUE(ramadan);
    std::set<int> holidays;
    for (const TimetableDay& d : ramadan->days)
        if (d.day.holiday) holidays.insert(d.day.date.hijri.date.day);
    EXPECT_EQ(holidays, (std::set<int>{4, 21}));
}

TEST_F(TimetableTest, LunarMonthFollowsTheCalendarInForce) {
    // The arithmetical calendar, and a correction of a day, move Ramadan's first day.
    const auto firstOf = [](HijriMode mode, int correction) {
        setHijriCalendar({iranLunarTable(), mode, correction});
        return hijriMonthDays(1448, 9)->front().gregorian;
    };
    EXPECT_EQ(firstOf(HijriMode::iranTable, 0), (dateRec{2027, 2, 8}));
    EXPECT_EQ(firstOf(HijriMode::iranTable, 1), (dateRec{2027, 2, 7}));
    const dateRec arithmetic = firstOf(HijriMode::arithmetic, 0);
    EXPECT_EQ(gregorianRecToHijri(arithmetic), (dateRec{1448, 9, 1}));
    // Outside the domain, or a month that is none.
    EXPECT_FALSE(hijriMonthDays(900, 1));
    EXPECT_FALSE(hijriMonthDays(1448, 13));
}

TEST_F(TimetableTest, GridPutsEveryDayInItsWeekdayColumn) {
    for (std::uint16_t month = 1; month <= 12; ++month) {
        const MonthGrid grid = monthGrid(1405, month, {});
        ASSERT_EQ(grid.days.size(), jalaliMonthLength(1405, month));
        EXPECT_EQ(grid.rowOf(0), 0);
        EXPECT_EQ(grid.rowOf(grid.days.size() - 1), grid.rows() - 1);
        for (std::size_t i = 0; i < grid.days.size(); ++i) {
            EXPECT_EQ(grid.columnOf(i), grid.days[i].weekday) << month << ' ' << i;
            EXPECT_EQ(grid.days[i].date.jalali, (dateRec{1405, month, std::uint16_t(i + 1)}));
        }
    }
    // Farvardin 1405 begins on a Saturday, the first column; Khordad 1405 on a Friday, and its
    // 31 days take six rows; Esfand 1403, a leap year's, has 30 days from a Wednesday.
    EXPECT_EQ(monthGrid(1405, 1, {}).firstColumn, 1);
    const MonthGrid khordad = monthGrid(1405, 3, {});
    EXPECT_EQ(khordad.firstColumn, 7);
    EXPECT_EQ(khordad.rows(), 6);
    EXPECT_EQ(khordad.rowOf(1), 1);
    EXPECT_EQ(khordad.columnOf(1), 1);
    const MonthGrid esfand = monthGrid(1403, 12, {});
    EXPECT_EQ(esfand.days.size(), 30u);
    EXPECT_EQ(esfand.firstColumn, 5);
    EXPECT_EQ(esfand.rows(), 5);
}

TEST_F(TimetableTest, YearHoldsEveryDayOnceWithItsTimes) {
    for (const std::uint16_t y : {1403, 1405}) {
        const YearCalendar year = yearCalendar(y, kTehran, shippedEvents());
        std::size_t days = 0;
        int lastJulianDay = 0;
        for (const MonthGrid& m : year.months)
            for (const DayInfo& d : m.days) {
                if (lastJulianDay != 0) {
                    EXPECT_EQ(julianDay(d.date.gregorian), lastJulianDay + 1);
                }
                lastJulianDay = julianDay(d.date.gregorian);
                ++days;
            }
        EXPECT_EQ(days, y == 1403 ? 366u : 365u);
        ASSERT_EQ(year.times.size(), days);
        // Noon at Tehran moves by under half a minute a day all year.
        for (std::size_t i = 1; i < days; ++i)
            EXPECT_LT(std::abs(year.times[i][kDhuhr] - year.times[i - 1][kDhuhr]), 0.5 / 60);
        EXPECT_TRUE(year.months[0].days[0].holiday);
    }
}

TEST_F(TimetableTest, TimetablePageTexts) {
    const MonthTimetable farvardin = jalaliTimetable(1405, 1, kTehran, shippedEvents());
    const TimetablePage page = timetablePage(farvardin, Digits::persian);
    EXPECT_EQ(page.title, "اوقات شرعی فروردین ۱۴۰۵");
    EXPECT_EQ(page.subtitle,
              "شوال – ذی‌القعده ۱۴۴۷  |  مارس – آوریل ۲۰۲۶");
    ASSERT_EQ(page.rows.size(), 31u);
    ASSERT_EQ(page.columns.size(), 12u);
    EXPECT_EQ(page.columns[1], "شمسی");
    EXPECT_EQ(page.columns.back(), "نیمه‌شب شرعی");
    const TimetablePage::Row& first = page.rows.front();
    ASSERT_EQ(first.cells.size(), page.columns.size());
    EXPECT_EQ(first.cells[0], "شنبه");
    EXPECT_EQ(first.cells[1], "۱");
    EXPECT_EQ(first.cells[2], "۱ شوال");
    EXPECT_EQ(first.cells[3], "۲۱ مارس");
    EXPECT_EQ(first.cells[4],
              inDigits(formatClockTime(farvardin.days[0].times[kFajr]), Digits::persian));
    EXPECT_EQ(first.cells[11],
              inDigits(formatClockTime(farvardin.days[0].midnight), Digits::persian));
    EXPECT_TRUE(first.holiday);
    EXPECT_TRUE(page.rows[6].friday);
    EXPECT_FALSE(page.rows[6].holiday);
    EXPECT_EQ(page.rows[30].cells[1], "۳۱");
    // The header: place, clock and method, and where the Hijri dates come from.
    ASSERT_EQ(page.header.size(), 3u);
    EXPECT_EQ(page.header[0], "مکان: تهران، عرض ۳۵٫۶۹° شمالی، طول ۵۱٫۳۹° شرقی");
    EXPECT_NE(page.header[1].find("مؤسسه ژئوفیزیک دانشگاه تهران"), std::string::npos);
    EXPECT_NE(page.header[2].find("منتشرشده"), std::string::npos);
    // Below the table the holidays, red, in order of the days.
    ASSERT_GE(page.notes.size(), 8u);
    EXPECT_FALSE(page.notes[0].red);
    EXPECT_EQ(page.notes[1].text, "۱ فروردین: عید سعید فطر");
    for (std::size_t i = 1; i < page.notes.size(); ++i) EXPECT_TRUE(page.notes[i].red) << i;
    EXPECT_EQ(page.notes.back().text.rfind("۲۵ فروردین: ", 0), 0u);

    // Latin digits, and a lunar month: the lunar day first, its Jalali date beside it.
    const TimetablePage ramadan =
        timetablePage(*hijriTimetable(1448, 9, kTehran, shippedEvents()), Digits::latin);
    EXPECT_EQ(ramadan.title, "اوقات شرعی ماه رمضان 1448");
    EXPECT_EQ(ramadan.columns[1], "قمری");
    EXPECT_EQ(ramadan.rows[0].cells[1], "1");
    EXPECT_EQ(ramadan.rows[0].cells[2], "19 بهمن");
    EXPECT_EQ(ramadan.rows[29].cells[1], "30");
    EXPECT_NE(ramadan.header[2].find("پیش‌بینی"), std::string::npos);
}

TEST_F(TimetableTest, TimeThatDoesNotExistIsADash) {
    // North of the Arctic Circle at midsummer the sun neither rises nor sets.
    const Place north{"", 70, 25, 2, 3, 0};
    setPrayTimeMethod(3);
    const TimetablePage page = timetablePage(jalaliTimetable(1405, 3, north, {}), Digits::latin);
    EXPECT_EQ(page.rows[31 - 1].cells[5], "—"); // sunrise, 31 Khordad
    EXPECT_EQ(page.rows[31 - 1].cells[8], "—"); // sunset
    EXPECT_EQ(page.header[0], "مکان: عرض 70.00° شمالی، طول 25.00° شرقی");
}

TEST_F(TimetableTest, HeaderLines) {
    const struct {
        double latitude, longitude;
        Digits digits;
        const char* want;
    } kPlaces[] = {
        {-33.865, 151.2094, Digits::latin, "مکان: X، عرض 33.87° جنوبی، طول 151.21° شرقی"},
        {40.7128, -74.006, Digits::persian, "مکان: X، عرض ۴۰٫۷۱° شمالی، طول ۷۴٫۰۱° غربی"},
    };
    for (const auto& p : kPlaces)
        EXPECT_EQ(placeLine("X", p.latitude, p.longitude, p.digits), p.want);

    // The sign of an offset stays on the left of its number in a right-to-left line.
    EXPECT_EQ(clockLine(3.5, Digits::persian), "ساعت: به وقت گرینویچ \u2066+۳:۳۰\u2069");
    EXPECT_EQ(clockLine(-9.5, Digits::latin), "ساعت: به وقت گرینویچ \u2066\u22129:30\u2069");
    EXPECT_NE(clockLine(0, Digits::latin).find("ساعت سیستم"), std::string::npos);
    EXPECT_EQ(methodLine(4, 1),
              "روش محاسبه: ام‌القری، عصر به روش حنفی");
}

TEST_F(TimetableTest, CalendarPageTexts) {
    const CalendarPage page = calendarPage(monthGrid(1405, 10, shippedEvents()), Digits::persian);
    EXPECT_EQ(page.title, "دی ۱۴۰۵");
    EXPECT_EQ(page.weekdays[0], "شنبه");
    EXPECT_EQ(page.weekdays[6], "جمعه");
    ASSERT_EQ(page.cells.size(), 30u);
    // 1 Dey 1405 is a Tuesday (column 4), 22 December 2026, 11 Rajab 1448 by Iran's forecast.
    EXPECT_EQ(page.cells[0].column, 4);
    EXPECT_EQ(page.cells[0].gregorian, "۲۲ دسامبر");
    EXPECT_EQ(page.cells[0].hijri, "۱۲ رجب");
    EXPECT_EQ(page.cells[1].gregorian, "۲۳");
    EXPECT_EQ(page.cells[10].gregorian, "۱ ژانویه");
    for (const GridCell& c : page.cells) EXPECT_EQ(c.red, c.holiday || c.column == 7);
    // 13 Rajab (Imam Ali's birthday) and 27 Rajab (the Prophet's mission) are holidays.
    EXPECT_TRUE(page.cells[1].holiday);
    EXPECT_TRUE(page.cells[15].holiday);
    // The occasions in order of the days, the holidays red.
    int lastDay = 0;
    bool anyRed = false;
    for (const PageLine& line : page.occasions) {
        const int day = std::stoi(toLatinDigits(line.text.substr(0, line.text.find(' '))));
        EXPECT_GE(day, lastDay);
        lastDay = day;
        anyRed = anyRed || line.red;
    }
    EXPECT_TRUE(anyRed);
}

TEST_F(TimetableTest, YearPageTexts) {
    const YearPage page = yearPage(yearCalendar(1405, kTehran, {}), Digits::persian);
    EXPECT_EQ(page.title, "تقویم سال ۱۴۰۵");
    EXPECT_EQ(page.months[9].name, "دی");
    EXPECT_EQ(page.months[11].cells.size(), 29u);
    EXPECT_EQ(page.monthStarts[6], 186u);
    EXPECT_EQ(page.curves.size(), 365u);
    EXPECT_EQ(page.hourLabels[24], "۲۴");
    // Tehran at UTC+3:30 all year: no step.
    EXPECT_EQ(page.plotNote, "ساعت رسمی در این سال تغییر نمی‌کند.");
}

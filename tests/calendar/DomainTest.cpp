// SPDX-License-Identifier: GPL-3.0-or-later
// Exhaustive properties over the whole domain the program uses: every day from the start of
// the calendars to the end of 2999.
#include "HijriLib.h"
#include "JalaliLib.h"

#include <gtest/gtest.h>

namespace {

int gregorianMonthLength(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return kDays[m - 1] + (m == 2 && leap ? 1 : 0);
}

dateRec nextDay(dateRec d, int monthLength) {
    if (d.day < monthLength) return {d.year, d.month, std::uint16_t(d.day + 1)};
    if (d.month < 12) return {d.year, std::uint16_t(d.month + 1), 1};
    return {std::uint16_t(d.year + 1), 1, 1};
}

template <typename F> void forEachDay(F f) {
    for (dateRec g{1600, 3, 20}; g.year <= 2999;
         g = nextDay(g, gregorianMonthLength(g.year, g.month)))
        f(g);
}

bool isHijriLeap(int year) {
    switch (year % 30) {
    case 2:
    case 5:
    case 7:
    case 10:
    case 13:
    case 16:
    case 18:
    case 21:
    case 24:
    case 26:
    case 29:
        return true;
    default:
        return false;
    }
}

TEST(Domain, JalaliDaysFollowEachOtherAndConvertBack) {
    dateRec previous{978, 12, 29}; // 19 March 1600, the day before the domain
    long failures = 0;
    forEachDay([&](dateRec g) {
        const dateRec j = gregorianToJalali(g.year, g.month, g.day);
        const dateRec expected =
            nextDay(previous, jalaliMonthLength(previous.year, previous.month));
        if (j != expected || jalaliToGregorian(j.year, j.month, j.day) != g) {
            if (++failures <= 5)
                ADD_FAILURE() << g.year << '-' << g.month << '-' << g.day << " -> " << j.year << '/'
                              << j.month << '/' << j.day;
        }
        previous = j;
    });
    EXPECT_EQ(failures, 0);
}

TEST(Domain, HijriDaysFollowEachOther) {
    dateRec previous = gregorianToHijri(1600, 3, 19);
    long failures = 0;
    forEachDay([&](dateRec g) {
        const dateRec h = gregorianToHijri(g.year, g.month, g.day);
        bool ok = h.day >= 1 && h.day <= 30;
        if (h.month == previous.month) {
            ok = ok && h.year == previous.year && h.day == previous.day + 1;
        } else {
            // The month that ended had 30 days when odd, 29 when even, and Dhu al-Hijja 30 in
            // leap years.
            const int length = previous.month % 2 == 1                              ? 30
                               : previous.month == 12 && isHijriLeap(previous.year) ? 30
                                                                                    : 29;
            ok = ok && h.day == 1 && previous.day == length &&
                 (previous.month == 12 ? h.month == 1 && h.year == previous.year + 1
                                       : h.month == previous.month + 1 && h.year == previous.year);
        }
        if (!ok && ++failures <= 5)
            ADD_FAILURE() << g.year << '-' << g.month << '-' << g.day << " -> " << h.year << '/'
                          << h.month << '/' << h.day;
        previous = h;
    });
    EXPECT_EQ(failures, 0);
}

TEST(Domain, WeekdaysAdvanceOneADay) {
    std::uint16_t previous = isoWeekday({1600, 3, 19});
    forEachDay([&](dateRec g) {
        const std::uint16_t w = isoWeekday(g);
        ASSERT_EQ(w, previous % 7 + 1) << g.year << '-' << g.month << '-' << g.day;
        previous = w;
    });
}

} // namespace

namespace {

// Before the domain the dates mean nothing, but the conversions must stay inside their tables
// (the month view can be paged that far back); AddressSanitizer watches the reads.
TEST(BeforeTheDomain, ConversionsStayInsideTheirTables) {
    for (std::uint16_t y = 0; y < 1601; y += 7) {
        for (std::uint16_t m = 0; m <= 13; ++m) {
            for (std::uint16_t d : {0, 1, 15, 31, 40}) {
                const dateRec j = gregorianToJalali(y, m, d);
                const dateRec g = jalaliToGregorian(y, m, d);
                EXPECT_TRUE(j.month >= 1 && j.month <= 12 && j.day >= 1 && j.day <= 31);
                EXPECT_TRUE(g.month >= 1 && g.month <= 12 && g.day >= 1 && g.day <= 31);
            }
        }
    }
}

// The Hijri steps as the calendar's definition writes them, in signed arithmetic with
// truncating division, to hold the faster form of julianDayToHijri to.
dateRec julianDayToHijriAsWritten(std::int32_t jd) {
    std::int32_t l = jd - 1948440 + 10632;
    const std::int32_t n = (l - 1) / 10631;
    l = l - 10631 * n + 354;
    const std::int32_t j =
        ((10985 - l) / 5316) * ((50 * l) / 17719) + (l / 5670) * ((43 * l) / 15238);
    l = l - ((30 - j) / 15) * ((17719 * j) / 50) - (j / 16) * ((15238 * j) / 43) + 29;
    const std::int32_t month = (24 * l) / 709;
    const std::int32_t day = l - (709 * month) / 24;
    return {std::uint16_t(30 * n + j - 30), std::uint16_t(month), std::uint16_t(day)};
}

TEST(JulianDayToHijri, AgreesWithTheStepsAsWrittenForEveryDayOfSixteenBitYears) {
    const std::int32_t first = 1937809; // from here on every intermediate is non-negative
    const std::int32_t last = gregorianToJulianDay(65535, 12, 31);
    long failures = 0;
    for (std::int32_t jd = first; jd <= last; ++jd) {
        if (julianDayToHijri(jd) != julianDayToHijriAsWritten(jd) && ++failures <= 5)
            ADD_FAILURE() << "JD " << jd;
    }
    EXPECT_EQ(failures, 0);
}

} // namespace

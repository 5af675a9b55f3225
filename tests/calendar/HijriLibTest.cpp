// SPDX-License-Identifier: GPL-3.0-or-later
#include "HijriLib.h"

#include <gtest/gtest.h>

namespace {

// clang-format off
constexpr struct { dateRec g, h; } kKnown[] = {
    {{2024,  3, 11}, {1445,  9,  1}},
    {{2024,  3, 20}, {1445,  9, 10}},
    {{2000,  1,  1}, {1420,  9, 24}},
    {{2007, 11,  3}, {1428, 10, 22}},
    {{1600,  3, 20}, {1008,  9,  5}},   // first day of the domain
};
// clang-format on

TEST(GregorianToHijri, KnownDates) {
    for (auto [g, h] : kKnown) {
        EXPECT_EQ(gregorianToHijri(g.year, g.month, g.day), h)
            << g.year << '-' << g.month << '-' << g.day;
        EXPECT_EQ(gregorianRecToHijri(g), h);
    }
}

TEST(GregorianToJulianDay, Table) {
    // clang-format off
    constexpr struct { std::int32_t y, m, d, jd; } kCases[] = {
        {2000,  1,  1, 2451545},
        {2024,  3, 11, 2460381},
        {2024,  3, 20, 2460390},   // nine days later
        {1600,  3, 20, 2305527},
        {2024,  1, 31, 2460341},   // January and February go through a = -1, not -2
        {2024,  2,  1, 2460342},
        {2024,  2, 29, 2460370},
        {2024,  3,  1, 2460371},
        {2023, 12, 31, 2460310},
        {622,   7, 19, 1948440},   // 1 Muharram 1 in the proleptic Gregorian calendar
    };
    // clang-format on
    for (auto c : kCases) {
        EXPECT_EQ(gregorianToJulianDay(c.y, c.m, c.d), c.jd) << c.y << '-' << c.m << '-' << c.d;
    }
}

// Back from the Julian day: known days, and every day of the calendars' domain there and back,
// each the day after the one before (so no date comes out that does not exist).
TEST(JulianDayToGregorian, TableAndRoundTrip) {
    // clang-format off
    constexpr struct { std::int32_t jd; dateRec g; } kCases[] = {
        {2451545, {2000,  1,  1}},
        {2460370, {2024,  2, 29}},
        {2460371, {2024,  3,  1}},
        {2460310, {2023, 12, 31}},
        {2305527, {1600,  3, 20}},
        {2305507, {1600,  2, 29}},   // a leap day of a year divisible by 400
        {2415080, {1900,  3,  1}},   // 1900 has no 29 February
        {1948440, { 622,  7, 19}},
    };
    // clang-format on
    for (auto c : kCases) EXPECT_EQ(julianDayToGregorian(c.jd), c.g) << c.jd;
    const std::int32_t first = gregorianToJulianDay(1600, 3, 20);
    const std::int32_t last = gregorianToJulianDay(9999, 12, 31);
    long failures = 0;
    dateRec before = julianDayToGregorian(first - 1);
    for (std::int32_t jd = first; jd <= last; ++jd) {
        const dateRec g = julianDayToGregorian(jd);
        const bool next =
            g == dateRec{before.year, before.month, std::uint16_t(before.day + 1)} ||
            g == dateRec{before.year, std::uint16_t(before.month + 1), 1} ||
            (before.month == 12 && g == dateRec{std::uint16_t(before.year + 1), 1, 1});
        if ((!next || gregorianToJulianDay(g.year, g.month, g.day) != jd) && ++failures <= 5)
            ADD_FAILURE() << "JD " << jd;
        before = g;
    }
    EXPECT_EQ(failures, 0);
}

TEST(JulianDayToHijri, Epoch) {
    EXPECT_EQ(julianDayToHijri(1948440), (dateRec{1, 1, 1}));
    EXPECT_EQ(julianDayToHijri(1948439), (dateRec{0, 12, 29}));
}

TEST(HijriCalendar, DhuAlHijjaLength) {
    // The day after the 29th of Dhu al-Hijja is the 30th in a leap year, 1 Muharram otherwise.
    const auto lengthOfDhuAlHijja = [](std::uint16_t year) {
        for (std::int32_t jd = 1948440 + 354 * (year - 1);; ++jd) {
            const dateRec h = julianDayToHijri(jd);
            if (h.year == year && h.month == 12 && h.day == 29)
                return julianDayToHijri(jd + 1).day == 30 ? 30 : 29;
        }
    };
    EXPECT_EQ(lengthOfDhuAlHijja(1445), 30); // 1445 mod 30 = 5
    EXPECT_EQ(lengthOfDhuAlHijja(1444), 29); // 1444 mod 30 = 4
}

TEST(HijriMonthName, IransOfficialSpellingAndOutOfRange) {
    EXPECT_EQ(hijriMonthName(1), "محرم");
    EXPECT_EQ(hijriMonthName(3), "ربیع\u200Cالاول");
    EXPECT_EQ(hijriMonthName(6), "جمادی\u200Cالثانی");
    EXPECT_EQ(hijriMonthName(11), "ذی\u200Cالقعده");
    // Persian yeh, never the Arabic yeh U+064A or alef maksura U+0649, and no vowel marks.
    for (std::uint16_t m = 1; m <= 12; ++m)
        for (const char* arabic : {"\xD9\x8A", "\xD9\x89", "\xD9\x91", "\xD9\x8E"})
            EXPECT_EQ(hijriMonthName(m).find(arabic), std::string_view::npos) << m;
    EXPECT_TRUE(hijriMonthName(0).empty());
    EXPECT_TRUE(hijriMonthName(13).empty());
}

} // namespace

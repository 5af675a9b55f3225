// SPDX-License-Identifier: GPL-3.0-or-later
#include "JalaliLib.h"

#include "../FixedToday.h"
#include "HijriLib.h"

#include <gtest/gtest.h>

namespace {

// clang-format off
constexpr struct { dateRec g, j; } kKnown[] = {
    {{2024,  3, 20}, {1403,  1,  1}},
    {{2024,  3, 19}, {1402, 12, 29}},
    {{2025,  3, 20}, {1403, 12, 30}},   // Esfand of a leap year
    {{2025,  3, 21}, {1404,  1,  1}},
    {{2024,  2, 29}, {1402, 12, 10}},
    {{2024,  3,  1}, {1402, 12, 11}},
    {{2007, 11,  3}, {1386,  8, 12}},
    {{1600,  3, 20}, { 979,  1,  1}},   // first day of the domain
    {{1979,  2, 11}, {1357, 11, 22}},
    {{2000,  1,  1}, {1378, 10, 11}},
    {{2021,  3, 20}, {1399, 12, 30}},
    {{2021,  3, 21}, {1400,  1,  1}},
    {{2023,  9, 23}, {1402,  7,  1}},   // first day of Mehr
    {{2023,  9, 22}, {1402,  6, 31}},
    {{2100,  3,  1}, {1478, 12, 11}},   // 2100 is not a Gregorian leap year
    {{2100,  2, 28}, {1478, 12, 10}},
    {{2400,  2, 29}, {1778, 12, 10}},   // 2400 is
};
// clang-format on

TEST(GregorianToJalali, KnownDates) {
    for (auto [g, j] : kKnown) {
        EXPECT_EQ(gregorianToJalali(g.year, g.month, g.day), j)
            << g.year << '-' << g.month << '-' << g.day;
    }
}

TEST(JalaliToGregorian, KnownDates) {
    for (auto [g, j] : kKnown) {
        EXPECT_EQ(jalaliToGregorian(j.year, j.month, j.day), g)
            << j.year << '-' << j.month << '-' << j.day;
    }
}

TEST(GregorianToJalali, EveryDayOfFarvardinStaysInFarvardin) {
    for (std::uint16_t jy : {979, 1402, 1403, 1404, 2000}) {
        const dateRec first = jalaliToGregorian(jy, 1, 1);
        for (std::uint16_t d = 1; d <= 31; ++d) {
            // 1 Farvardin always falls in March, so the first 31 days never leave March-April.
            const std::uint16_t gd = static_cast<std::uint16_t>(first.day + d - 1);
            const dateRec g = gd <= 31 ? dateRec{first.year, 3, gd}
                                       : dateRec{first.year, 4, std::uint16_t(gd - 31)};
            EXPECT_EQ(gregorianToJalali(g.year, g.month, g.day), (dateRec{jy, 1, d}));
        }
    }
}

TEST(JalaliMonthLength, Table) {
    // clang-format off
    constexpr struct { std::uint16_t year, month, length; } kCases[] = {
        {1399, 12, 30}, {1403, 12, 30}, {1402, 12, 29}, {1404, 12, 29}, {1408, 12, 30},
        {1403,  1, 31}, {1403,  6, 31}, {1403,  7, 30}, {1403, 11, 30},
        {1403,  0,  0}, {1403, 13,  0}, {1403, 0xFFFF, 0},
    };
    // clang-format on
    for (auto c : kCases) {
        EXPECT_EQ(jalaliMonthLength(c.year, c.month), c.length) << c.year << '/' << c.month;
    }
}

TEST(JalaliMonthFirstWeekday, Table) {
    EXPECT_EQ(jalaliMonthFirstWeekday(1403, 1), 5); // Wednesday
    EXPECT_EQ(jalaliMonthFirstWeekday(1404, 1), 7); // Friday
    EXPECT_EQ(jalaliMonthFirstWeekday(1402, 7), 1); // 1 Mehr 1402 = Saturday 23 Sep 2023
    EXPECT_EQ(jalaliMonthFirstWeekday(979, 1), 3);  // 20 March 1600 was a Monday
}

TEST(JalaliMonthName, PersianLettersAndOutOfRange) {
    EXPECT_EQ(jalaliMonthName(1), "فروردین");
    EXPECT_EQ(jalaliMonthName(12), "اسفند");
    // The yeh of the names is the Persian U+06CC (UTF-8 DB 8C), never the Arabic U+064A.
    for (std::uint16_t m = 1; m <= 12; ++m) {
        EXPECT_EQ(jalaliMonthName(m).find("\xD9\x8A"), std::string_view::npos) << m;
    }
    EXPECT_NE(jalaliMonthName(2).find("\xDB\x8C"), std::string_view::npos);
    EXPECT_TRUE(jalaliMonthName(0).empty());
    EXPECT_TRUE(jalaliMonthName(13).empty());
}

TEST(ToPersianDigits, Table) {
    const struct {
        std::string_view in, out;
    } kCases[] = {
        {"1403", "\u06F1\u06F4\u06F0\u06F3"},
        {"0123456789", "\u06F0\u06F1\u06F2\u06F3\u06F4\u06F5\u06F6\u06F7\u06F8\u06F9"},
        {"بهمن", "بهمن"},
        {"\u06F5 and \u0665", "\u06F5 and \u0665"}, // digits already Persian or Arabic-Indic
        {"10 دی", "\u06F1\u06F0 دی"},
        {"", ""},
    };
    for (auto c : kCases) EXPECT_EQ(toPersianDigits(c.in), c.out) << c.in;
}

TEST(GregorianMonthName, PersianNamesAndOutOfRange) {
    EXPECT_EQ(gregorianMonthName(1), "ژانویه");
    EXPECT_EQ(gregorianMonthName(10), "اکتبر"); // the Persian kaf U+06A9
    EXPECT_EQ(gregorianMonthName(12), "دسامبر");
    EXPECT_TRUE(gregorianMonthName(0).empty());
    EXPECT_TRUE(gregorianMonthName(13).empty());
}

TEST(ToLatinDigits, PersianAndArabicIndicDigitsBecomeAscii) {
    const struct {
        std::string_view in, out;
    } kCases[] = {
        {"\u06F1\u06F4\u06F0\u06F3", "1403"},
        {"\u0660\u0669 \u06F0\u06F9", "09 09"},
        {"-\u06F3\u06F5.\u06F7", "-35.7"},
        {"12:05 دی", "12:05 دی"},
        {"\u06CC\u06A9", "\u06CC\u06A9"}, // letters of the same UTF-8 lead bytes stay
        {"", ""},
    };
    for (auto c : kCases) EXPECT_EQ(toLatinDigits(c.in), c.out) << c.in;
    EXPECT_EQ(inDigits("۱۲ دی 1403", Digits::persian), "۱۲ دی ۱۴۰۳");
    EXPECT_EQ(inDigits("۱۲ دی 1403", Digits::latin), "12 دی 1403");
}

TEST(ToPersianDigits, KeepsTheNumberOfCharacters) {
    const auto codePoints = [](std::string_view s) {
        std::size_t n = 0;
        for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return n;
    };
    const std::string text = "31 اسفند 1403";
    EXPECT_EQ(codePoints(toPersianDigits(text)), codePoints(text));
}

} // namespace

// Today is the local day, also where the UTC date is another: at 00:30 on 1 Farvardin 1403 in
// Tehran (UTC+3:30) it is still 19 March in UTC, and at 23:30 on 19 March in St. John's
// (UTC-2:30 in its summer time) it is already 20 March.
TEST(Today, IsTheLocalDay) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no zone of one process's own: windows.platform.standardOffset.*";
#endif
    const struct {
        const char* zone;
        std::time_t now;
        dateRec gregorian, jalali, hijri;
    } kCases[] = {
        {"Asia/Tehran", 1710882000, {2024, 3, 20}, {1403, 1, 1}, {1445, 9, 10}},
        {"America/St_Johns", 1710900000, {2024, 3, 19}, {1402, 12, 29}, {1445, 9, 9}},
        {"UTC", 1710882000, {2024, 3, 19}, {1402, 12, 29}, {1445, 9, 9}},
    };
    for (const auto& c : kCases) {
        const FixedToday today(c.zone, c.now);
        EXPECT_EQ(todayGregorian(), c.gregorian) << c.zone;
        EXPECT_EQ(todayJalali(), c.jalali) << c.zone;
        EXPECT_EQ(todayHijri(), c.hijri) << c.zone;
    }
}

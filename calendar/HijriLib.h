// SPDX-License-Identifier: GPL-3.0-or-later
// The tabular (arithmetical) Hijri calendar, reached from Gregorian dates through the Julian day
// number, which also leads back to a Gregorian date. Only Gregorian -> Hijri exists; a Jalali
// date goes through jalaliToGregorian first.
//
//     gregorianToHijri(2024, 3, 20);   // {1445, 9, 10}
//     hijriMonthName(9);               // "رمضان"
//
// Months alternate 30 and 29 days from Muharram; Dhu al-Hijja has 30 days in years 2, 5, 7, 10,
// 13, 16, 18, 21, 24, 26 and 29 of each 30-year cycle. Julian day 1948440 is 1 Muharram 1.
// Every division truncates toward zero, as C++ does; that matters where a dividend is negative.
#pragma once

#include "JalaliLib.h"

#include <cstdint>
#include <string_view>

namespace calendar_detail {
// As Iran's official calendar writes them, with the zero-width non-joiner (U+200C) inside the
// compound names.
// clang-format off
inline constexpr std::string_view kHijriMonthNames[12] = {
    "محرم", "صفر", "ربیع‌الاول", "ربیع‌الثانی", "جمادی‌الاول", "جمادی‌الثانی",
    "رجب", "شعبان", "رمضان", "شوال", "ذی‌القعده", "ذی‌الحجه",
};
// clang-format on
} // namespace calendar_detail

// Fliegel and Van Flandern.
constexpr std::int32_t gregorianToJulianDay(std::int32_t y, std::int32_t m,
                                            std::int32_t d) noexcept {
    const std::int32_t a = (m - 14) / 12; // -1 for January and February, 0 otherwise
    return (1461 * (y + 4800 + a)) / 4 + (367 * (m - 2 - 12 * a)) / 12 -
           (3 * ((y + 4900 + a) / 100)) / 4 + d - 32075;
}

// The inverse, by the same authors; every intermediate is non-negative from JD 0 on.
constexpr dateRec julianDayToGregorian(std::int32_t jd) noexcept {
    std::int32_t l = jd + 68569;
    const std::int32_t n = (4 * l) / 146097; // 400-year cycles
    l = l - (146097 * n + 3) / 4;
    const std::int32_t i = (4000 * (l + 1)) / 1461001; // years in the cycle
    l = l - (1461 * i) / 4 + 31;
    const std::int32_t j = (80 * l) / 2447; // months from March, [2, 13]
    const std::int32_t day = l - (2447 * j) / 80;
    l = j / 11; // 1 for January and February
    const std::int32_t month = j + 2 - 12 * l;
    const std::int32_t year = 100 * (n - 49) + i + l;
    return {static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
            static_cast<std::uint16_t>(day)};
}

// The steps, with every division truncating:
//   l = JD - 1948440 + 10632;  n = (l - 1) div 10631;  l = l - 10631 n + 354
//   j = ((10985 - l) div 5316) ((50 l) div 17719) + (l div 5670) ((43 l) div 15238)
//   l = l - ((30 - j) div 15) ((17719 j) div 50) - (j div 16) ((15238 j) div 43) + 29
//   month = (24 l) div 709;  day = l - (709 month) div 24;  year = 30 n + j - 30
// From JD 1937809 on (the year 593, long before the calendars' domain) every intermediate is
// non-negative, so unsigned arithmetic gives the same results, and the small quotients that
// only select a term are written as the comparisons they amount to; this halves the
// multiplications on the month view's path. Earlier days give meaningless dates.
constexpr dateRec julianDayToHijri(std::int32_t jd) noexcept {
    using u32 = std::uint32_t;
    u32 l = static_cast<u32>(jd) - 1948440u + 10632u;
    const u32 n = (l - 1) / 10631u; // 30-year cycles
    l = l - 10631u * n + 354u;      // [354, 10984]
    // (10985 - l) div 5316 is 1 below 5670 and 0 from there; l div 5670 the reverse.
    const u32 j = l < 5670u ? (50u * l) / 17719u : (43u * l) / 15238u; // [0, 30]
    // (30 - j) div 15 is 2 for 0, 1 for 1..15, 0 for 16..30; j div 16 is 1 from 16 on.
    const u32 firstHalf = j == 0 ? 2u : j < 16u ? 1u : 0u;
    l = l - firstHalf * ((17719u * j) / 50u) - (j >= 16u ? (15238u * j) / 43u : 0u) + 29u;
    const u32 month = (24u * l) / 709u;       // [1, 12]
    const u32 day = l - (709u * month) / 24u; // [1, 30]
    const u32 year = 30u * n + j - 30u;
    return {static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
            static_cast<std::uint16_t>(day)};
}

constexpr dateRec gregorianToHijri(std::uint16_t gy, std::uint16_t gm, std::uint16_t gd) noexcept {
    return julianDayToHijri(gregorianToJulianDay(gy, gm, gd));
}

constexpr dateRec gregorianRecToHijri(dateRec g) noexcept {
    return gregorianToHijri(g.year, g.month, g.day);
}

// Empty for a month outside 1..12.
constexpr std::string_view hijriMonthName(std::uint16_t month) noexcept {
    return month >= 1 && month <= 12 ? calendar_detail::kHijriMonthNames[month - 1]
                                     : std::string_view{};
}

dateRec todayHijri();

static_assert(gregorianToJulianDay(2000, 1, 1) == 2451545);
static_assert(julianDayToGregorian(2451545) == dateRec{2000, 1, 1});
static_assert(gregorianToHijri(2024, 3, 20) == dateRec{1445, 9, 10});

// SPDX-License-Identifier: GPL-3.0-or-later
// Jalali (solar Hijri) calendar arithmetic and the date record shared by all three calendars.
//
// The Jalali calendar here is purely arithmetical: a 33-year cycle with 8 leap years, anchored
// at 1 Farvardin 979 = 20 March 1600 (Gregorian). Every routine is a plain function of its
// arguments except the today functions, which read the clock (or the instant a test fixed) and
// take its date in the system's time zone.
//
//     dateRec j = gregorianToJalali(2024, 3, 20);   // {1403, 1, 1}
//     dateRec g = jalaliToGregorian(1403, 1, 1);    // {2024, 3, 20}
//     jalaliMonthName(j.month);                     // "فروردین"
//
// The domain starts at 20 March 1600 / 1 Farvardin 979. Before it the arithmetic still runs
// and never reads outside its tables, but the dates it gives mean nothing.
//
// Texts are UTF-8 throughout the core.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

struct dateRec {
    std::uint16_t year = 0;
    std::uint16_t month = 0; // [1, 12]
    std::uint16_t day = 0;   // [1, 31]
    friend constexpr bool operator==(dateRec, dateRec) = default;
};

namespace calendar_detail {

// clang-format off
inline constexpr std::uint16_t kGregorianMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
inline constexpr std::uint16_t kJalaliMonthDays[12]    = {31, 31, 31, 31, 31, 31, 30, 30, 30, 30, 30, 29};
// ISO weekday (Monday = 1 .. Sunday = 7) to the Jalali week (Saturday = 1 .. Friday = 7).
inline constexpr std::uint16_t kIsoToJalaliWeekday[8]  = {0, 3, 4, 5, 6, 7, 1, 2};
inline constexpr std::string_view kJalaliMonthNames[12] = {
    "فروردین", "اردیبهشت", "خرداد", "تیر", "مرداد", "شهریور",
    "مهر", "آبان", "آذر", "دی", "بهمن", "اسفند",
};
// The Gregorian months as Persian writes them; the system's own names would be English under an
// English locale and spelled with the Arabic kaf under fa_IR.
inline constexpr std::string_view kGregorianMonthNames[12] = {
    "ژانویه", "فوریه", "مارس", "آوریل", "مه", "ژوئن",
    "ژوئیه", "اوت", "سپتامبر", "اکتبر", "نوامبر", "دسامبر",
};
// clang-format on

// Days before month m (index m - 1) in each table, so that summing the lengths of the months
// before a given one is a single look-up.
template <std::size_t N> constexpr auto monthStarts(const std::uint16_t (&lengths)[N]) noexcept {
    struct Starts {
        std::uint16_t before[N + 1] = {};
    } starts;
    for (std::size_t m = 0; m < N; ++m)
        starts.before[m + 1] = static_cast<std::uint16_t>(starts.before[m] + lengths[m]);
    return starts;
}
inline constexpr auto kGregorianMonthStart = monthStarts(kGregorianMonthDays);
inline constexpr auto kJalaliMonthStart = monthStarts(kJalaliMonthDays);

// The month searches of the conversions, run once at compile time for every zero-based day of
// the year, so that a conversion looks its month up instead of searching.
struct MonthOfDay {
    std::uint8_t month[366] = {};
};
// Steps past every month up to Bahman that the day lies beyond; the rest belongs to Esfand.
constexpr MonthOfDay jalaliMonthSearch() noexcept {
    MonthOfDay table;
    for (int day = 0; day < 366; ++day) {
        int j = day, m = 1;
        while (m <= 11 && j >= kJalaliMonthDays[m - 1]) {
            j -= kJalaliMonthDays[m - 1];
            ++m;
        }
        table.month[day] = static_cast<std::uint8_t>(m);
    }
    return table;
}
// February counts 29 days in a leap year, for this search only: the table of lengths stays.
constexpr MonthOfDay gregorianMonthSearch(bool leap) noexcept {
    MonthOfDay table;
    for (int day = 0; day < 366; ++day) {
        int g = day, m = 1;
        for (;;) {
            const int length = kGregorianMonthDays[m - 1] + (m == 2 && leap ? 1 : 0);
            if (m == 12 || g < length) break;
            g -= length;
            ++m;
        }
        table.month[day] = static_cast<std::uint8_t>(m);
    }
    return table;
}
inline constexpr MonthOfDay kJalaliMonthOfDay = jalaliMonthSearch();
inline constexpr MonthOfDay kGregorianMonthOfDay[2] = {gregorianMonthSearch(false),
                                                       gregorianMonthSearch(true)};

constexpr bool isGregorianLeap(int y) noexcept {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

} // namespace calendar_detail

// Inside the domain every intermediate is non-negative, where unsigned division truncates
// exactly as the steps ask; before it the unsigned values wrap, which keeps the month search
// inside its table, and the date that comes out means nothing.
constexpr dateRec gregorianToJalali(std::uint16_t gy, std::uint16_t gm, std::uint16_t gd) noexcept {
    using namespace calendar_detail;
    using u32 = std::uint32_t;
    const u32 y = u32{gy} - 1600u;                                           // [0, 63935]
    u32 n = 365u * y + (y + 3u) / 4u - (y + 99u) / 100u + (y + 399u) / 400u; // days to 1 Jan gy
    n += kGregorianMonthStart.before[gm >= 1 && gm <= 12 ? gm - 1 : 0];      // + [0, 334]
    if (gm > 2 && isGregorianLeap(gy)) n += 1u;
    n += u32{gd} - 1u;        // days since 1 Jan 1600
    u32 j = n - 79u;          // days since 1 Farvardin 979
    const u32 c = j / 12053u; // 33-year cycles
    j = j % 12053u;           // [0, 12052]
    u32 jy = 979u + 33u * c + 4u * (j / 1461u);
    j = j % 1461u; // [0, 1460]
    if (j >= 366u) {
        jy += (j - 1u) / 365u;
        j = (j - 1u) % 365u;
    }                                          // j: [0, 365]
    const u32 jm = kJalaliMonthOfDay.month[j]; // the month search
    j -= kJalaliMonthStart.before[jm - 1];
    return {static_cast<std::uint16_t>(jy), static_cast<std::uint16_t>(jm),
            static_cast<std::uint16_t>(j + 1u)};
}

constexpr dateRec jalaliToGregorian(std::uint16_t jy, std::uint16_t jm, std::uint16_t jd) noexcept {
    using namespace calendar_detail;
    using u32 = std::uint32_t;
    const u32 y = u32{jy} - 979u;                                    // [0, 64556]
    u32 n = 365u * y + 8u * (y / 33u) + ((y % 33u) + 3u) / 4u;       // days to 1 Farvardin jy
    n += kJalaliMonthStart.before[jm >= 1 && jm <= 12 ? jm - 1 : 0]; // + [0, 336]
    n += u32{jd} - 1u;
    u32 g = n + 79u; // days since 1 Jan 1600
    u32 gy = 1600u + 400u * (g / 146097u);
    g = g % 146097u; // [0, 146096]
    bool leap = true;
    if (g >= 36525u) {
        g -= 1u;
        gy += 100u * (g / 36524u);
        g = g % 36524u; // [0, 36523]
        if (g >= 365u)
            g += 1u;
        else
            leap = false;
    }
    gy += 4u * (g / 1461u);
    g = g % 1461u; // [0, 1460]
    if (g >= 366u) {
        leap = false;
        g -= 1u;
        gy += g / 365u;
        g = g % 365u;
    }                                                   // g: [0, 365]
    const u32 gm = kGregorianMonthOfDay[leap].month[g]; // the month search
    g -= kGregorianMonthStart.before[gm - 1] + (gm > 2 && leap ? 1u : 0u);
    return {static_cast<std::uint16_t>(gy), static_cast<std::uint16_t>(gm),
            static_cast<std::uint16_t>(g + 1u)};
}

// Days in a Jalali month; 0 for a month outside 1..12.
constexpr std::uint16_t jalaliMonthLength(std::uint16_t year, std::uint16_t month) noexcept {
    if (month >= 1 && month <= 6) return 31;
    if (month >= 7 && month <= 11) return 30;
    if (month != 12) return 0;
    switch (year % 33) {
    case 1:
    case 5:
    case 9:
    case 13:
    case 17:
    case 22:
    case 26:
    case 30:
        return 30;
    default:
        return 29;
    }
}

// Days in a Gregorian month; 0 for a month outside 1..12.
constexpr std::uint16_t gregorianMonthLength(std::uint16_t year, std::uint16_t month) noexcept {
    if (month < 1 || month > 12) return 0;
    return static_cast<std::uint16_t>(
        calendar_detail::kGregorianMonthDays[month - 1] +
        (month == 2 && calendar_detail::isGregorianLeap(year) ? 1 : 0));
}

// The Gregorian day after a day; the year runs on past December.
constexpr dateRec nextGregorianDay(dateRec g) noexcept {
    if (g.day < gregorianMonthLength(g.year, g.month))
        return {g.year, g.month, static_cast<std::uint16_t>(g.day + 1)};
    if (g.month < 12) return {g.year, static_cast<std::uint16_t>(g.month + 1), 1};
    return {static_cast<std::uint16_t>(g.year + 1), 1, 1};
}
static_assert(nextGregorianDay({2024, 2, 28}) == dateRec{2024, 2, 29});
static_assert(nextGregorianDay({2023, 12, 31}) == dateRec{2024, 1, 1});

// The domain the program works in: from 1 Farvardin 979 (20 March 1600) to the end of the Jalali
// year 9999. Before it the dates mean nothing; the month view pages and daylune-cli reads dates
// only within it.
inline constexpr dateRec kFirstJalaliDay{979, 1, 1};
inline constexpr dateRec kLastJalaliDay{9999, 12, 29};
inline constexpr dateRec kFirstGregorianDay{1600, 3, 20};

// Whether a date exists in its calendar (its month and day) and lies within the domain.
constexpr bool isValidJalali(dateRec j) noexcept {
    return j.year >= kFirstJalaliDay.year && j.year <= kLastJalaliDay.year && j.day >= 1 &&
           j.day <= jalaliMonthLength(j.year, j.month);
}
constexpr bool isValidGregorian(dateRec g) noexcept {
    const auto tuple = [](dateRec d) { return (d.year * 13 + d.month) * 32 + d.day; };
    return g.day >= 1 && g.day <= gregorianMonthLength(g.year, g.month) &&
           tuple(g) >= tuple(kFirstGregorianDay) &&
           tuple(g) <= tuple(jalaliToGregorian(kLastJalaliDay.year, kLastJalaliDay.month,
                                               kLastJalaliDay.day));
}

// ISO weekday of a proleptic Gregorian date, Monday = 1 .. Sunday = 7.
constexpr std::uint16_t isoWeekday(dateRec g) noexcept {
    // Days since 1 March of year 0, counted as in Hinnant's days_from_civil.
    const int y = g.year - (g.month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;                                    // [0, 399]
    const int mp = g.month > 2 ? g.month - 3 : g.month + 9;           // [0, 11]
    const int doy = (153 * mp + 2) / 5 + g.day - 1;                   // [0, 365]
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;            // [0, 146096]
    const long days = static_cast<long>(era) * 146097 + doe - 719468; // since 1970-01-01
    const long wd = ((days % 7) + 7 + 3) % 7;                         // 1970-01-01 was a Thursday
    return static_cast<std::uint16_t>(wd + 1);
}

// Column of the month view (Saturday = 1 .. Friday = 7) on which the month's first day stands.
constexpr std::uint16_t jalaliMonthFirstWeekday(std::uint16_t year, std::uint16_t month) noexcept {
    return calendar_detail::kIsoToJalaliWeekday[isoWeekday(jalaliToGregorian(year, month, 1))];
}

// Empty for a month outside 1..12.
constexpr std::string_view jalaliMonthName(std::uint16_t month) noexcept {
    return month >= 1 && month <= 12 ? calendar_detail::kJalaliMonthNames[month - 1]
                                     : std::string_view{};
}

// The Persian name of a Gregorian month; empty for a month outside 1..12.
constexpr std::string_view gregorianMonthName(std::uint16_t month) noexcept {
    return month >= 1 && month <= 12 ? calendar_detail::kGregorianMonthNames[month - 1]
                                     : std::string_view{};
}

// The Persian names of the days of the week and their initials, Saturday first as the Jalali
// week runs: day n of that week (Saturday = 1) at n - 1. ZWNJ (U+200C) keeps the two parts of
// the compound names apart, as Persian writes them.
inline constexpr std::array<std::string_view, 7> kPersianWeekdayNames = {
    "شنبه", "یکشنبه", "دوشنبه", "سه‌شنبه", "چهارشنبه", "پنج‌شنبه", "جمعه"};
inline constexpr std::array<std::string_view, 7> kPersianWeekdayInitials = {"ش", "ی", "د", "س",
                                                                            "چ", "پ", "ج"};

// The Persian name of the day of the week of a Gregorian date ("پنج‌شنبه").
constexpr std::string_view persianWeekdayName(dateRec g) noexcept {
    return kPersianWeekdayNames[calendar_detail::kIsoToJalaliWeekday[isoWeekday(g)] - 1];
}
static_assert(persianWeekdayName({2024, 3, 20}) == "چهارشنبه");

// Today's local date in the Gregorian calendar: the date of now in the system's time zone.
dateRec todayGregorian();
dateRec todayJalali();

// What the today functions take as now, in seconds since 1970 UTC: the system clock's, unless a
// test fixes an instant (nullopt gives the clock back). Read and set on one thread only.
void setFixedNow(std::optional<std::time_t> now);

// A copy of the text with every ASCII digit replaced by its Persian digit (U+06F0..U+06F9);
// the number of characters stays the same.
std::string toPersianDigits(std::string_view text);
// A copy of the text with every Persian (U+06F0..U+06F9) and Arabic-Indic (U+0660..U+0669) digit
// replaced by its ASCII digit: what a user types in either reads as a number.
std::string toLatinDigits(std::string_view text);

// The digits Persian texts show numbers in: Persian by default, ASCII for those who prefer them.
enum class Digits { persian, latin };
// The text with its digits in that kind: toPersianDigits or toLatinDigits.
std::string inDigits(std::string_view text, Digits digits);

static_assert(gregorianToJalali(2024, 3, 20) == dateRec{1403, 1, 1});
static_assert(jalaliToGregorian(979, 1, 1) == dateRec{1600, 3, 20});
static_assert(jalaliMonthLength(9999, 12) == 29); // the domain's last day is a whole month's end
static_assert(isValidGregorian({2024, 2, 29}) && !isValidGregorian({2023, 2, 29}));
static_assert(!isValidGregorian({1600, 3, 19}) && isValidGregorian(kFirstGregorianDay));
static_assert(!isValidJalali({1403, 7, 31}) && isValidJalali({1403, 12, 30}));
static_assert(jalaliMonthFirstWeekday(1403, 1) == 5);

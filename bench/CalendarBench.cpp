// SPDX-License-Identifier: GPL-3.0-or-later
// Daylune's calendar conversions beside ICU's Persian and civil Islamic calendars, in one run.
#include "BenchSupport.h"
#include "HijriCalendar.h"
#include "HijriLib.h"
#include "JalaliLib.h"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

// A spread of dates so that no branch is always taken the same way.
constexpr std::array<dateRec, 8> kGregorian = {{
    {2024, 3, 20},
    {2025, 3, 20},
    {1979, 2, 11},
    {2100, 12, 31},
    {1600, 3, 20},
    {2007, 11, 3},
    {2024, 2, 29},
    {2999, 6, 15},
}};
// Pairs with kGregorian by position: 2024-03-20 is 1403/1/1, and 2025-03-20 is 1403/12/30, the
// last day of a leap year. Keep the length at 8, since the loops wrap their index with a mask.
constexpr std::array<dateRec, 8> kJalali = {{
    {1403, 1, 1},
    {1403, 12, 30},
    {1357, 11, 22},
    {1479, 10, 10},
    {979, 1, 1},
    {1386, 8, 12},
    {1402, 12, 10},
    {2378, 3, 25},
}};

void BM_gregorianToJalali(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        // The mask works as a modulo only because the table has 8 entries, a power of two: i = 8
        // gives 8 & 7 = 0, the first date again. Going through opaque keeps the compiler from
        // converting the constant dates ahead of time.
        const dateRec g = bench::opaque(kGregorian[i++ & 7]);
        bench::sink(gregorianToJalali(g.year, g.month, g.day));
    }
}
BENCHMARK(BM_gregorianToJalali);

void BM_jalaliToGregorian(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const dateRec j = bench::opaque(kJalali[i++ & 7]);
        bench::sink(jalaliToGregorian(j.year, j.month, j.day));
    }
}
BENCHMARK(BM_jalaliToGregorian);

void BM_gregorianToHijri(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const dateRec g = bench::opaque(kGregorian[i++ & 7]);
        bench::sink(gregorianToHijri(g.year, g.month, g.day));
    }
}
BENCHMARK(BM_gregorianToHijri);

// Iran's table: days spread over the table's two centuries, and the seams' arithmetic beside it.
constexpr std::array<dateRec, 8> kTableDays = {{
    {1848, 11, 28},
    {1900, 6, 1},
    {1979, 2, 11},
    {2002, 11, 7},
    {2024, 3, 20},
    {2026, 6, 25},
    {1955, 9, 30},
    {2028, 5, 1},
}};

void BM_hijriDayOf_iranTable(benchmark::State& state) {
    // Set before the reference is taken and outside the loop, so that the timing covers the lookup
    // alone and does not depend on a calendar set earlier in the process.
    setHijriCalendar({});
    const HijriCalendar& calendar = hijriCalendar();
    std::size_t i = 0;
    for (auto _ : state) {
        const dateRec g = bench::opaque(kTableDays[i++ & 7]);
        bench::sink(calendar.dayOf(g));
    }
}
BENCHMARK(BM_hijriDayOf_iranTable);

// The whole shown day of the month view: the three calendars by the calendar in force.
void BM_calendarDayOf_iranTable(benchmark::State& state) {
    // calendarDayOf is given no calendar, so the one in force has to be chosen first.
    setHijriCalendar({});
    std::size_t i = 0;
    for (auto _ : state) {
        const dateRec g = bench::opaque(kTableDays[i++ & 7]);
        bench::sink(calendarDayOf(g));
    }
}
BENCHMARK(BM_calendarDayOf_iranTable);

// What the month view does for one month: 42 cells, each Jalali day to Gregorian and Hijri.
void BM_monthCells(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const dateRec month = bench::opaque(kJalali[i++ & 7]);
        const std::uint16_t length = jalaliMonthLength(month.year, month.month);
        // The weekday is worked out and sunk for its cost alone; the cells below start at day 1
        // whatever it is.
        std::uint16_t first = jalaliMonthFirstWeekday(month.year, month.month);
        bench::sink(first);
        for (std::uint16_t cell = 0; cell < 42; ++cell) {
            // Wraps past the month's end so that all 42 conversions get a valid day: with 31 days,
            // cell 30 is day 31, cell 31 is day 1 and cell 41 is day 11.
            const std::uint16_t d = static_cast<std::uint16_t>(cell % length + 1);
            const dateRec g = jalaliToGregorian(month.year, month.month, d);
            bench::sink(g);
            bench::sink(gregorianRecToHijri(g));
        }
    }
}
BENCHMARK(BM_monthCells);

// ICU: a Gregorian calendar gives the instant, the target calendar its fields.
struct Icu {
    // Must stay the first member: members are initialised in declaration order and the calendars
    // below write to it. ICU calls do nothing once it holds a failure, so the first error is kept
    // until the check after the loop.
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar gregorian{*icu::TimeZone::getGMT(), status};
    // createInstance takes ownership of the zone it is given, hence the clone of ICU's shared GMT
    // object; the caller owns the calendar returned. GMT throughout keeps the machine's own zone
    // from shifting a day.
    std::unique_ptr<icu::Calendar> persian{icu::Calendar::createInstance(
        icu::TimeZone::getGMT()->clone(), icu::Locale("fa_IR@calendar=persian"), status)};
    std::unique_ptr<icu::Calendar> islamic{icu::Calendar::createInstance(
        icu::TimeZone::getGMT()->clone(), icu::Locale("ar@calendar=islamic-civil"), status)};
    // ICU's own table-based lunar calendar (Saudi Arabia's), the peer of a lookup in Iran's.
    std::unique_ptr<icu::Calendar> ummAlQura{icu::Calendar::createInstance(
        icu::TimeZone::getGMT()->clone(), icu::Locale("ar@calendar=islamic-umalqura"), status)};

    // ICU counts months from 0, dateRec from 1. The extended year is one running number that needs
    // no era beside it.
    static dateRec fields(icu::Calendar& cal, UErrorCode& status) {
        return {std::uint16_t(cal.get(UCAL_EXTENDED_YEAR, status)),
                std::uint16_t(cal.get(UCAL_MONTH, status) + 1),
                std::uint16_t(cal.get(UCAL_DATE, status))};
    }
    dateRec fromGregorian(icu::Calendar& target, dateRec g) {
        // Clearing drops the time of day and fields left from the previous date, so the instant is
        // midnight GMT. ICU's Gregorian calendar turns Julian before 15 October 1582; the earliest
        // date in the tables is in 1600.
        gregorian.clear();
        gregorian.set(g.year, g.month - 1, g.day);
        target.setTime(gregorian.getTime(status), status);
        return fields(target, status);
    }
    // The reverse route through the same two objects: the Persian fields give the instant, and the
    // shared Gregorian calendar is overwritten with it.
    dateRec persianToGregorian(dateRec j) {
        persian->clear();
        persian->set(UCAL_EXTENDED_YEAR, j.year);
        persian->set(UCAL_MONTH, j.month - 1);
        persian->set(UCAL_DATE, j.day);
        gregorian.setTime(persian->getTime(status), status);
        return fields(gregorian, status);
    }
};

void BM_icu_gregorianToJalali(benchmark::State& state) {
    // Built once before the loop, so that creating the calendars is not timed.
    Icu icu;
    std::size_t i = 0;
    for (auto _ : state) {
        const dateRec g = bench::opaque(kGregorian[i++ & 7]);
        bench::sink(icu.fromGregorian(*icu.persian, g));
    }
    // Runs after the timed loop and over all eight dates, however few iterations ran. A mismatch
    // marks the benchmark as failed, since times for different answers cannot be compared.
    for (const dateRec d : kGregorian)
        if (!(icu.fromGregorian(*icu.persian, d) == gregorianToJalali(d.year, d.month, d.day)))
            state.SkipWithError("ICU disagrees with Daylune");
    if (U_FAILURE(icu.status)) state.SkipWithError(u_errorName(icu.status));
}
BENCHMARK(BM_icu_gregorianToJalali);

void BM_icu_jalaliToGregorian(benchmark::State& state) {
    Icu icu;
    std::size_t i = 0;
    for (auto _ : state) {
        const dateRec j = bench::opaque(kJalali[i++ & 7]);
        bench::sink(icu.persianToGregorian(j));
    }
    for (const dateRec d : kJalali)
        if (!(icu.persianToGregorian(d) == jalaliToGregorian(d.year, d.month, d.day)))
            state.SkipWithError("ICU disagrees with Daylune");
    if (U_FAILURE(icu.status)) state.SkipWithError(u_errorName(icu.status));
}
BENCHMARK(BM_icu_jalaliToGregorian);

void BM_icu_gregorianToHijri(benchmark::State& state) {
    Icu icu;
    std::size_t i = 0;
    for (auto _ : state) {
        const dateRec g = bench::opaque(kGregorian[i++ & 7]);
        bench::sink(icu.fromGregorian(*icu.islamic, g));
    }
    // The civil Islamic calendar is arithmetic, so an exact match is required here.
    for (const dateRec d : kGregorian)
        if (!(icu.fromGregorian(*icu.islamic, d) == gregorianToHijri(d.year, d.month, d.day)))
            state.SkipWithError("ICU disagrees with Daylune");
    if (U_FAILURE(icu.status)) state.SkipWithError(u_errorName(icu.status));
}
BENCHMARK(BM_icu_gregorianToHijri);

// The same days as BM_hijriDayOf_iranTable, by ICU's table of Umm al-Qura months.
void BM_icu_ummAlQura(benchmark::State& state) {
    Icu icu;
    std::size_t i = 0;
    for (auto _ : state) {
        const dateRec g = bench::opaque(kTableDays[i++ & 7]);
        bench::sink(icu.fromGregorian(*icu.ummAlQura, g));
    }
    // Only the month is compared, as Umm al-Qura may begin a month on another day than Iran's
    // table. The date falls well inside Ramadan, month 9 after the shift in fields; a Gregorian
    // calendar would give 3.
    if (icu.fromGregorian(*icu.ummAlQura, {2024, 3, 20}).month != 9)
        state.SkipWithError("ICU's Umm al-Qura calendar is not in Ramadan on 20 March 2024");
    if (U_FAILURE(icu.status)) state.SkipWithError(u_errorName(icu.status));
}
BENCHMARK(BM_icu_ummAlQura);

void BM_icu_monthCells(benchmark::State& state) {
    Icu icu;
    std::size_t i = 0;
    for (auto _ : state) {
        const dateRec month = bench::opaque(kJalali[i++ & 7]);
        icu.persian->clear();
        icu.persian->set(UCAL_EXTENDED_YEAR, month.year);
        icu.persian->set(UCAL_MONTH, month.month - 1);
        icu.persian->set(UCAL_DATE, 1);
        bench::sink(icu.persian->get(UCAL_DAY_OF_WEEK, icu.status));
        // Read before the cells, because persianToGregorian clears and resets this same Persian
        // calendar.
        const int length = icu.persian->getActualMaximum(UCAL_DATE, icu.status);
        for (int cell = 0; cell < 42; ++cell) {
            const dateRec j{month.year, month.month, std::uint16_t(cell % length + 1)};
            const dateRec g = icu.persianToGregorian(j);
            bench::sink(g);
            bench::sink(icu.fromGregorian(*icu.islamic, g));
        }
    }
    // Checks ICU's status only; the single-conversion benchmarks above compare the dates
    // themselves.
    if (U_FAILURE(icu.status)) state.SkipWithError(u_errorName(icu.status));
}
BENCHMARK(BM_icu_monthCells);

} // namespace

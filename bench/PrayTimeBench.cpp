// SPDX-License-Identifier: GPL-3.0-or-later
// Daylune's prayer times beside libitl's, the same day and the same angles, in one run.
#include "PrayTimeLib.h"

#include <itl/prayer.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// Tehran, 6 March 2009, standard time, method 0 (dawn 16, isha 14 degrees), Shafii asr.
constexpr double kLatitude = 35.7, kLongitude = 51.4, kTimeZone = 3.5;
constexpr std::uint16_t kYear = 2009, kMonth = 3, kDay = 6;

// The inputs go through DoNotOptimize as one struct larger than a pointer, which takes the
// library's memory-only form: with GCC 12 at -O3 its register form gives a lone double (or a
// small struct) back as 0, and the benchmark would time another day than it says.
struct Place {
    double latitude = kLatitude, longitude = kLongitude, timeZone = kTimeZone;
};

// A benchmark of wrong answers measures nothing: the day's times as the tests know them.
void checkDay(benchmark::State& state, const prTimesStr& times, bool asMinutes) {
    const prTimesStr want =
        asMinutes ? prTimesStr{"313", "388", "736", "933", "1084", "1100", "1149"}
                  : prTimesStr{"05:13", "06:28", "12:16", "15:33", "18:04", "18:20", "19:09"};
    if (times != want) state.SkipWithError("calcPrayTimes gave other times than the known ones");
}

void useMethod0() {
    resetPrayTimeEngine();
    setPrayTimeMethod(0);
    setAsrMethod(0);
}

void BM_PrayTimes_clock(benchmark::State& state) {
    useMethod0();
    prTimesStr times;
    for (auto _ : state) {
        Place place;
        benchmark::DoNotOptimize(place);
        calcPrayTimes(kYear, kMonth, kDay, place.latitude, place.longitude, place.timeZone, false,
                      times);
        benchmark::DoNotOptimize(times);
    }
    checkDay(state, times, false);
}
BENCHMARK(BM_PrayTimes_clock);

void BM_PrayTimes_minutes(benchmark::State& state) {
    useMethod0();
    prTimesStr times;
    for (auto _ : state) {
        Place place;
        benchmark::DoNotOptimize(place);
        calcPrayTimes(kYear, kMonth, kDay, place.latitude, place.longitude, place.timeZone, true,
                      times);
        benchmark::DoNotOptimize(times);
    }
    checkDay(state, times, true);
}
BENCHMARK(BM_PrayTimes_minutes);

// The numbers alone, before any text is made.
void BM_PrayTimes_hours(benchmark::State& state) {
    useMethod0();
    for (auto _ : state) {
        Place place;
        benchmark::DoNotOptimize(place);
        DayTimes hours =
            calcPrayHours(kYear, kMonth, kDay, place.latitude, place.longitude, place.timeZone);
        benchmark::DoNotOptimize(hours);
    }
}
BENCHMARK(BM_PrayTimes_hours);

// Every day of 2009 in clock form; items are days.
void BM_PrayTimes_year(benchmark::State& state) {
    useMethod0();
    static constexpr std::uint16_t kMonthDays[12] = {31, 28, 31, 30, 31, 30,
                                                     31, 31, 30, 31, 30, 31};
    prTimesStr times;
    for (auto _ : state) {
        for (std::uint16_t m = 1; m <= 12; ++m) {
            for (std::uint16_t d = 1; d <= kMonthDays[m - 1]; ++d) {
                calcPrayTimes(kYear, m, d, kLatitude, kLongitude, kTimeZone, false, times);
                benchmark::DoNotOptimize(times);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * 365);
}
BENCHMARK(BM_PrayTimes_year);

// libitl with the same angles, asr rule, place and zone; no rounding, no extreme-latitude rule
// (the day is an ordinary one in Tehran).
Method itlMethod() {
    Method method;
    getMethod(0, &method);
    method.fajrAng = 16;
    method.ishaaAng = 14;
    method.mathhab = 1;
    method.round = 0;
    method.extreme = 0;
    return method;
}

Location itlLocation() {
    Location location{};
    location.degreeLat = kLatitude;
    location.degreeLong = kLongitude;
    location.gmtDiff = kTimeZone;
    location.dst = 0;
    location.seaLevel = 0;
    location.pressure = 1010;
    location.temperature = 10;
    return location;
}

// The two must agree on the day before their speeds are worth comparing: within two minutes for
// dawn, sunrise, noon, asr, sunset (libitl's maghrib) and isha.
bool itlAgrees(const Prayer (&itl)[6]) {
    useMethod0();
    const DayTimes ours = calcPrayHours(kYear, kMonth, kDay, kLatitude, kLongitude, kTimeZone);
    const std::size_t index[6] = {kFajr, kSunrise, kDhuhr, kAsr, kSunset, kIsha};
    for (std::size_t i = 0; i < 6; ++i) {
        const double hours = itl[i].hour + itl[i].minute / 60.0 + itl[i].second / 3600.0;
        if (std::fabs(hours - ours[index[i]]) > 2.0 / 60) {
            std::fprintf(stderr, "libitl time %zu: %.4f h, ours %.4f h\n", i, hours,
                         ours[index[i]]);
            return false;
        }
    }
    return true;
}

// libitl reads a structure on its own stack before it has written it (valgrind shows it), so
// what it gives can depend on what earlier calls left there. Cleared first, the stack below the
// caller holds zeros, and libitl's first call of a run gives the same times in every build.
[[gnu::noinline]] void clearStackBelow() {
    volatile unsigned char area[64 * 1024];
    for (auto& byte : area) byte = 0;
}

void BM_PrayTimes_libitl(benchmark::State& state) {
    const Method method = itlMethod();
    const Location location = itlLocation();
    const Date date{kDay, kMonth, kYear};
    Prayer prayers[6];
    clearStackBelow();
    getPrayerTimes(&location, &method, &date, prayers);
    if (!itlAgrees(prayers)) {
        state.SkipWithError("libitl and calcPrayTimes disagree on the day");
        return;
    }
    for (auto _ : state) {
        Location where = location;
        benchmark::DoNotOptimize(where);
        getPrayerTimes(&where, &method, &date, prayers);
        benchmark::DoNotOptimize(prayers);
    }
}
BENCHMARK(BM_PrayTimes_libitl);

// libitl keeps the astronomy of the last day it computed and reuses it when asked for the same
// day again, so the case above measures mostly its cache. Here the day alternates between
// 6 March and 6 September, which no cache holds, and each call does a whole day's work.
void BM_PrayTimes_libitl_uncached(benchmark::State& state) {
    const Method method = itlMethod();
    const Location location = itlLocation();
    const Date dates[2] = {{kDay, kMonth, kYear}, {kDay, kMonth + 6, kYear}};
    Prayer prayers[6];
    std::size_t i = 0;
    for (auto _ : state) {
        getPrayerTimes(&location, &method, &dates[i++ & 1], prayers);
        benchmark::DoNotOptimize(prayers);
    }
}
BENCHMARK(BM_PrayTimes_libitl_uncached);

// Every day of 2009, as BM_PrayTimes_year; items are days.
void BM_PrayTimes_libitl_year(benchmark::State& state) {
    const Method method = itlMethod();
    const Location location = itlLocation();
    static constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    Prayer prayers[6];
    for (auto _ : state) {
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= kMonthDays[m - 1]; ++d) {
                const Date date{d, m, kYear};
                getPrayerTimes(&location, &method, &date, prayers);
                benchmark::DoNotOptimize(prayers);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * 365);
}
BENCHMARK(BM_PrayTimes_libitl_year);

} // namespace

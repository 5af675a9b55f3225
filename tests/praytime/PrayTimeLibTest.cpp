// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrayTimeLib.h"

#include "../TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Every case starts from the engine's start state and leaves TZ as it found it.
class PrayTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetPrayTimeEngine();
        if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
    }
    void TearDown() override {
        resetPrayTimeEngine();
        setEnv("TZ", savedTz_);
        tzset();
    }
    static void useSystemZone(const char* tz) {
        setEnv("TZ", tz);
        tzset();
    }

private:
    std::optional<std::string> savedTz_;
};

struct Times {
    const char* fajr;
    const char* sunrise;
    const char* dohr;
    const char* asr;
    const char* sunset;
    const char* maghrib;
    const char* isha;
    prTimesStr str() const { return {fajr, sunrise, dohr, asr, sunset, maghrib, isha}; }
};

prTimesStr clockTimes(std::uint16_t y, std::uint16_t m, std::uint16_t d, double lat, double lon,
                      double tz) {
    prTimesStr times;
    calcPrayTimes(y, m, d, lat, lon, tz, false, times);
    return times;
}

// The place and day of most cases: Tehran, 6 March 2009, standard time.
prTimesStr tehran6March2009() {
    return clockTimes(2009, 3, 6, 35.7, 51.4, 3.5);
}

::testing::AssertionResult sameTimes(const prTimesStr& got, const prTimesStr& want) {
    if (got == want) return ::testing::AssertionSuccess();
    auto row = [](const prTimesStr& t) {
        return t.fajr + ' ' + t.sunrise + ' ' + t.dohr + ' ' + t.asr + ' ' + t.sunset + ' ' +
               t.maghrib + ' ' + t.isha;
    };
    return ::testing::AssertionFailure() << "got  " << row(got) << "\nwant " << row(want);
}

// ---- Reductions, trigonometry, Julian dates -----------------------------------------------

TEST(Reduction, Table) {
    constexpr struct {
        double (*wrap)(double);
        double in, out;
    } kCases[] = {
        {wrapDegrees, -30, 330}, {wrapDegrees, 720, 0},     {wrapDegrees, 359.5, 359.5},
        {wrapDegrees, -720, 0},  {wrapHours, -1, 23},       {wrapHours, 24, 0},
        {wrapHours, 49.5, 1.5},  {wrapHours, -0.25, 23.75},
    };
    for (auto c : kCases) EXPECT_DOUBLE_EQ(c.wrap(c.in), c.out) << c.in;
}

TEST(Reduction, NaNStaysNaN) {
    EXPECT_TRUE(std::isnan(wrapDegrees(kNaN)));
    EXPECT_TRUE(std::isnan(wrapHours(kNaN)));
    EXPECT_TRUE(std::isnan(hoursBetween(kNaN, 3)));
    EXPECT_TRUE(std::isnan(hoursBetween(3, kNaN)));
}

// -1e-17 + 24 rounds to 24 itself: the reduction must still stay below the period, or the
// clock would show "24:00".
TEST(Reduction, TinyNegativeStaysInsideTheRange) {
    EXPECT_LT(wrapHours(-1e-17), 24.0);
    EXPECT_GE(wrapHours(-1e-17), 0.0);
    EXPECT_LT(wrapDegrees(-1e-15), 360.0);
    EXPECT_EQ(formatClockTime(-1.0 / 120 - 1e-17), "00:00");
}

TEST(HoursBetween, WrapsAroundMidnight) {
    EXPECT_DOUBLE_EQ(hoursBetween(23, 1), 2);
    EXPECT_DOUBLE_EQ(hoursBetween(1, 23), 22);
    EXPECT_DOUBLE_EQ(hoursBetween(18.5, 18.5), 0);
}

TEST(DegreeTrigonometry, Table) {
    EXPECT_NEAR(sinDeg(30), 0.5, 1e-15);
    EXPECT_NEAR(cosDeg(60), 0.5, 1e-15);
    EXPECT_NEAR(tanDeg(45), 1, 1e-15);
    EXPECT_NEAR(arcSinDeg(0.5), 30, 1e-12);
    EXPECT_NEAR(arcCosDeg(0.5), 60, 1e-12);
    EXPECT_NEAR(arcTan2Deg(1, -1), 135, 1e-12); // y first: the point (-1, 1)
    EXPECT_NEAR(arcTan2Deg(-1, 1), -45, 1e-12);
    EXPECT_DOUBLE_EQ(arcTan2Deg(0, -1), 180); // the half-open end of (-180, 180]
    EXPECT_DOUBLE_EQ(arcCotDeg(0), 90);
    EXPECT_NEAR(arcCotDeg(1), 45, 1e-12);
    EXPECT_TRUE(std::isnan(arcCosDeg(1.5)));
    EXPECT_TRUE(std::isnan(arcCosDeg(-1.0000001)));
}

TEST(JulianDateOf, DifferencesBetweenDates) {
    // clang-format off
    constexpr struct { std::uint16_t y1, m1, d1, y2, m2, d2; double days; } kCases[] = {
        {2009, 1, 31, 2009,  2,  1,   1},  // February follows January
        {2009, 2,  1, 2009,  3,  1,  28},
        {2008, 2,  1, 2008,  3,  1,  29},
        {1900, 2,  1, 1900,  3,  1,  28},  // the Gregorian correction: 1900 is no leap year
        {2000, 2,  1, 2000,  3,  1,  29},
        {2008, 12, 31, 2009, 1,  1,   1},
        {2009, 1,  1, 2010,  1,  1, 365},
        {1600, 3, 20, 2000,  1,  1, 146018},
    };
    // clang-format on
    for (auto c : kCases)
        EXPECT_EQ(julianDateOf(c.y2, c.m2, c.d2) - julianDateOf(c.y1, c.m1, c.d1), c.days)
            << c.y1 << '-' << c.m1 << '-' << c.d1 << " .. " << c.y2 << '-' << c.m2 << '-' << c.d2;
}

TEST(JulianDateOf, KnownDates) {
    EXPECT_EQ(julianDateOf(2000, 1, 1) + 0.5, 2451545.0);
    EXPECT_EQ(julianDateOf(2009, 3, 6), 2454896.5);
    EXPECT_EQ(julianDateOf(1858, 11, 17), 2400000.5); // the modified Julian date's epoch
}

// ---- The sun -------------------------------------------------------------------------------

TEST(SolarCoordinates, KnownInstants) {
    const SunPosition epoch = solarCoordinates(2451545.0);
    EXPECT_NEAR(epoch.declination, -23.0335, 1e-4);
    EXPECT_NEAR(epoch.equationOfTime, -0.05505, 1e-5);
    EXPECT_EQ(declinationAt(2451545.0), epoch.declination);
    EXPECT_EQ(equationOfTimeAt(2451545.0), epoch.equationOfTime);

    // Near the March equinox the equation of time comes out a whole day away from -0.12 hours.
    const SunPosition equinox = solarCoordinates(julianDateOf(2009, 3, 21));
    EXPECT_NEAR(equinox.declination, 0.2008, 1e-4);
    EXPECT_NEAR(equinox.equationOfTime, 23.8785, 1e-4);
}

TEST_F(PrayTimeTest, SunRoutinesAtTehranOn21March2009) {
    // calcPrayTimes leaves the engine at this place and day.
    clockTimes(2009, 3, 21, 35.7, 51.4, 3.5);
    ASSERT_EQ(prayTimeEngine().dayJulian, julianDateOf(2009, 3, 21) - 51.4 / 360);
    ASSERT_EQ(prayTimeEngine().engineLatitude, 35.7);

    const struct {
        const char* what;
        double got, want;
    } kCases[] = {
        {"noonTime(12/24)", noonTime(12.0 / 24), 12.1197},
        {"sunAngleTime(0.833, 18/24)", sunAngleTime(0.833, 18.0 / 24), 18.2080},
        {"sunAngleTime(179.167, 6/24)", sunAngleTime(179.167, 6.0 / 24), 6.0409},
        {"sunAngleTime(164, 5/24)", sunAngleTime(164, 5.0 / 24), 4.7868},
        {"asrTime(1, 13/24)", asrTime(1, 13.0 / 24), 15.5779},
        {"asrTime(2, 13/24)", asrTime(2, 13.0 / 24), 16.4558},
    };
    for (const auto& c : kCases) EXPECT_NEAR(c.got, c.want, 5e-5) << c.what;
}

// Those values are also the first five raw times of method 0 on that day: the one pass takes
// the sun at the guessed hours (an hour off moves the asr by 0.0002 hours).
TEST_F(PrayTimeTest, RefineTimesTakesTheSunAtTheGuessedHours) {
    calcPrayHours(2009, 3, 21, 35.7, 51.4, 3.5);
    const DayTimes raw = refineTimes({5, 6, 12, 13, 18, 18, 18});
    EXPECT_NEAR(raw[kFajr], 4.7868, 5e-5);
    EXPECT_NEAR(raw[kSunrise], 6.0409, 5e-5);
    EXPECT_NEAR(raw[kDhuhr], 12.1197, 5e-5);
    EXPECT_NEAR(raw[kAsr], 15.5779, 5e-5);
    EXPECT_NEAR(raw[kSunset], 18.2080, 5e-5);
}

TEST_F(PrayTimeTest, SunNeverSinks18DegreesAtLatitude60InJune) {
    calcPrayHours(2009, 6, 21, 60, 25, 2);
    EXPECT_TRUE(std::isnan(sunAngleTime(162, 5.0 / 24)));
    EXPECT_TRUE(std::isnan(sunAngleTime(18, 18.0 / 24)));
    EXPECT_FALSE(std::isnan(sunAngleTime(179.167, 6.0 / 24)));
}

// An angle of exactly 90 lies after mid-day. The sun reaches a depression of 90 degrees only
// where the latitude is minus its declination, at midnight, twelve hours after mid-day; in
// doubles the cosine there comes out a hair beyond -1 (NaN) on some days and within it on others.
TEST_F(PrayTimeTest, AngleOf90LiesAfterMidDay) {
    int finite = 0;
    for (std::uint16_t month = 1; month <= 12; ++month) {
        for (std::uint16_t day = 1; day <= 28; day += 3) {
            calcPrayHours(2009, month, day, 0, 0, 1);
            const double declination = declinationAt(prayTimeEngine().dayJulian + 0.5);
            calcPrayHours(2009, month, day, -declination, 0, 1);
            const double time = sunAngleTime(90, 0.5);
            if (std::isnan(time)) continue;
            ++finite;
            EXPECT_NEAR(time, noonTime(0.5) + 12, 1e-5) << month << '-' << day;
        }
    }
    EXPECT_GT(finite, 0);
}

// ---- Methods and the times of a day --------------------------------------------------------

TEST_F(PrayTimeTest, EveryMethodOn6March2009) {
    // clang-format off
    constexpr Times kRows[8] = {
        {"05:13", "06:28", "12:16", "15:33", "18:04", "18:20", "19:09"},
        {"05:03", "06:28", "12:16", "15:33", "18:04", "18:04", "19:29"},
        {"05:18", "06:28", "12:16", "15:33", "18:04", "18:04", "19:14"},
        {"05:03", "06:28", "12:16", "15:33", "18:04", "18:04", "19:24"},
        {"04:58", "06:28", "12:16", "15:33", "18:04", "18:04", "19:34"},
        {"04:56", "06:28", "12:16", "15:33", "18:04", "18:04", "19:26"},
        {"05:03", "06:28", "12:16", "15:33", "18:04", "18:04", "19:24"},  // row 6 at start
        {"05:05", "06:28", "12:16", "15:33", "18:04", "18:22", "19:09"},  // Tehran
    };
    // clang-format on
    for (std::uint16_t row = 0; row < 8; ++row) {
        setPrayTimeMethod(row);
        EXPECT_TRUE(sameTimes(tehran6March2009(), kRows[row].str())) << "method " << row;
    }
}

// Tehran's method against times worked out apart from the engine: the sun of the Astronomical
// Almanac's longer series (with nutation and the eccentricity's change), each time iterated until
// the sun stands exactly at its angle, rounded to the minute. The days are ones where no time
// lies within a few seconds of a half minute, where the single pass may round the other way.
TEST_F(PrayTimeTest, TehranMethodMatchesTimesDerivedFromItsAngles) {
    // clang-format off
    constexpr struct { std::uint16_t y, m, d; Times want; } kDays[] = {
        {2026,  3, 21, {"04:43", "06:07", "12:12", "15:39", "18:17", "18:35", "19:22"}},
        {2026,  6, 21, {"03:02", "04:49", "12:06", "15:55", "19:24", "19:45", "20:44"}},
        {2026, 12, 21, {"05:40", "07:10", "12:02", "14:37", "16:55", "17:15", "18:06"}},
        {2009,  3,  6, {"05:05", "06:28", "12:16", "15:33", "18:04", "18:22", "19:09"}},
    };
    // clang-format on
    setPrayTimeMethod(kTehranMethod);
    for (const auto& c : kDays)
        EXPECT_TRUE(sameTimes(clockTimes(c.y, c.m, c.d, 35.6892, 51.3890, 3.5), c.want.str()))
            << c.y << '-' << c.m << '-' << c.d;
}

TEST_F(PrayTimeTest, StartsWithMethod0) {
    EXPECT_TRUE(
        sameTimes(tehran6March2009(),
                  Times{"05:13", "06:28", "12:16", "15:33", "18:04", "18:20", "19:09"}.str()));
}

TEST_F(PrayTimeTest, MinutesOfTheDay) {
    prTimesStr times;
    calcPrayTimes(2009, 3, 6, 35.7, 51.4, 3.5, true, times);
    EXPECT_TRUE(sameTimes(times, Times{"313", "388", "736", "933", "1084", "1100", "1149"}.str()));
}

TEST_F(PrayTimeTest, HanafiAsrMovesOnlyTheAsr) {
    const prTimesStr shafii = tehran6March2009();
    setAsrMethod(1);
    prTimesStr want = shafii;
    want.asr = "16:22";
    EXPECT_TRUE(sameTimes(tehran6March2009(), want));
}

TEST_F(PrayTimeTest, UmmAlQuraIshaIs90MinutesAfterMaghribAtSunset) {
    setPrayTimeMethod(4);
    const DayTimes hours = calcPrayHours(2009, 3, 6, 35.7, 51.4, 3.5);
    EXPECT_EQ(hours[kMaghrib], hours[kSunset]);
    EXPECT_DOUBLE_EQ(hours[kIsha] - hours[kMaghrib], 1.5);
}

TEST_F(PrayTimeTest, ManualMethodAfterTheSetters) {
    // clang-format off
    constexpr struct { double sobh, maghrib, isha; Times want; } kCases[] = {
        // The sun's centre on the horizon comes a few minutes before sunset: maghrib is sunset.
        {18, 0,   17, {"05:03", "06:28", "12:16", "15:33", "18:04", "18:04", "19:24"}},
        // So is an isha of a smaller depression than sunset's.
        {18, 0,   0.5, {"05:03", "06:28", "12:16", "15:33", "18:04", "18:04", "18:04"}},
        {20, 4.5, 15, {"04:53", "06:28", "12:16", "15:33", "18:04", "18:22", "19:14"}},
    };
    // clang-format on
    for (const auto& c : kCases) {
        resetPrayTimeEngine();
        setPrayTimeMethod(6);
        setSobhAngle(c.sobh);
        setMaghribAngle(c.maghrib);
        setIshaAngle(c.isha);
        EXPECT_TRUE(sameTimes(tehran6March2009(), c.want.str()))
            << c.sobh << ' ' << c.maghrib << ' ' << c.isha;
        const MethodRow want{c.sobh, 0, c.maghrib, 0, c.isha};
        EXPECT_EQ(prayTimeEngine().methodTable[6], want);
    }
}

TEST_F(PrayTimeTest, OtherDaysAndPlaces) {
    // clang-format off
    constexpr struct {
        std::uint16_t y, m, d; double lat, lon, tz; Times want;
    } kCases[] = {
        // February is month 14 of the year before in the Julian date.
        {2009, 2, 23, 35.7, 51.4, 3.5, {"05:27", "06:42", "12:18", "15:27", "17:54", "18:10", "18:59"}},
        // Dawn and isha both fall on the middle of the night.
        {2009, 6, 21, 60,   25,   2,   {"00:22", "02:56", "12:22", "17:04", "21:48", "22:40", "00:22"}},
        // Polar day: only mid-day and the asr exist.
        {2009, 6, 21, 70,   25,   2,   {"00:00", "00:00", "12:22", "17:35", "00:00", "00:00", "00:00"}},
    };
    // clang-format on
    for (const auto& c : kCases)
        EXPECT_TRUE(sameTimes(clockTimes(c.y, c.m, c.d, c.lat, c.lon, c.tz), c.want.str()))
            << c.y << '-' << c.m << '-' << c.d << " latitude " << c.lat;
}

TEST_F(PrayTimeTest, HighLatitudeTimesBeforeFormatting) {
    const DayTimes at60 = calcPrayHours(2009, 6, 21, 60, 25, 2);
    EXPECT_GT(at60[kIsha], 24); // isha lies past midnight until the formatting wraps it
    const double half = hoursBetween(at60[kSunset], at60[kSunrise]) / 2;
    EXPECT_DOUBLE_EQ(at60[kFajr], at60[kSunrise] - half);
    EXPECT_DOUBLE_EQ(at60[kIsha], at60[kSunset] + half);

    const DayTimes at70 = calcPrayHours(2009, 6, 21, 70, 25, 2);
    for (std::size_t i : {kFajr, kSunrise, kSunset, kMaghrib, kIsha})
        EXPECT_TRUE(std::isnan(at70[i])) << i;
    prTimesStr minutes;
    calcPrayTimes(2009, 6, 21, 70, 25, 2, true, minutes);
    EXPECT_EQ(minutes.fajr, "00:00");
    EXPECT_EQ(minutes.dohr, "742");
}

TEST_F(PrayTimeTest, OutOfRangeSettersAreIgnored) {
    setPrayTimeMethod(8);
    setAsrMethod(2);
    setHighLatitudeRule(3);
    EXPECT_EQ(prayTimeEngine().highLatitudeRule, HighLatitudeRule::middleOfNight);
    EXPECT_EQ(prayTimeEngine().methodIndex, 0);
    EXPECT_EQ(prayTimeEngine().asrMethodIndex, 0);
    const prTimesStr start = tehran6March2009();
    EXPECT_EQ(start.fajr, "05:13");
    EXPECT_EQ(start.asr, "15:33");

    setPrayTimeMethod(3);
    setAsrMethod(1);
    const prTimesStr chosen = tehran6March2009();
    for (std::uint16_t bad : {8, 9, 65535}) setPrayTimeMethod(bad);
    for (std::uint16_t bad : {2, 3, 65535}) setAsrMethod(bad);
    EXPECT_EQ(prayTimeEngine().methodIndex, 3);
    EXPECT_EQ(prayTimeEngine().asrMethodIndex, 1);
    EXPECT_TRUE(sameTimes(tehran6March2009(), chosen));
}

TEST_F(PrayTimeTest, AngleSettersWriteOnlyTheManualRow) {
    setPrayTimeMethod(3);
    const prTimesStr before = tehran6March2009();
    setSobhAngle(20);
    setMaghribAngle(4.5);
    setIshaAngle(15);
    EXPECT_TRUE(sameTimes(tehran6March2009(), before));
    for (std::size_t row = 0; row < kMethodTableStart.size(); ++row) {
        if (row == kManualMethod) continue;
        EXPECT_EQ(prayTimeEngine().methodTable[row], kMethodTableStart[row]) << row;
    }

    setPrayTimeMethod(6);
    EXPECT_TRUE(
        sameTimes(tehran6March2009(),
                  Times{"04:53", "06:28", "12:16", "15:33", "18:04", "18:22", "19:14"}.str()));
}

TEST_F(PrayTimeTest, ResetRestoresTheStartState) {
    setPrayTimeMethod(6);
    setAsrMethod(1);
    setSobhAngle(20);
    setMaghribAngle(4.5);
    setIshaAngle(15);
    setHighLatitudeRule(2);
    setTimeOffsets({1, 2, 3, 4, 5, 6, 7});
    calcPrayHours(2009, 3, 6, 35.7, 51.4, 3.5);
    resetPrayTimeEngine();
    EXPECT_EQ(prayTimeEngine().highLatitudeRule, HighLatitudeRule::middleOfNight);
    EXPECT_EQ(prayTimeEngine().offsetMinutes, TimeOffsets{});
    EXPECT_EQ(prayTimeEngine().methodIndex, 0);
    EXPECT_EQ(prayTimeEngine().asrMethodIndex, 0);
    EXPECT_EQ(prayTimeEngine().methodTable, kMethodTableStart);
    EXPECT_EQ(prayTimeEngine().dayJulian, 0);
}

// A time zone of 0 is the system zone's clock on that day, summer time included; any other zone
// is taken as given. Dublin's zone data calls its summer time standard and its winter time a
// negative summer time: the clock is what counts either way.
TEST_F(PrayTimeTest, ZoneZeroIsTheSystemClockOfTheDay) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no zone of one process's own: windows.platform.standardOffset.*";
#endif
    // clang-format off
    constexpr struct { const char* zone; std::uint16_t m, d; double clock; } kCases[] = {
        {"Europe/Berlin", 1, 15, 1}, {"Europe/Berlin", 7, 1, 2},
        {"Europe/Dublin", 1, 15, 0}, {"Europe/Dublin", 7, 1, 1},
        {"Asia/Tehran",   1, 15, 3.5}, {"Asia/Tehran", 7, 1, 3.5},  // no summer time since 2022
        {"America/St_Johns", 7, 1, -2.5},
    };
    // clang-format on
    for (const auto& c : kCases) {
        useSystemZone(c.zone);
        const DayTimes system = calcPrayHours(2026, c.m, c.d, 52.5, 13.4, 0);
        EXPECT_EQ(prayTimeEngine().engineTimeZone, c.clock) << c.zone;
        // An explicit zone of the same offset; Dublin's winter clock is UTC, which 0 cannot name.
        const DayTimes given = calcPrayHours(2026, c.m, c.d, 52.5, 13.4, c.clock + 1);
        for (std::size_t i = 0; i < system.size(); ++i)
            EXPECT_NEAR(system[i], given[i] - 1, 1e-9)
                << c.zone << " 2026-" << c.m << " time " << i;
    }
    useSystemZone("Europe/Berlin");
    EXPECT_EQ(clockTimes(2026, 7, 1, 52.52, 13.40, 0).dohr, "13:10");
    EXPECT_EQ(clockTimes(2026, 7, 1, 52.52, 13.40, 1).dohr, "12:10"); // standard time as given
}

// On the day the clocks change, each time takes the offset in force at its own instant. The zone
// below changes at mid-day, so the morning is on the old clock and the evening on the new.
TEST_F(PrayTimeTest, DayTheClocksChangeTakesEachTimesOwnOffset) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no zone of one process's own, nor rules of summer time in TZ";
#endif
    useSystemZone("XST-1XDT,M3.5.0/12,M10.5.0/12");
    const DayTimes changing = calcPrayHours(2026, 3, 29, 52.5, 13.4, 0);
    const DayTimes before = calcPrayHours(2026, 3, 29, 52.5, 13.4, 1);
    const DayTimes after = calcPrayHours(2026, 3, 29, 52.5, 13.4, 2);
    for (std::size_t i : {kFajr, kSunrise}) EXPECT_NEAR(changing[i], before[i], 1e-9) << i;
    for (std::size_t i : {kAsr, kSunset, kMaghrib, kIsha})
        EXPECT_NEAR(changing[i], after[i], 1e-9) << i;
}

TEST_F(PrayTimeTest, OffsetsMoveEachTimeAfterTheCalculation) {
    const DayTimes plain = calcPrayHours(2009, 3, 6, 35.7, 51.4, 3.5);
    setTimeOffsets({2, 0, -1, 30, 0, 5, -3});
    EXPECT_TRUE(
        sameTimes(tehran6March2009(),
                  Times{"05:15", "06:28", "12:15", "16:03", "18:04", "18:25", "19:06"}.str()));
    // Out of range is kept at the ends.
    setTimeOffsets({-45, 31, 0, 0, 0, 0, 0});
    const DayTimes clamped = calcPrayHours(2009, 3, 6, 35.7, 51.4, 3.5);
    EXPECT_NEAR(clamped[kFajr], plain[kFajr] - 0.5, 1e-9);
    EXPECT_NEAR(clamped[kSunrise], plain[kSunrise] + 0.5, 1e-9);
    // A time that does not exist stays missing.
    setTimeOffsets({5, 5, 5, 5, 5, 5, 5});
    EXPECT_EQ(clockTimes(2009, 6, 21, 70, 25, 2).sunrise, "00:00");
}

// At 59-60 degrees north in June the sun does not sink 16 degrees: dawn and isha go where the
// rule puts them, each a share of the night. At 60 degrees the night runs from 21:47:50 to
// 02:55:45, 5.132 hours: a seventh is 44 minutes, 16 / 60 of it 82, 14 / 60 72 and 4 / 60 20.5
// (Jafari's maghrib of 4 degrees comes 52 minutes after sunset, past that share). At 59 degrees
// it runs from 21:37 to 03:07, and a seventh is 47 minutes.
TEST_F(PrayTimeTest, HighLatitudeRules) {
    // clang-format off
    constexpr struct { std::uint16_t rule; double lat; Times want; } kCases[] = {
        {0, 60, {"00:22", "02:56", "12:22", "17:04", "21:48", "22:40", "00:22"}},
        {1, 60, {"02:12", "02:56", "12:22", "17:04", "21:48", "22:32", "22:32"}},
        {2, 60, {"01:34", "02:56", "12:22", "17:04", "21:48", "22:08", "23:00"}},
        {1, 59, {"02:20", "03:07", "12:22", "17:01", "21:37", "22:23", "22:24"}},
    };
    // clang-format on
    for (const auto& c : kCases) {
        setHighLatitudeRule(c.rule);
        EXPECT_TRUE(sameTimes(clockTimes(2009, 6, 21, c.lat, 25, 2), c.want.str()))
            << "rule " << c.rule << " latitude " << c.lat;
    }
    // Tehran's night is long enough for every rule to leave the times alone.
    const prTimesStr tehran = tehran6March2009();
    for (std::uint16_t rule : {1, 2}) {
        setHighLatitudeRule(rule);
        EXPECT_TRUE(sameTimes(tehran6March2009(), tehran)) << rule;
    }
}

TEST(SunDayOf, PolarDayAndNight) {
    constexpr struct {
        std::uint16_t m, d;
        double lat;
        SunDay want;
    } kCases[] = {
        {6, 21, 70, SunDay::neverSets},   {12, 21, 70, SunDay::neverRises},
        {12, 21, -70, SunDay::neverSets}, {6, 21, -70, SunDay::neverRises},
        {6, 21, 60, SunDay::ordinary},    {3, 21, 80, SunDay::ordinary},
        {3, 21, 89.5, SunDay::neverSets}, // the sun just above the horizon all round the pole
        {6, 21, 35.7, SunDay::ordinary},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(sunDayOf(2009, c.m, c.d, c.lat), c.want) << c.m << '-' << c.d << ' ' << c.lat;
}

TEST(Formatting, Table) {
    constexpr struct {
        double time;
        const char *clock, *minutes;
    } kCases[] = {
        {5.1, "05:06", "306"},
        {23.999, "00:00", "0"},  // the nearest minute is midnight
        {-0.5, "23:30", "1410"}, // before midnight wraps to the evening
        {24.37, "00:22", "22"},  // a night time past 24 wraps to the morning
        {12.2666, "12:16", "736"},
        {5 + 29.4 / 3600, "05:00", "300"}, // 29.4 seconds rounds down
        {5 + 30.6 / 3600, "05:01", "301"}, // 30.6 seconds rounds up
        {9.9999, "10:00", "600"},
        {0, "00:00", "0"},
        {23.98, "23:59", "1439"},
    };
    for (auto c : kCases) {
        EXPECT_EQ(formatClockTime(c.time), c.clock) << c.time;
        EXPECT_EQ(formatDayMinutes(c.time), c.minutes) << c.time;
    }
}

TEST(Formatting, TimesThatDoNotExist) {
    for (double missing : {kNaN, std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(formatClockTime(missing), "00:00");
        EXPECT_EQ(formatDayMinutes(missing), "00:00");
    }
}

TEST(ToDayFractions, DividesBy24) {
    const DayTimes fractions = toDayFractions({5, 6, 12, 13, 18, 18, 24});
    EXPECT_EQ(fractions[kFajr], 5.0 / 24);
    EXPECT_EQ(fractions[kDhuhr], 0.5);
    EXPECT_EQ(fractions[kIsha], 1.0);
}

} // namespace

// Islamic midnight against the midpoints worked by hand from the times the engine gives as
// HH:MM (so within a minute): sunset and the next day's fajr for methods 0 and 7, the next
// sunrise for the others, read on the clock of midnight's own instant.
TEST_F(PrayTimeTest, MidnightIsHalfwayThroughTheNightOfTheMethod) {
    // clang-format off
    constexpr struct {
        const char* what; std::uint16_t method; const char* zone;
        std::uint16_t y, m, d; double lat, lon, tz;
        double minute; // of the day after 0:00 of the given day
    } kNights[] = {
        // 16:53 and the next fajr 05:38: (1013 + 1778) / 2 = 1395.5, 23:15.5.
        {"Tehran, its own method",   7, nullptr, 2026, 12, 17, 35.6892, 51.3890, 3.5, 1395.5},
        // 16:53 and the next sunrise 07:09: (1013 + 1869) / 2 = 1441, 00:01 of the next day.
        {"Tehran, the MWL's",        3, nullptr, 2026, 12, 17, 35.6892, 51.3890, 3.5, 1441},
        // 18:04 and the next fajr 05:12: (1084 + 1752) / 2 = 1418, 23:38.
        {"Tehran, Jafari",           0, nullptr, 2009, 3, 6, 35.7, 51.4, 3.5, 1418},
        // 21:22 and the next sunrise 04:43: (1282 + 1723) / 2 = 1502.5, 01:02.5.
        {"London at midsummer",      3, nullptr, 2026, 6, 21, 51.5074, -0.1278, 1, 1502.5},
        // 18:34 CET (17:34 UTC) and the next sunrise 06:48 CEST (04:48 UTC): 23:11 UTC, which
        // is 00:11 CET, the clocks going on at 01:00 UTC. The clock times' own midpoint would
        // be 00:41.
        {"Berlin, the night the clocks go on", 3, "Europe/Berlin", 2026, 3, 28, 52.52, 13.40, 0,
         1451},
    };
    // clang-format on
    for (const auto& c : kNights) {
        resetPrayTimeEngine();
        if (c.zone) useSystemZone(c.zone);
        setPrayTimeMethod(c.method);
        const double midnight = calcMidnightHours(c.y, c.m, c.d, c.lat, c.lon, c.tz);
        EXPECT_NEAR(midnight * 60, c.minute, 1.0) << c.what;
    }
    // Where the sun does not set there is no night to halve.
    resetPrayTimeEngine();
    EXPECT_TRUE(std::isnan(calcMidnightHours(2009, 6, 21, 70, 25, 2)));
    // The last day of a year runs into the next.
    setPrayTimeMethod(kTehranMethod);
    const double newYearsEve = calcMidnightHours(2026, 12, 31, 35.6892, 51.3890, 3.5);
    const double sunset = calcPrayHours(2026, 12, 31, 35.6892, 51.3890, 3.5)[kSunset];
    const double fajr = calcPrayHours(2027, 1, 1, 35.6892, 51.3890, 3.5)[kFajr];
    EXPECT_NEAR(newYearsEve, (sunset + fajr + 24) / 2, 1e-9);
}

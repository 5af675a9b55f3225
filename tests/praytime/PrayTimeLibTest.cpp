#include "PrayTimeLib.h"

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
        if (savedTz_)
            setenv("TZ", savedTz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    static void useSystemZone(const char* tz) {
        setenv("TZ", tz, 1);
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

TEST_F(PrayTimeTest, SevenMethodsOn6March2009) {
    // clang-format off
    constexpr Times kRows[7] = {
        {"05:13", "06:28", "12:16", "15:33", "18:04", "18:20", "19:09"},
        {"05:03", "06:28", "12:16", "15:33", "18:04", "18:04", "19:29"},
        {"05:18", "06:28", "12:16", "15:33", "18:04", "18:04", "19:14"},
        {"05:03", "06:28", "12:16", "15:33", "18:04", "18:04", "19:24"},
        {"04:58", "06:28", "12:16", "15:33", "18:04", "18:04", "19:34"},
        {"04:56", "06:28", "12:16", "15:33", "18:04", "18:04", "19:26"},
        {"05:03", "06:28", "12:16", "15:33", "18:04", "18:04", "19:24"},  // row 6 at start
    };
    // clang-format on
    for (std::uint16_t row = 0; row < 7; ++row) {
        setPrayTimeMethod(row);
        EXPECT_TRUE(sameTimes(tehran6March2009(), kRows[row].str())) << "method " << row;
    }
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
        // The sun's centre on the horizon comes a few minutes before sunset, so maghrib moves to
        // sunset plus half the night.
        {18, 0,   17, {"05:03", "06:28", "12:16", "15:33", "18:04", "00:16", "19:24"}},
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
    setPrayTimeMethod(7);
    setAsrMethod(2);
    EXPECT_EQ(prayTimeEngine().methodIndex, 0);
    EXPECT_EQ(prayTimeEngine().asrMethodIndex, 0);
    const prTimesStr start = tehran6March2009();
    EXPECT_EQ(start.fajr, "05:13");
    EXPECT_EQ(start.asr, "15:33");

    setPrayTimeMethod(3);
    setAsrMethod(1);
    const prTimesStr chosen = tehran6March2009();
    for (std::uint16_t bad : {7, 8, 65535}) setPrayTimeMethod(bad);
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
    for (std::size_t row = 0; row < 6; ++row)
        EXPECT_EQ(prayTimeEngine().methodTable[row], kMethodTableStart[row]) << row;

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
    calcPrayHours(2009, 3, 6, 35.7, 51.4, 3.5);
    resetPrayTimeEngine();
    EXPECT_EQ(prayTimeEngine().methodIndex, 0);
    EXPECT_EQ(prayTimeEngine().asrMethodIndex, 0);
    EXPECT_EQ(prayTimeEngine().methodTable, kMethodTableStart);
    EXPECT_EQ(prayTimeEngine().dayJulian, 0);
}

// A time zone of 0 stands for the system's zone in standard time, also while the system is on
// summer time: Iran kept summer time from March to September until 2022, and the second zone
// below is on summer time all year, so "now" is summer time whatever the date of the run.
TEST_F(PrayTimeTest, ZoneZeroIsTheSystemsStandardTime) {
    constexpr struct { std::uint16_t m, d; } kDays[] = {{3, 6}, {6, 21}, {12, 21}};
    for (const char* zone : {"Asia/Tehran", "IRST-3:30IRDT,J1/0,J365/25"}) {
        useSystemZone(zone);
        EXPECT_EQ(effectiveTimeZone(0), 3.5) << zone;
        for (auto [m, d] : kDays)
            EXPECT_TRUE(sameTimes(clockTimes(2009, m, d, 35.7, 51.4, 0),
                                  clockTimes(2009, m, d, 35.7, 51.4, 3.5)))
                << zone << " 2009-" << m << '-' << d;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    EXPECT_GT(local.tm_isdst, 0) << "the all-year summer time zone is not on summer time";

    useSystemZone("Europe/Berlin");
    EXPECT_EQ(effectiveTimeZone(0), 1);
    EXPECT_EQ(effectiveTimeZone(-0.0), 1);
    EXPECT_EQ(effectiveTimeZone(2), 2); // any other zone is taken as given
    EXPECT_EQ(effectiveTimeZone(-3.5), -3.5);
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

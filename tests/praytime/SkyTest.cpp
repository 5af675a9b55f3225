// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sky.h"
#include "PrayTimeLib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kSecond = 1.0 / 86400.0; // days

// The Julian date of an instant given in UTC.
double utc(std::uint16_t year, std::uint16_t month, std::uint16_t day, int hour, int minute,
           int second = 0) {
    return julianDateOf(year, month, day) + (hour + minute / 60.0 + second / 3600.0) / 24.0;
}

// ---- The Qibla --------------------------------------------------------------------------

// The city centres' bearings computed independently with GeographicLib's geodesic on a sphere
// (flattening 0; its Inverse's azi1), to 0.01 degree. On the WGS84 ellipsoid it gives 218.54,
// 118.87, 58.40, 295.02 and 277.32: 0.09 to 0.18 degrees away, which a bearing reckoned on the
// ellipsoid by mistake would show.
constexpr struct {
    const char* city;
    double latitude, longitude, bearing;
} kQiblaTable[] = {
    {"Tehran", 35.6892, 51.3890, 218.40},   {"London", 51.5074, -0.1278, 118.99},
    {"New York", 40.7128, -74.0060, 58.48}, {"Jakarta", -6.2088, 106.8456, 295.15},
    {"Sydney", -33.8688, 151.2093, 277.50},
};

TEST(QiblaBearing, CitiesAgainstAnIndependentGreatCircle) {
    for (const auto& c : kQiblaTable)
        EXPECT_NEAR(qiblaBearing(c.latitude, c.longitude), c.bearing, 0.1) << c.city;
}

// On the Kaaba's meridian the course is due south or due north; on the Kaaba itself and at its
// antipode it is 0 by definition.
TEST(QiblaBearing, MeridianKaabaAndAntipode) {
    EXPECT_NEAR(qiblaBearing(60, kKaabaLongitude), 180, 1e-9);
    EXPECT_NEAR(qiblaBearing(-30, kKaabaLongitude), 0, 1e-9);
    EXPECT_EQ(qiblaBearing(kKaabaLatitude, kKaabaLongitude), 0);
    const double bearing = qiblaBearing(-kKaabaLatitude, kKaabaLongitude - 180);
    EXPECT_TRUE(bearing < 1e-6 || bearing > 360 - 1e-6) << bearing;
    EXPECT_TRUE(std::isnan(qiblaBearing(kNaN, 0)));
}

// Set out from every place of a grid on its bearing and go the great-circle distance to the
// Kaaba (the direct problem, solved by other formulas than the bearing's): the journey ends at
// the Kaaba. A sign or quadrant wrong anywhere on the globe leads somewhere else.
TEST(QiblaBearing, TheCourseLeadsToTheKaabaFromEverywhere) {
    constexpr double rad = std::numbers::pi / 180;
    const double phi2 = kKaabaLatitude * rad, lambda2 = kKaabaLongitude * rad;
    for (int lat = -85; lat <= 85; lat += 5) {
        for (int lon = -180; lon < 180; lon += 5) {
            const double phi1 = lat * rad, lambda1 = lon * rad;
            // The central angle by the haversine; skip the antipode's neighbourhood, where every
            // course nearly leads there.
            const double h =
                std::pow(std::sin((phi2 - phi1) / 2), 2) +
                std::cos(phi1) * std::cos(phi2) * std::pow(std::sin((lambda2 - lambda1) / 2), 2);
            const double delta = 2 * std::asin(std::sqrt(h));
            if (delta > 179 * rad || delta < 1e-9) continue;

            const double bearing = qiblaBearing(lat, lon);
            ASSERT_GE(bearing, 0);
            ASSERT_LT(bearing, 360);
            const double theta = bearing * rad;
            const double endPhi = std::asin(std::sin(phi1) * std::cos(delta) +
                                            std::cos(phi1) * std::sin(delta) * std::cos(theta));
            const double endLambda =
                lambda1 + std::atan2(std::sin(theta) * std::sin(delta) * std::cos(phi1),
                                     std::cos(delta) - std::sin(phi1) * std::sin(endPhi));
            EXPECT_NEAR(endPhi / rad, kKaabaLatitude, 1e-6) << lat << ' ' << lon;
            EXPECT_NEAR(std::remainder(endLambda / rad - kKaabaLongitude, 360), 0, 1e-6)
                << lat << ' ' << lon;
        }
    }
}

// ---- Meeus's worked examples ----------------------------------------------------------------

// Astronomical Algorithms (2nd ed.), examples 47.a, 48.a, 49.a and 49.b, the figures the book
// prints.
TEST(MeeusExamples, MoonPositionIlluminationAndPhases) {
    // 47.a: 1992 April 12, 0h TD. The apparent longitude: the book's 133.162655 plus its
    // nutation 0.004610; ours takes the nutation's four main terms.
    const EclipticPosition moon = moonEcliptic(2448724.5);
    EXPECT_NEAR(moon.longitude, 133.167265, 1e-4);
    EXPECT_NEAR(moon.latitude, -3.229126, 1e-6);
    EXPECT_NEAR(moon.distance, 368409.7, 0.1);
    // 48.a: the same instant, phase angle 69.0756 and k 0.6786.
    EXPECT_NEAR(moonPhaseAngle(2448724.5), 69.0756, 2e-3);
    EXPECT_NEAR((1 + cosDeg(moonPhaseAngle(2448724.5))) / 2, 0.6786, 1e-4);
    // 49.a: the new moon of 1977 February, k = -283.
    EXPECT_NEAR(meanPhaseJde(-283), 2443192.94102, 1e-5);
    EXPECT_NEAR(truePhaseJde(-283, PrincipalPhase::newMoon), 2443192.65118, 1e-5);
    // 49.b: the first last quarter of 2044, k = 544.75.
    EXPECT_NEAR(truePhaseJde(544, PrincipalPhase::lastQuarter), 2467636.49186, 1e-5);
}

// ---- The phases of 2026 ------------------------------------------------------------------------

// The new and full moons of 2026 in UTC as PyEphem (libastro, an implementation of its own)
// finds them with next_new_moon and next_full_moon, to the second.
constexpr struct {
    PrincipalPhase phase;
    std::uint16_t month, day;
    int hour, minute, second;
} kPhases2026[] = {
    {PrincipalPhase::fullMoon, 1, 3, 10, 2, 50},    {PrincipalPhase::newMoon, 1, 18, 19, 51, 54},
    {PrincipalPhase::fullMoon, 2, 1, 22, 9, 10},    {PrincipalPhase::newMoon, 2, 17, 12, 1, 4},
    {PrincipalPhase::fullMoon, 3, 3, 11, 37, 49},   {PrincipalPhase::newMoon, 3, 19, 1, 23, 24},
    {PrincipalPhase::fullMoon, 4, 2, 2, 11, 54},    {PrincipalPhase::newMoon, 4, 17, 11, 51, 44},
    {PrincipalPhase::fullMoon, 5, 1, 17, 23, 6},    {PrincipalPhase::newMoon, 5, 16, 20, 0, 58},
    {PrincipalPhase::fullMoon, 5, 31, 8, 45, 7},    {PrincipalPhase::newMoon, 6, 15, 2, 54, 4},
    {PrincipalPhase::fullMoon, 6, 29, 23, 56, 35},  {PrincipalPhase::newMoon, 7, 14, 9, 43, 31},
    {PrincipalPhase::fullMoon, 7, 29, 14, 35, 37},  {PrincipalPhase::newMoon, 8, 12, 17, 36, 39},
    {PrincipalPhase::fullMoon, 8, 28, 4, 18, 26},   {PrincipalPhase::newMoon, 9, 11, 3, 26, 55},
    {PrincipalPhase::fullMoon, 9, 26, 16, 48, 57},  {PrincipalPhase::newMoon, 10, 10, 15, 50, 1},
    {PrincipalPhase::fullMoon, 10, 26, 4, 11, 44},  {PrincipalPhase::newMoon, 11, 9, 7, 2, 3},
    {PrincipalPhase::fullMoon, 11, 24, 14, 53, 29}, {PrincipalPhase::newMoon, 12, 9, 0, 51, 46},
    {PrincipalPhase::fullMoon, 12, 24, 1, 28, 9},
};

// Six hours would do for a calendar; chapter 49 holds to some seconds in our era, so half a minute
// also catches a missing correction term, or ΔT (69 s in 2026) left out or counted twice.
TEST(MoonPhases, NewAndFullMoonsOf2026) {
    for (const auto& p : kPhases2026) {
        const double want = utc(2026, p.month, p.day, p.hour, p.minute, p.second);
        // Found from three days before and from three days after: the search must neither skip
        // nor repeat a lunation.
        EXPECT_NEAR(nextPhaseInstant(want - 3, p.phase), want, 30 * kSecond)
            << p.month << '-' << p.day;
        EXPECT_NEAR(previousPhaseInstant(want + 3, p.phase), want, 30 * kSecond)
            << p.month << '-' << p.day;
    }
}

// ---- The illuminated fraction ----------------------------------------------------------------

// 48.1 to 48.3 applied to PyEphem's geocentric apparent positions of the sun and moon (their
// ecliptic coordinates of the date and distances): the same formula on an independent
// ephemeris. PyEphem's own moon_phase is a rougher figure, up to 0.004 away from both.
constexpr struct {
    std::uint16_t year, month, day;
    int hour;
    double illuminated;
} kIllumination[] = {
    {1950, 7, 15, 0, 0.0022}, {2000, 1, 1, 12, 0.2301}, {2026, 3, 21, 12, 0.0793},
    {2026, 6, 1, 0, 0.9946},  {2026, 8, 20, 6, 0.5143}, {2026, 11, 1, 18, 0.5129},
    {2090, 5, 5, 0, 0.2807},
};

TEST(MoonIllumination, AgainstAnIndependentEphemeris) {
    for (const auto& c : kIllumination)
        EXPECT_NEAR(moonIlluminatedFraction(utc(c.year, c.month, c.day, c.hour, 0)), c.illuminated,
                    0.01)
            << c.year << '-' << c.month << '-' << c.day;
}

// Chapter 48 from the positions of chapter 47 against the instants of chapter 49, two separate
// computations: at every new moon of two centuries the lit part is a sliver (the moon stands at
// most 5.3 degrees off the sun), at every full moon the disc all but whole, at the quarters a
// half within the 0.15 degrees the moon's nearness adds.
TEST(MoonIllumination, AtThePhasesOfTwoCenturies) {
    const std::int64_t first = lunationAt(utc(1900, 1, 1, 0, 0));
    const std::int64_t last = lunationAt(utc(2100, 1, 1, 0, 0));
    for (std::int64_t lunation = first; lunation <= last; ++lunation) {
        const auto at = [&](PrincipalPhase phase) {
            return moonIlluminatedFraction(phaseInstant(lunation, phase));
        };
        EXPECT_LT(at(PrincipalPhase::newMoon), 0.0025) << lunation;
        EXPECT_GT(at(PrincipalPhase::fullMoon), 0.9975) << lunation;
        EXPECT_NEAR(at(PrincipalPhase::firstQuarter), 0.5, 0.0025) << lunation;
        EXPECT_NEAR(at(PrincipalPhase::lastQuarter), 0.5, 0.0025) << lunation;
    }
}

// ---- Age and phase of a day ---------------------------------------------------------------

// Every noon (UT) from 1900 to 2100: the age counts from the new moon before it to the one after
// it, a lunation lasts as long as real ones do (29.27 to 29.83 days), and the phases come round
// in their order with each principal phase on exactly one day, as almanacs print them.
TEST(MoonAt, EveryDayOfTwoCenturies) {
    const double start = utc(1900, 1, 1, 12, 0), end = utc(2100, 1, 1, 12, 0);
    MoonPhase before = moonAt(start - 1).phase;
    int lunations = 0;
    for (double jd = start; jd < end; jd += 1) {
        const MoonState moon = moonAt(jd);
        const double previousNew = previousPhaseInstant(jd, PrincipalPhase::newMoon);
        const double nextNew = nextPhaseInstant(jd, PrincipalPhase::newMoon);
        ASSERT_NEAR(moon.age, jd - previousNew, 1e-9) << jd;
        ASSERT_GE(moon.age, 0) << jd;
        ASSERT_GT(nextNew, jd) << jd;
        ASSERT_GT(nextNew - previousNew, 29.25) << jd;
        ASSERT_LT(nextNew - previousNew, 29.85) << jd;
        ASSERT_GE(moon.illuminated, 0);
        ASSERT_LE(moon.illuminated, 1);

        const auto step = (static_cast<int>(moon.phase) - static_cast<int>(before) + 8) % 8;
        ASSERT_TRUE(step == 0 || step == 1)
            << jd << ": " << moonPhaseName(before) << " then " << moonPhaseName(moon.phase);
        // A principal phase (even) lasts one day: never twice in a row.
        if (static_cast<int>(moon.phase) % 2 == 0) {
            ASSERT_EQ(step, 1) << jd;
        }
        if (moon.phase == MoonPhase::newMoon) ++lunations;
        before = moon.phase;
    }
    EXPECT_NEAR(lunations, (end - start) / 29.530588861, 1.0);
}

// The phase on the days around a known instant: the full moon of 2026-03-03 11:38 UTC.
TEST(MoonAt, TheDaysAroundAFullMoon) {
    EXPECT_EQ(moonAt(utc(2026, 3, 2, 12, 0)).phase, MoonPhase::waxingGibbous);
    EXPECT_EQ(moonAt(utc(2026, 3, 3, 12, 0)).phase, MoonPhase::fullMoon);
    EXPECT_EQ(moonAt(utc(2026, 3, 4, 12, 0)).phase, MoonPhase::waningGibbous);
    EXPECT_EQ(moonPhaseName(MoonPhase::fullMoon), "ماه کامل");
    // The age at that full moon: from the new moon of 2026-02-17 12:01 UTC.
    EXPECT_NEAR(moonAt(utc(2026, 3, 3, 11, 37, 49)).age,
                utc(2026, 3, 3, 11, 37, 49) - utc(2026, 2, 17, 12, 1, 4), 30 * kSecond);
}

// What is not an instant comes back as NaN; an instant far past the formulas' era still gives
// numbers, without undefined behaviour.
TEST(MoonAt, NaNAndFarInstants) {
    const MoonState none = moonAt(kNaN);
    EXPECT_TRUE(std::isnan(none.illuminated));
    EXPECT_TRUE(std::isnan(none.age));
    EXPECT_TRUE(std::isnan(moonIlluminatedFraction(kNaN)));
    for (const double jd : {utc(1600, 3, 20, 12, 0), utc(9999, 12, 31, 12, 0), 1e12, -1e12}) {
        const MoonState far = moonAt(jd);
        EXPECT_GE(far.illuminated, 0) << jd;
        EXPECT_LE(far.illuminated, 1) << jd;
    }
    const MoonState end = moonAt(utc(9999, 12, 31, 12, 0));
    EXPECT_GE(end.age, 0);
    EXPECT_LT(end.age, 29.9);
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The sky of a day beside its prayer times: the Qibla bearing from a place, and the moon at an
// instant: how much of its disc is lit, its age since the last new moon, and its phase by the
// Persian name.
//
//     qiblaBearing(35.6892, 51.3890);                     // 218.40: Tehran, degrees from north
//     const double jd = julianDateOfUnixTime(1774094400); // 2026-03-21 12:00 UTC
//     const MoonState moon = moonAt(jd);    // moon.illuminated 0.079, moon.age 2.44 days
//     moonPhaseName(moon.phase);            // "هلال افزاینده": the moon is a waxing crescent
//
// The Qibla is the initial course of the great circle from the place to the Kaaba on a sphere, as
// Qibla tables reckon it; the geodesic on the earth's ellipsoid sets out up to some 0.2 degrees
// away from it at the distances of Iran's neighbours and of the other continents.
//
// The moon follows Jean Meeus, Astronomical Algorithms (2nd ed., 1998): the sun of chapter 25
// (its lower accuracy), nutation in longitude of chapter 22 (its four terms), the moon's position
// of chapter 47 (the main terms of ELP-2000/82, some 10" in longitude), the illuminated fraction
// of chapter 48 and the instants of the phases of chapter 49 with all its corrections (seconds of
// accuracy near our era). Those chapters run in dynamical time; ΔT (TT − UT) is the polynomials of
// Espenak and Meeus (2006) and, outside 1900..2150, Morrison and Stephenson's parabola (2004).
//
// Instants are Julian dates in UT (julianDate) unless a name says JDE, Meeus's Julian Ephemeris
// Day in dynamical time. Angles are degrees, north and east positive. Nothing here reads the
// clock or the time zone: the caller passes the instant. No routine reports an error; a NaN given
// comes back as NaN. The formulas are Meeus's for some millennia around 2000 and are evaluated as
// they are beyond, to the end of the calendar's domain (9999) and past it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// ---- The Qibla --------------------------------------------------------------------------

// The Kaaba in Mecca.
inline constexpr double kKaabaLatitude = 21.4225;
inline constexpr double kKaabaLongitude = 39.8262;

// The initial course from the place to the Kaaba along the great circle, degrees clockwise from
// true north in [0, 360). At the Kaaba itself, and at its antipode where every course leads there,
// it is 0; at a pole it is the course along the Kaaba's meridian as the longitude given names it.
double qiblaBearing(double latitude, double longitude) noexcept;

// ---- Time ---------------------------------------------------------------------------------

// The Julian date of an instant counted in seconds since 1970-01-01 00:00 UTC, and back.
inline constexpr double kUnixEpochJulianDate = 2440587.5;
constexpr double julianDateOfUnixTime(double seconds) noexcept {
    return kUnixEpochJulianDate + seconds / 86400.0;
}
constexpr double unixTimeOfJulianDate(double julianDate) noexcept {
    return (julianDate - kUnixEpochJulianDate) * 86400.0;
}
static_assert(julianDateOfUnixTime(946728000) == 2451545.0); // 2000-01-01 12:00 UTC

// ΔT = TT − UT in seconds at an instant: about 69 s in 2026, some 2 minutes in 1600 by the
// parabola, growing as the square of the centuries from 1820.
double deltaTSeconds(double julianDate) noexcept;
// UT to dynamical time and back.
double dynamicalTimeOf(double julianDate) noexcept;
double universalTimeOf(double jde) noexcept;

// ---- The sun and the moon -------------------------------------------------------------------

// A geocentric apparent position on the ecliptic of the date.
struct EclipticPosition {
    double longitude; // degrees, [0, 360)
    double latitude;  // degrees: the sun's is taken as 0, the moon's within [-5.3, 5.3]
    double distance;  // the sun's in astronomical units, [0.983, 1.017]; the moon's in
                      // kilometres, [356000, 407000]
};
EclipticPosition sunEcliptic(double jde) noexcept;  // Meeus ch. 25 with ch. 22's nutation
EclipticPosition moonEcliptic(double jde) noexcept; // Meeus ch. 47 with ch. 22's nutation

// The phase angle Sun–Moon–Earth in degrees, [0, 180]: 0 at full moon, 180 at new moon
// (Meeus 48.2, 48.3).
double moonPhaseAngle(double jde) noexcept;
// The illuminated fraction of the moon's disc, [0, 1] (Meeus 48.1).
double moonIlluminatedFraction(double julianDate) noexcept;

// ---- The phases -----------------------------------------------------------------------------

// The four instants of a lunation, in the order they come (Meeus ch. 49).
enum class PrincipalPhase : std::uint8_t {
    newMoon = 0,
    firstQuarter = 1,
    fullMoon = 2,
    lastQuarter = 3
};

// Lunations are counted as Meeus counts them: 0 is the one whose new moon fell on 2000-01-06,
// negative before it. k is a lunation plus 0, 0.25, 0.5 or 0.75 for the four phases.
// The mean phase, JDE (Meeus 49.1).
double meanPhaseJde(double k) noexcept;
// The true phase: the mean one with the periodic terms of the sun and moon and the fourteen
// planetary arguments, JDE.
double truePhaseJde(std::int64_t lunation, PrincipalPhase phase) noexcept;
// The same in UT.
double phaseInstant(std::int64_t lunation, PrincipalPhase phase) noexcept;

// The lunation whose (true) new moon is the last at or before the instant.
std::int64_t lunationAt(double julianDate) noexcept;
// The last instant of the phase at or before julianDate, and the first after it, in UT.
double previousPhaseInstant(double julianDate, PrincipalPhase phase) noexcept;
double nextPhaseInstant(double julianDate, PrincipalPhase phase) noexcept;

// The phase a day shows: one of the four principal phases within half a day of its instant (the
// day almanacs print it on), else the stretch between two of them.
enum class MoonPhase : std::uint8_t {
    newMoon,
    waxingCrescent,
    firstQuarter,
    waxingGibbous,
    fullMoon,
    waningGibbous,
    lastQuarter,
    waningCrescent,
};
inline constexpr double kPrincipalPhaseWindowDays = 0.5;

// The phases' Persian names, in the order of MoonPhase. ماه نو is the conjunction (almanacs also
// write مقارنه), not the first crescent seen after it.
// clang-format off
inline constexpr std::array<std::string_view, 8> kMoonPhaseNames = {
    "ماه نو",        // new moon, the moon unseen
    "هلال افزاینده", // waxing crescent
    "تربیع اول",     // first quarter
    "کوژ افزاینده",  // waxing gibbous
    "ماه کامل",      // full moon (بدر)
    "کوژ کاهنده",    // waning gibbous
    "تربیع دوم",     // last quarter
    "هلال کاهنده",   // waning crescent
};
// clang-format on
constexpr std::string_view moonPhaseName(MoonPhase phase) noexcept {
    return kMoonPhaseNames[static_cast<std::size_t>(phase) % kMoonPhaseNames.size()];
}

struct MoonState {
    double illuminated; // the lit fraction of the disc, [0, 1]
    double age;         // days since the last true new moon, [0, 29.9)
    MoonPhase phase;
};
MoonState moonAt(double julianDate) noexcept;

// What the day details and `daylune-cli sky` show of a day: the Qibla from the place and the
// moon at the day's noon prayer, as the prayer engine gives it with its method and offsets
// (calcPrayHours: timeZone 0 is the system's clock, and the engine keeps that day's offset).
struct DaySky {
    double noon;       // the noon prayer, hours of the day's clock
    double zone;       // that clock's hours east of UTC
    double noonJulian; // the same instant as a Julian date, UT
    double qibla;      // degrees from true north, [0, 360)
    MoonState moon;
};
DaySky daySky(std::uint16_t year, std::uint16_t month, std::uint16_t day, double latitude,
              double longitude, double timeZone) noexcept;

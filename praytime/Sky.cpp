// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sky.h"

#include "PrayTimeLib.h"

#include <cmath>

// ---- The Qibla --------------------------------------------------------------------------

double qiblaBearing(double latitude, double longitude) noexcept {
    // The spherical triangle pole–place–Kaaba: the course is the angle at the place between the
    // meridian and the great circle, by the four-part formula.
    const double eastward = kKaabaLongitude - longitude; // [-140.2, 219.9]
    const double y = sinDeg(eastward);
    const double x =
        cosDeg(latitude) * tanDeg(kKaabaLatitude) - sinDeg(latitude) * cosDeg(eastward);
    // At the Kaaba and its antipode both vanish but for rounding, which would pick any course.
    if (std::fabs(y) < 1e-12 && std::fabs(x) < 1e-12) return 0;
    return wrapDegrees(arcTan2Deg(y, x));
}

// ---- Time ---------------------------------------------------------------------------------

namespace {

// The year of an instant as a decimal, for the ΔT polynomials.
double decimalYear(double julianDate) noexcept {
    return 2000.0 + (julianDate - 2451545.0) / 365.25;
}

} // namespace

double deltaTSeconds(double julianDate) noexcept {
    // Espenak and Meeus, "Five Millennium Canon of Solar Eclipses" (NASA/TP-2006-214141), the
    // polynomials from 1900 to 2150; Morrison and Stephenson's long-term parabola elsewhere.
    const double y = decimalYear(julianDate);
    if (y >= 1900 && y < 1920) {
        const double t = y - 1900; // [0, 20)
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t -
               0.000197 * t * t * t * t;
    }
    if (y >= 1920 && y < 1941) {
        const double t = y - 1920; // [0, 21)
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
    }
    if (y >= 1941 && y < 1961) {
        const double t = y - 1950; // [-9, 11)
        return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
    }
    if (y >= 1961 && y < 1986) {
        const double t = y - 1975; // [-14, 11)
        return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
    }
    if (y >= 1986 && y < 2005) {
        const double t = y - 2000; // [-14, 5)
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t +
               0.000651814 * t * t * t * t + 0.00002373599 * t * t * t * t * t;
    }
    if (y >= 2005 && y < 2050) {
        const double t = y - 2000; // [5, 50)
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    const double u = (y - 1820) / 100; // centuries from 1820
    if (y >= 2050 && y < 2150) return -20 + 32 * u * u - 0.5628 * (2150 - y);
    return -20 + 32 * u * u;
}

double dynamicalTimeOf(double julianDate) noexcept {
    return julianDate + deltaTSeconds(julianDate) / 86400.0;
}

double universalTimeOf(double jde) noexcept {
    // ΔT moves by well under a second a day: taken at the JDE it is the one at the UT instant.
    return jde - deltaTSeconds(jde) / 86400.0;
}

// ---- The sun and the moon -------------------------------------------------------------------

namespace {

// Julian centuries of dynamical time since J2000.0, [-4, 80] for the years 1600..9999.
double centuriesOf(double jde) noexcept {
    return (jde - 2451545.0) / 36525.0;
}

// Nutation in longitude, degrees (Meeus ch. 22, to 0.5"): the moon's node and the mean
// longitudes of the sun and moon.
double nutationInLongitude(double t) noexcept {
    const double node = 125.04452 - 1934.136261 * t;
    const double sunMean = 280.4665 + 36000.7698 * t;
    const double moonMean = 218.3165 + 481267.8813 * t;
    const double arcseconds = -17.20 * sinDeg(node) - 1.32 * sinDeg(2 * sunMean) -
                              0.23 * sinDeg(2 * moonMean) + 0.21 * sinDeg(2 * node);
    return arcseconds / 3600.0;
}

constexpr double kKilometresPerAu = 149597870.7;

// One row of Meeus's tables 47.A and 47.B: the multiples of D, M, M' and F, and the coefficients
// of the sine (longitude, latitude) and of the cosine (distance), in 1e-6 degrees and metres.
struct MoonTerm {
    std::int8_t d, m, mPrime, f;
    std::int32_t sine, cosine;
};

// clang-format off
// Table 47.A: longitude (sine) and distance (cosine).
constexpr MoonTerm kMoonLongitudeDistance[60] = {
    {0, 0, 1, 0, 6288774, -20905355}, {2, 0, -1, 0, 1274027, -3699111},
    {2, 0, 0, 0, 658314, -2955968},   {0, 0, 2, 0, 213618, -569925},
    {0, 1, 0, 0, -185116, 48888},     {0, 0, 0, 2, -114332, -3149},
    {2, 0, -2, 0, 58793, 246158},     {2, -1, -1, 0, 57066, -152138},
    {2, 0, 1, 0, 53322, -170733},     {2, -1, 0, 0, 45758, -204586},
    {0, 1, -1, 0, -40923, -129620},   {1, 0, 0, 0, -34720, 108743},
    {0, 1, 1, 0, -30383, 104755},     {2, 0, 0, -2, 15327, 10321},
    {0, 0, 1, 2, -12528, 0},          {0, 0, 1, -2, 10980, 79661},
    {4, 0, -1, 0, 10675, -34782},     {0, 0, 3, 0, 10034, -23210},
    {4, 0, -2, 0, 8548, -21636},      {2, 1, -1, 0, -7888, 24208},
    {2, 1, 0, 0, -6766, 30824},       {1, 0, -1, 0, -5163, -8379},
    {1, 1, 0, 0, 4987, -16675},       {2, -1, 1, 0, 4036, -12831},
    {2, 0, 2, 0, 3994, -10445},       {4, 0, 0, 0, 3861, -11650},
    {2, 0, -3, 0, 3665, 14403},       {0, 1, -2, 0, -2689, -7003},
    {2, 0, -1, 2, -2602, 0},          {2, -1, -2, 0, 2390, 10056},
    {1, 0, 1, 0, -2348, 6322},        {2, -2, 0, 0, 2236, -9884},
    {0, 1, 2, 0, -2120, 5751},        {0, 2, 0, 0, -2069, 0},
    {2, -2, -1, 0, 2048, -4950},      {2, 0, 1, -2, -1773, 4130},
    {2, 0, 0, 2, -1595, 0},           {4, -1, -1, 0, 1215, -3958},
    {0, 0, 2, 2, -1110, 0},           {3, 0, -1, 0, -892, 3258},
    {2, 1, 1, 0, -810, 2616},         {4, -1, -2, 0, 759, -1897},
    {0, 2, -1, 0, -713, -2117},       {2, 2, -1, 0, -700, 2354},
    {2, 1, -2, 0, 691, 0},            {2, -1, 0, -2, 596, 0},
    {4, 0, 1, 0, 549, -1423},         {0, 0, 4, 0, 537, -1117},
    {4, -1, 0, 0, 520, -1571},        {1, 0, -2, 0, -487, -1739},
    {2, 1, 0, -2, -399, 0},           {0, 0, 2, -2, -381, -4421},
    {1, 1, 1, 0, 351, 0},             {3, 0, -2, 0, -340, 0},
    {4, 0, -3, 0, 330, 0},            {2, -1, 2, 0, 327, 0},
    {0, 2, 1, 0, -323, 1165},         {1, 1, -1, 0, 299, 0},
    {2, 0, 3, 0, 294, 0},             {2, 0, -1, -2, 0, 8752},
};

// Table 47.B: latitude (sine).
constexpr MoonTerm kMoonLatitude[60] = {
    {0, 0, 0, 1, 5128122, 0}, {0, 0, 1, 1, 280602, 0},  {0, 0, 1, -1, 277693, 0},
    {2, 0, 0, -1, 173237, 0}, {2, 0, -1, 1, 55413, 0},  {2, 0, -1, -1, 46271, 0},
    {2, 0, 0, 1, 32573, 0},   {0, 0, 2, 1, 17198, 0},   {2, 0, 1, -1, 9266, 0},
    {0, 0, 2, -1, 8822, 0},   {2, -1, 0, -1, 8216, 0},  {2, 0, -2, -1, 4324, 0},
    {2, 0, 1, 1, 4200, 0},    {2, 1, 0, -1, -3359, 0},  {2, -1, -1, 1, 2463, 0},
    {2, -1, 0, 1, 2211, 0},   {2, -1, -1, -1, 2065, 0}, {0, 1, -1, -1, -1870, 0},
    {4, 0, -1, -1, 1828, 0},  {0, 1, 0, 1, -1794, 0},   {0, 0, 0, 3, -1749, 0},
    {0, 1, -1, 1, -1565, 0},  {1, 0, 0, 1, -1491, 0},   {0, 1, 1, 1, -1475, 0},
    {0, 1, 1, -1, -1410, 0},  {0, 1, 0, -1, -1344, 0},  {1, 0, 0, -1, -1335, 0},
    {0, 0, 3, 1, 1107, 0},    {4, 0, 0, -1, 1021, 0},   {4, 0, -1, 1, 833, 0},
    {0, 0, 1, -3, 777, 0},    {4, 0, -2, 1, 671, 0},    {2, 0, 0, -3, 607, 0},
    {2, 0, 2, -1, 596, 0},    {2, -1, 1, -1, 491, 0},   {2, 0, -2, 1, -451, 0},
    {0, 0, 3, -1, 439, 0},    {2, 0, 2, 1, 422, 0},     {2, 0, -3, -1, 421, 0},
    {2, 1, -1, 1, -366, 0},   {2, 1, 0, 1, -351, 0},    {4, 0, 0, 1, 331, 0},
    {2, -1, 1, 1, 315, 0},    {2, -2, 0, -1, 302, 0},   {0, 0, 1, 3, -283, 0},
    {2, 1, 1, -1, -229, 0},   {1, 1, 0, -1, 223, 0},    {1, 1, 0, 1, 223, 0},
    {0, 1, -2, -1, -220, 0},  {2, 1, -1, -1, -220, 0},  {1, 0, 1, 1, -185, 0},
    {2, -1, -2, -1, 181, 0},  {0, 1, 2, 1, -177, 0},    {4, 0, -2, -1, 176, 0},
    {4, -1, -1, -1, 166, 0},  {1, 0, 1, -1, -164, 0},   {4, 0, 1, -1, 132, 0},
    {1, 0, -1, -1, -119, 0},  {4, -1, 0, -1, 115, 0},   {2, -2, 0, 1, 107, 0},
};
// clang-format on

// A term with M in it shrinks with the eccentricity of the earth's orbit: times E, or E squared
// for 2M.
double eccentricityFactor(int m, double e) noexcept {
    return m == 0 ? 1.0 : (m == 1 || m == -1) ? e : e * e;
}

} // namespace

EclipticPosition sunEcliptic(double jde) noexcept {
    const double t = centuriesOf(jde);
    const double meanLongitude = 280.46646 + 36000.76983 * t + 0.0003032 * t * t;     // L0
    const double meanAnomaly = 357.52911 + 35999.05029 * t - 0.0001537 * t * t;       // M
    const double eccentricity = 0.016708634 - 0.000042037 * t - 0.0000001267 * t * t; // ~0.0167
    const double center = (1.914602 - 0.004817 * t - 0.000014 * t * t) * sinDeg(meanAnomaly) +
                          (0.019993 - 0.000101 * t) * sinDeg(2 * meanAnomaly) +
                          0.000289 * sinDeg(3 * meanAnomaly); // [-1.92, 1.92]
    const double trueLongitude = meanLongitude + center;
    const double trueAnomaly = meanAnomaly + center;
    const double radius = 1.000001018 * (1 - eccentricity * eccentricity) /
                          (1 + eccentricity * cosDeg(trueAnomaly)); // AU
    // Aberration, 20.5" against the direction of the earth's motion.
    const double aberration = -0.00569;
    return {wrapDegrees(trueLongitude + aberration + nutationInLongitude(t)), 0.0, radius};
}

EclipticPosition moonEcliptic(double jde) noexcept {
    const double t = centuriesOf(jde);
    const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
    // The moon's mean longitude L', its mean elongation D, the sun's mean anomaly M, the moon's
    // mean anomaly M' and its argument of latitude F (47.1 to 47.5), reduced to [0, 360).
    const double l = wrapDegrees(218.3164477 + 481267.88123421 * t - 0.0015786 * t2 + t3 / 538841 -
                                 t4 / 65194000);
    const double d = wrapDegrees(297.8501921 + 445267.1114034 * t - 0.0018819 * t2 + t3 / 545868 -
                                 t4 / 113065000);
    const double m = wrapDegrees(357.5291092 + 35999.0502909 * t - 0.0001536 * t2 + t3 / 24490000);
    const double mPrime =
        wrapDegrees(134.9633964 + 477198.8675055 * t + 0.0087414 * t2 + t3 / 69699 - t4 / 14712000);
    const double f = wrapDegrees(93.2720950 + 483202.0175233 * t - 0.0036539 * t2 - t3 / 3526000 +
                                 t4 / 863310000);
    // Venus (A1), Jupiter (A2) and the flattening of the earth (A3).
    const double a1 = 119.75 + 131.849 * t;
    const double a2 = 53.09 + 479264.290 * t;
    const double a3 = 313.45 + 481266.484 * t;
    const double e = 1 - 0.002516 * t - 0.0000074 * t2; // [0.998, 1.0001] over the years

    double sumL = 0, sumR = 0, sumB = 0; // 1e-6 degrees, metres, 1e-6 degrees
    for (const MoonTerm& term : kMoonLongitudeDistance) {
        const double argument = term.d * d + term.m * m + term.mPrime * mPrime + term.f * f;
        const double factor = eccentricityFactor(term.m, e);
        sumL += term.sine * factor * sinDeg(argument);
        sumR += term.cosine * factor * cosDeg(argument);
    }
    for (const MoonTerm& term : kMoonLatitude) {
        const double argument = term.d * d + term.m * m + term.mPrime * mPrime + term.f * f;
        sumB += term.sine * eccentricityFactor(term.m, e) * sinDeg(argument);
    }
    sumL += 3958 * sinDeg(a1) + 1962 * sinDeg(l - f) + 318 * sinDeg(a2);
    sumB += -2235 * sinDeg(l) + 382 * sinDeg(a3) + 175 * sinDeg(a1 - f) + 175 * sinDeg(a1 + f) +
            127 * sinDeg(l - mPrime) - 115 * sinDeg(l + mPrime);

    const double longitude = l + sumL / 1e6 + nutationInLongitude(t);
    const double latitude = sumB / 1e6;                // [-5.3, 5.3]
    const double distance = 385000.56 + sumR / 1000.0; // km
    return {wrapDegrees(longitude), latitude, distance};
}

double moonPhaseAngle(double jde) noexcept {
    const EclipticPosition sun = sunEcliptic(jde);
    const EclipticPosition moon = moonEcliptic(jde);
    // The geocentric elongation ψ of the moon from the sun (48.2), then the angle at the moon in
    // the triangle sun–moon–earth (48.3).
    const double cosElongation = cosDeg(moon.latitude) * cosDeg(moon.longitude - sun.longitude);
    const double elongation = arcCosDeg(std::fmax(-1.0, std::fmin(1.0, cosElongation))); // [0, 180]
    const double sunKm = sun.distance * kKilometresPerAu;
    return arcTan2Deg(sunKm * sinDeg(elongation), moon.distance - sunKm * cosDeg(elongation));
}

double moonIlluminatedFraction(double julianDate) noexcept {
    return (1 + cosDeg(moonPhaseAngle(dynamicalTimeOf(julianDate)))) / 2;
}

// ---- The phases -----------------------------------------------------------------------------

namespace {

constexpr double kSynodicMonth = 29.530588861; // days, the mean of 49.1
constexpr double kLunationLimit = 200000;      // lunations, some 16000 years

// The fourteen planetary arguments' amplitudes in days and their angles at k = 0 and per lunation
// (Meeus ch. 49, after the corrections of each phase); A1 also has a term in T².
// clang-format off
constexpr struct { double amplitude, start, perLunation; } kPlanetaryTerms[14] = {
    {0.000325, 299.77, 0.107408}, {0.000165, 251.88, 0.016321}, {0.000164, 251.83, 26.651886},
    {0.000126, 349.42, 36.412478}, {0.000110, 84.66, 18.206239}, {0.000062, 141.74, 53.303771},
    {0.000060, 207.14, 2.453732}, {0.000056, 154.84, 7.306860}, {0.000047, 34.52, 27.261239},
    {0.000042, 207.19, 0.121824}, {0.000040, 291.34, 1.844379}, {0.000037, 161.72, 24.198154},
    {0.000035, 239.56, 25.513099}, {0.000023, 331.55, 3.592518},
};
// clang-format on

} // namespace

double meanPhaseJde(double k) noexcept {
    const double t = k / 1236.85; // centuries from 2000, [-4, 80]
    return 2451550.09766 + kSynodicMonth * k + 0.00015437 * t * t - 0.000000150 * t * t * t +
           0.00000000073 * t * t * t * t;
}

double truePhaseJde(std::int64_t lunation, PrincipalPhase phase) noexcept {
    const double k = static_cast<double>(lunation) + 0.25 * static_cast<int>(phase);
    const double t = k / 1236.85;
    const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
    const double e = 1 - 0.002516 * t - 0.0000074 * t2;
    // The sun's mean anomaly M, the moon's M', its argument of latitude F and the longitude of
    // its ascending node Ω at the mean phase (49.4 to 49.7).
    const double m = wrapDegrees(2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t3);
    const double mp = wrapDegrees(201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 -
                                  0.000000058 * t4);
    const double f = wrapDegrees(160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 +
                                 0.000000011 * t4);
    const double node = wrapDegrees(124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3);

    double correction = 0; // days, within ±0.7
    switch (phase) {
    case PrincipalPhase::newMoon:
    case PrincipalPhase::fullMoon: {
        const bool isNew = phase == PrincipalPhase::newMoon;
        // The two tables differ in their first seven coefficients only.
        correction = (isNew ? -0.40720 : -0.40614) * sinDeg(mp) +
                     (isNew ? 0.17241 : 0.17302) * e * sinDeg(m) +
                     (isNew ? 0.01608 : 0.01614) * sinDeg(2 * mp) +
                     (isNew ? 0.01039 : 0.01043) * sinDeg(2 * f) +
                     (isNew ? 0.00739 : 0.00734) * e * sinDeg(mp - m) -
                     (isNew ? 0.00514 : 0.00515) * e * sinDeg(mp + m) +
                     (isNew ? 0.00208 : 0.00209) * e * e * sinDeg(2 * m) -
                     0.00111 * sinDeg(mp - 2 * f) - 0.00057 * sinDeg(mp + 2 * f) +
                     0.00056 * e * sinDeg(2 * mp + m) - 0.00042 * sinDeg(3 * mp) +
                     0.00042 * e * sinDeg(m + 2 * f) + 0.00038 * e * sinDeg(m - 2 * f) -
                     0.00024 * e * sinDeg(2 * mp - m) - 0.00017 * sinDeg(node) -
                     0.00007 * sinDeg(mp + 2 * m) + 0.00004 * sinDeg(2 * mp - 2 * f) +
                     0.00004 * sinDeg(3 * m) + 0.00003 * sinDeg(mp + m - 2 * f) +
                     0.00003 * sinDeg(2 * mp + 2 * f) - 0.00003 * sinDeg(mp + m + 2 * f) +
                     0.00003 * sinDeg(mp - m + 2 * f) - 0.00002 * sinDeg(mp - m - 2 * f) -
                     0.00002 * sinDeg(3 * mp + m) + 0.00002 * sinDeg(4 * mp);
        break;
    }
    case PrincipalPhase::firstQuarter:
    case PrincipalPhase::lastQuarter: {
        correction = -0.62801 * sinDeg(mp) + 0.17172 * e * sinDeg(m) -
                     0.01183 * e * sinDeg(mp + m) + 0.00862 * sinDeg(2 * mp) +
                     0.00804 * sinDeg(2 * f) + 0.00454 * e * sinDeg(mp - m) +
                     0.00204 * e * e * sinDeg(2 * m) - 0.00180 * sinDeg(mp - 2 * f) -
                     0.00070 * sinDeg(mp + 2 * f) - 0.00040 * sinDeg(3 * mp) -
                     0.00034 * e * sinDeg(2 * mp - m) + 0.00032 * e * sinDeg(m + 2 * f) +
                     0.00032 * e * sinDeg(m - 2 * f) - 0.00028 * e * e * sinDeg(mp + 2 * m) +
                     0.00027 * e * sinDeg(2 * mp + m) - 0.00017 * sinDeg(node) -
                     0.00005 * sinDeg(mp - m - 2 * f) + 0.00004 * sinDeg(2 * mp + 2 * f) -
                     0.00004 * sinDeg(mp + m + 2 * f) + 0.00004 * sinDeg(mp - 2 * m) +
                     0.00003 * sinDeg(mp + m - 2 * f) + 0.00003 * sinDeg(3 * m) +
                     0.00002 * sinDeg(2 * mp - 2 * f) + 0.00002 * sinDeg(mp - m + 2 * f) -
                     0.00002 * sinDeg(3 * mp + m);
        // W: the quarters are not symmetric about the mean; it is added at the first quarter
        // and taken away at the last.
        const double w = 0.00306 - 0.00038 * e * cosDeg(m) + 0.00026 * cosDeg(mp) -
                         0.00002 * cosDeg(mp - m) + 0.00002 * cosDeg(mp + m) +
                         0.00002 * cosDeg(2 * f);
        correction += phase == PrincipalPhase::firstQuarter ? w : -w;
        break;
    }
    }

    double planetary = 0; // days, within ±0.0013
    for (std::size_t i = 0; i < 14; ++i) {
        double angle = kPlanetaryTerms[i].start + kPlanetaryTerms[i].perLunation * k;
        if (i == 0) angle -= 0.009173 * t2;
        planetary += kPlanetaryTerms[i].amplitude * sinDeg(angle);
    }
    return meanPhaseJde(k) + correction + planetary;
}

double phaseInstant(std::int64_t lunation, PrincipalPhase phase) noexcept {
    return universalTimeOf(truePhaseJde(lunation, phase));
}

std::int64_t lunationAt(double julianDate) noexcept {
    // The mean lunation, then a step either way: a true new moon lies within 15 hours of the mean.
    // Beyond some 16000 years from 2000 (and for NaN) the count stops where the formulas long
    // stopped meaning anything, so that it stays a number.
    const double mean = std::floor((julianDate - 2451550.09766) / kSynodicMonth);
    const double bounded =
        std::isnan(mean) ? 0 : std::fmax(-kLunationLimit, std::fmin(kLunationLimit, mean));
    auto lunation = static_cast<std::int64_t>(bounded);
    if (phaseInstant(lunation, PrincipalPhase::newMoon) > julianDate) --lunation;
    if (phaseInstant(lunation + 1, PrincipalPhase::newMoon) <= julianDate) ++lunation;
    return lunation;
}

double previousPhaseInstant(double julianDate, PrincipalPhase phase) noexcept {
    std::int64_t lunation = lunationAt(julianDate);
    if (phaseInstant(lunation, phase) > julianDate) --lunation;
    return phaseInstant(lunation, phase);
}

double nextPhaseInstant(double julianDate, PrincipalPhase phase) noexcept {
    std::int64_t lunation = lunationAt(julianDate);
    if (phaseInstant(lunation, phase) <= julianDate) ++lunation;
    return phaseInstant(lunation, phase);
}

MoonState moonAt(double julianDate) noexcept {
    const std::int64_t lunation = lunationAt(julianDate);
    // The lunation's four instants and the next new moon, in UT.
    double instants[5];
    for (int i = 0; i < 4; ++i)
        instants[i] = phaseInstant(lunation, static_cast<PrincipalPhase>(i));
    instants[4] = phaseInstant(lunation + 1, PrincipalPhase::newMoon);

    // The stretch the instant is in: after instant `last`, [0, 3].
    int last = 0;
    while (last < 3 && instants[last + 1] <= julianDate) ++last;
    MoonPhase phase = static_cast<MoonPhase>(2 * last + 1);
    if (julianDate - instants[last] <= kPrincipalPhaseWindowDays)
        phase = static_cast<MoonPhase>(2 * last);
    else if (instants[last + 1] - julianDate < kPrincipalPhaseWindowDays)
        phase = static_cast<MoonPhase>((2 * last + 2) % 8);

    return {moonIlluminatedFraction(julianDate), julianDate - instants[0], phase};
}

DaySky daySky(std::uint16_t year, std::uint16_t month, std::uint16_t day, double latitude,
              double longitude, double timeZone) noexcept {
    const DayTimes hours = calcPrayHours(year, month, day, latitude, longitude, timeZone);
    DaySky sky{};
    sky.noon = hours[kDhuhr];
    sky.zone = prayTimeEngine().engineTimeZone;
    sky.noonJulian = julianDateOf(year, month, day) + (sky.noon - sky.zone) / 24;
    sky.qibla = qiblaBearing(latitude, longitude);
    sky.moon = moonAt(sky.noonJulian);
    return sky;
}

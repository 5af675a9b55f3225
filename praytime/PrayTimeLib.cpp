// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrayTimeLib.h"

#include "TimeZone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constinit PrayTimeEngine engine{};

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// a - period * floor(a / period) can round to period itself for a tiny negative a (-1e-17 + 24
// is 24 in doubles); that is the top of the range, and it wraps to 0 like period does.
double wrapInto(double a, double period) noexcept {
    double r = a - period * std::floor(a / period);
    if (r < 0) r += period;
    if (r >= period) r -= period;
    return r;
}

} // namespace

const PrayTimeEngine& prayTimeEngine() noexcept {
    return engine;
}

void resetPrayTimeEngine() noexcept {
    engine = PrayTimeEngine{};
}

// ---- The sun ----------------------------------------------------------------------------

double wrapDegrees(double angle) noexcept {
    return wrapInto(angle, 360.0);
}
double wrapHours(double time) noexcept {
    return wrapInto(time, 24.0);
}

double sinDeg(double angle) noexcept {
    return std::sin(angle * kRadiansPerDegree);
}
double cosDeg(double angle) noexcept {
    return std::cos(angle * kRadiansPerDegree);
}
double tanDeg(double angle) noexcept {
    return std::tan(angle * kRadiansPerDegree);
}
double arcSinDeg(double value) noexcept {
    return std::asin(value) * kDegreesPerRadian;
}
double arcCosDeg(double value) noexcept {
    return std::acos(value) * kDegreesPerRadian;
}
double arcTan2Deg(double y, double x) noexcept {
    return std::atan2(y, x) * kDegreesPerRadian;
}
double arcCotDeg(double value) noexcept {
    return value == 0 ? 90.0 : std::atan(1.0 / value) * kDegreesPerRadian;
}

namespace {

// The sun at an instant with the sine and cosine of its declination, which every time of the day
// needs, and without the declination itself, which only the asr needs: sin(declination) is
// sin(e) sin(l) and its cosine is never negative, so neither takes the arc sine. Paired sines and
// cosines of one angle cost one call together.
struct SunAt {
    double sinDeclination, cosDeclination;
    double equationOfTime;
};

// The sun's angles at an instant as sines and cosines: the mean anomaly g, the obliquity of the
// ecliptic e and the ecliptic longitude l, with the right ascension's angle. Taken once a day;
// the other instants of the day turn them on by the small angles they move in between.
struct SunAngles {
    double d;              // days since J2000.0
    double sinG, cosG;     // mean anomaly
    double sinE, cosE;     // obliquity of the ecliptic, about 23.44 degrees
    double sinL, cosL;     // ecliptic longitude
    double rightAscension; // degrees, (-180, 180]
};

double meanLongitude(double d) noexcept {
    return 280.459 + 0.98564736 * d;
}

// Ecliptic longitude less the mean longitude.
double longitudeCorrection(double sinG, double cosG) noexcept {
    return 1.915 * sinG + 0.020 * (2 * sinG * cosG);
}

SunAngles sunAnglesAt(double d) noexcept {
    const double g = wrapDegrees(357.529 + 0.98560028 * d); // [0, 360)
    const double e = 23.439 - 0.00000036 * d;
    const double sinG = sinDeg(g), cosG = cosDeg(g);
    const double sinE = sinDeg(e), cosE = cosDeg(e);
    // Only the sine and cosine of l are taken, so it need not be reduced.
    const double l = wrapDegrees(meanLongitude(d)) + longitudeCorrection(sinG, cosG);
    const double sinL = sinDeg(l), cosL = cosDeg(l);
    return {d, sinG, cosG, sinE, cosE, sinL, cosL, arcTan2Deg(cosE * sinL, cosL)};
}

// Sine and cosine of an angle of at most a few degrees by their series, to the last bit of a
// double: the first term left out is below 1e-16 of the result up to 5 degrees.
void smallSinCos(double degrees, double& sine, double& cosine) noexcept {
    const double x = degrees * kRadiansPerDegree;
    const double x2 = x * x;
    constexpr double s3 = -1.0 / 6, s5 = 1.0 / 120, s7 = -1.0 / 5040, s9 = 1.0 / 362880;
    constexpr double c2 = -1.0 / 2, c4 = 1.0 / 24, c6 = -1.0 / 720, c8 = 1.0 / 40320,
                     c10 = -1.0 / 3628800;
    sine = x + x * x2 * (s3 + x2 * (s5 + x2 * (s7 + x2 * s9)));
    cosine = 1 + x2 * (c2 + x2 * (c4 + x2 * (c6 + x2 * (c8 + x2 * c10))));
}

// The angle from direction (x0, y0) to (x, y) in degrees, for directions less than a degree
// apart: the arc tangent's series, to the last bit below 0.02 radians.
double smallAngleBetween(double x0, double y0, double x, double y) noexcept {
    const double t = (y * x0 - x * y0) / (x * x0 + y * y0);
    if (std::fabs(t) >= 0.02) return std::atan(t) * kDegreesPerRadian;
    const double t2 = t * t;
    return (t - t * t2 * (1.0 / 3 - t2 * (1.0 / 5 - t2 * (1.0 / 7 - t2 * (1.0 / 9))))) *
           kDegreesPerRadian;
}

// Sine and cosine of a + b from those of a and b.
void turnBy(double& sine, double& cosine, double sinB, double cosB) noexcept {
    const double s = sine * cosB + cosine * sinB;
    cosine = cosine * cosB - sine * sinB;
    sine = s;
}

// The same angles `days` later. The sum formulas give the sines of the turned angles without
// another call to the library; over the hours of one day every angle moves by less than a
// degree. Further away they are taken afresh.
SunAngles turned(const SunAngles& at, double days) noexcept {
    constexpr double kMaxDays = 1;
    if (std::fabs(days) > kMaxDays) return sunAnglesAt(at.d + days);
    SunAngles to = at;
    to.d = at.d + days;
    double sinA, cosA;
    smallSinCos(0.98560028 * days, sinA, cosA);
    turnBy(to.sinG, to.cosG, sinA, cosA);
    smallSinCos(-0.00000036 * days, sinA, cosA);
    turnBy(to.sinE, to.cosE, sinA, cosA);
    smallSinCos(0.98564736 * days + longitudeCorrection(to.sinG, to.cosG) -
                    longitudeCorrection(at.sinG, at.cosG),
                sinA, cosA);
    turnBy(to.sinL, to.cosL, sinA, cosA);
    to.rightAscension = at.rightAscension +
                        smallAngleBetween(at.cosL, at.cosE * at.sinL, to.cosL, to.cosE * to.sinL);
    return to;
}

SunAt sunAt(const SunAngles& a) noexcept {
    const double q = wrapDegrees(meanLongitude(a.d)); // mean longitude, [0, 360)
    const double sinDeclination = a.sinE * a.sinL;    // [-0.398, 0.398]
    // Hours, [0, 24).
    const double rightAscension = wrapHours(a.rightAscension / 15);
    // (-24, 24): a whole day off near the March equinox, while q has not yet wrapped past 360
    // and the right ascension has wrapped past 24.
    return {sinDeclination, std::sqrt(1 - sinDeclination * sinDeclination),
            q / 15 - rightAscension};
}

SunAt sunAt(double julianDate) noexcept {
    return sunAt(sunAnglesAt(julianDate - 2451545.0));
}

} // namespace

SunPosition solarCoordinates(double julianDate) noexcept {
    const SunAt sun = sunAt(julianDate);
    return {arcSinDeg(sun.sinDeclination), sun.equationOfTime};
}

double declinationAt(double julianDate) noexcept {
    return solarCoordinates(julianDate).declination;
}

double equationOfTimeAt(double julianDate) noexcept {
    return solarCoordinates(julianDate).equationOfTime;
}

namespace {

// The steps of noonTime, sunAngleTime and asrTime once the sun's position at the instant is
// known, with the sines and cosines they take of the declination and the latitude. refineTimes
// takes the sun once for the times that share a guessed hour, and the latitude's sines once a
// day: the results are the same numbers.
struct SunSeen {
    double sinDeclination, cosDeclination;
    double equationOfTime;
    double sinLatitude, cosLatitude;
};

SunSeen sunSeen(const SunAt& sun, double sinLatitude, double cosLatitude) noexcept {
    return {sun.sinDeclination, sun.cosDeclination, sun.equationOfTime, sinLatitude, cosLatitude};
}

SunSeen sunSeen(double t) noexcept {
    return sunSeen(sunAt(engine.dayJulian + t), sinDeg(engine.engineLatitude),
                   cosDeg(engine.engineLatitude));
}

double noonTimeFor(const SunSeen& sun) noexcept {
    return wrapHours(12 - sun.equationOfTime);
}

// The sun's depression given by its sine (negative above the horizon), before mid-day when
// morning is set.
double sunSineTimeFor(double sinAngle, bool morning, const SunSeen& sun) noexcept {
    const double noon = noonTimeFor(sun);
    // Hours between mid-day and the sun at the angle; NaN when the cosine is out of reach.
    const double v = arcCosDeg((-sinAngle - sun.sinDeclination * sun.sinLatitude) /
                               (sun.cosDeclination * sun.cosLatitude)) /
                     15;
    return morning ? noon - v : noon + v;
}

double sunAngleTimeFor(double angle, const SunSeen& sun) noexcept {
    return sunSineTimeFor(sinDeg(angle), angle > 90, sun);
}

double asrTimeFor(double step, const SunSeen& sun) noexcept {
    // The sun's height is arccot(k) above the horizon, whose sine is 1 / sqrt(1 + k^2).
    const double declination = arcSinDeg(sun.sinDeclination);
    const double k = step + tanDeg(std::fabs(engine.engineLatitude - declination));
    return sunSineTimeFor(-1 / std::sqrt(1 + k * k), false, sun);
}

} // namespace

double noonTime(double t) noexcept {
    return wrapHours(12 - equationOfTimeAt(engine.dayJulian + t));
}

double sunAngleTime(double angle, double t) noexcept {
    return sunAngleTimeFor(angle, sunSeen(t));
}

double asrTime(double step, double t) noexcept {
    return asrTimeFor(step, sunSeen(t));
}

double hoursBetween(double first, double second) noexcept {
    return wrapHours(second - first);
}

// ---- Methods and the times of a day ---------------------------------------------------------

void setPrayTimeMethod(std::uint16_t index) noexcept {
    if (index < engine.methodTable.size()) engine.methodIndex = index;
}

void setAsrMethod(std::uint16_t index) noexcept {
    if (index < 2) engine.asrMethodIndex = index;
}

void setHighLatitudeRule(std::uint16_t index) noexcept {
    if (index < 3) engine.highLatitudeRule = static_cast<HighLatitudeRule>(index);
}

void setTimeOffsets(const TimeOffsets& minutes) noexcept {
    for (std::size_t i = 0; i < minutes.size(); ++i)
        engine.offsetMinutes[i] = std::clamp(minutes[i], -kMaxOffsetMinutes, kMaxOffsetMinutes);
}

void setSobhAngle(double angle) noexcept {
    engine.methodTable[kManualMethod].fajrAngle = angle;
}

void setMaghribAngle(double angle) noexcept {
    engine.methodTable[kManualMethod].maghribKind = 0;
    engine.methodTable[kManualMethod].maghribValue = angle;
}

void setIshaAngle(double angle) noexcept {
    engine.methodTable[kManualMethod].ishaKind = 0;
    engine.methodTable[kManualMethod].ishaValue = angle;
}

SunDay sunDayOf(std::uint16_t year, std::uint16_t month, std::uint16_t day,
                double latitude) noexcept {
    const double declination = declinationAt(julianDateOf(year, month, day) + 0.5);
    constexpr double kRisingHeight = -0.833;
    if (std::fabs(latitude + declination) - 90 > kRisingHeight) return SunDay::neverSets;
    if (90 - std::fabs(latitude - declination) < kRisingHeight) return SunDay::neverRises;
    return SunDay::ordinary;
}

DayTimes toDayFractions(const DayTimes& hours) noexcept {
    DayTimes fractions;
    for (std::size_t i = 0; i < hours.size(); ++i) fractions[i] = hours[i] / 24;
    return fractions;
}

DayTimes refineTimes(const DayTimes& guesses) noexcept {
    const DayTimes t = toDayFractions(guesses);
    // The sun at each guessed instant, taken once for the times that share a guess.
    const double sinLatitude = sinDeg(engine.engineLatitude);
    const double cosLatitude = cosDeg(engine.engineLatitude);
    // The slow angles once, at the first guess; each other instant turns them on from there.
    const SunAngles first = sunAnglesAt(engine.dayJulian + t[0] - 2451545.0);
    SunSeen sun[7];
    for (std::size_t i = 0; i < t.size(); ++i) {
        std::size_t same = 0;
        while (same < i && t[same] != t[i]) ++same;
        sun[i] = same < i ? sun[same]
                          : sunSeen(sunAt(turned(first, t[i] - t[0])), sinLatitude, cosLatitude);
    }
    const MethodRow& r = engine.methodTable[engine.methodIndex];
    DayTimes times;
    times[kFajr] = sunAngleTimeFor(180 - r.fajrAngle, sun[kFajr]);
    times[kSunrise] = sunAngleTimeFor(179.167, sun[kSunrise]);
    times[kDhuhr] = noonTimeFor(sun[kDhuhr]);
    times[kAsr] = asrTimeFor(engine.asrMethodIndex + 1, sun[kAsr]);
    times[kSunset] = sunAngleTimeFor(0.833, sun[kSunset]);
    // Angles whatever the kinds say: localizeTimes replaces a minute kind.
    times[kMaghrib] = sunAngleTimeFor(r.maghribValue, sun[kMaghrib]);
    times[kIsha] = sunAngleTimeFor(r.ishaValue, sun[kIsha]);
    return times;
}

DayTimes localizeTimes(DayTimes times) noexcept {
    for (double& time : times) time = time + engine.engineTimeZone - engine.engineLongitude / 15;
    const MethodRow& r = engine.methodTable[engine.methodIndex];
    if (r.maghribKind == 1) times[kMaghrib] = times[kSunset] + r.maghribValue / 60;
    if (r.ishaKind == 1) times[kIsha] = times[kMaghrib] + r.ishaValue / 60;
    // The noon prayer is mid-day itself: no minutes are added to it.
    return limitNightTimes(times);
}

namespace {

// The share of the night a time may lie from sunrise or sunset by the high-latitude rule; a
// time of minute kind has no angle and takes half.
double nightShare(bool isAngle, double angle) noexcept {
    switch (engine.highLatitudeRule) {
    case HighLatitudeRule::oneSeventh:
        return 1.0 / 7;
    case HighLatitudeRule::angleBased:
        return isAngle ? angle / 60 : 0.5;
    case HighLatitudeRule::middleOfNight:
        break;
    }
    return 0.5;
}

} // namespace

DayTimes limitNightTimes(DayTimes times) noexcept {
    double& fajr = times[kFajr];
    double& isha = times[kIsha];
    double& maghrib = times[kMaghrib];
    const double sunrise = times[kSunrise];
    const double sunset = times[kSunset];
    // A depression smaller than sunset's puts the raw time a little before sunset (the manual
    // method's maghrib of 0 degrees); the evening prayer cannot come before the sun has set. The
    // raw times share their mid-day, so they compare without wrapping.
    if (maghrib < sunset) maghrib = sunset;
    if (isha < sunset) isha = sunset;
    // NaN in polar day or night: then no comparison holds and the NaN times stay NaN.
    const double night = hoursBetween(sunset, sunrise);
    const MethodRow& r = engine.methodTable[engine.methodIndex];
    const double fajrPortion = night * nightShare(true, r.fajrAngle);
    const double ishaPortion = night * nightShare(r.ishaKind == 0, r.ishaValue);
    const double maghribPortion = night * nightShare(r.maghribKind == 0, r.maghribValue);
    if (std::isnan(fajr) || hoursBetween(fajr, sunrise) > fajrPortion) fajr = sunrise - fajrPortion;
    if (std::isnan(isha) || hoursBetween(sunset, isha) > ishaPortion) isha = sunset + ishaPortion;
    if (std::isnan(maghrib) || hoursBetween(sunset, maghrib) > maghribPortion)
        maghrib = sunset + maghribPortion;
    return times;
}

namespace {

// Seconds since 1970 UTC at 0h UT of a Gregorian day.
double unixSecondsOf(std::uint16_t year, std::uint16_t month, std::uint16_t day) noexcept {
    return (julianDateOf(year, month, day) - 2440587.5) * 86400;
}

// Times in UT to the system clock, each with the offset at its own instant: on the day the
// clocks change, dawn may still be on the old time and noon on the new. The zone is asked at
// the day's first and last time and at mid-day; only a day that changes asks for every time.
DayTimes toSystemClock(DayTimes times, double dayStart) noexcept {
    platform::refreshSystemZone();
    const auto offsetAt = [dayStart](double hours) {
        return platform::systemOffsetHoursAt(static_cast<std::int64_t>(dayStart + hours * 3600));
    };
    double first = times[kDhuhr], last = times[kDhuhr];
    for (double t : times) {
        if (std::isnan(t)) continue;
        first = std::min(first, t);
        last = std::max(last, t);
    }
    const double noonOffset = offsetAt(times[kDhuhr]);
    engine.engineTimeZone = noonOffset;
    if (offsetAt(first) == noonOffset && offsetAt(last) == noonOffset) {
        for (double& t : times) t += noonOffset;
    } else {
        for (double& t : times)
            if (!std::isnan(t)) t += offsetAt(t);
    }
    return times;
}

} // namespace

DayTimes calcPrayHours(std::uint16_t year, std::uint16_t month, std::uint16_t day, double latitude,
                       double longitude, double timeZone) noexcept {
    const bool systemClock = timeZone == 0;
    engine.engineLatitude = latitude;
    engine.engineLongitude = longitude;
    // The system's clock is worked out in UT and moved afterwards.
    engine.engineTimeZone = timeZone;
    engine.dayJulian = julianDateOf(year, month, day) - longitude / 360;
    // A single pass from these guesses: the sun is taken at the guessed hours only.
    constexpr DayTimes kGuesses = {5, 6, 12, 13, 18, 18, 18};
    DayTimes times = localizeTimes(refineTimes(kGuesses));
    if (systemClock) times = toSystemClock(times, unixSecondsOf(year, month, day));
    for (std::size_t i = 0; i < times.size(); ++i) times[i] += engine.offsetMinutes[i] / 60.0;
    return times;
}

namespace {

// Half a minute is added so that the truncations below give the nearest minute. Returns false
// for a time that does not exist (NaN; an infinity wraps to NaN too).
bool nearestMinute(double time, int& hours, int& minutes) noexcept {
    const double a = wrapHours(time + 1.0 / 120); // [0, 24) or NaN
    if (std::isnan(a)) return false;
    // Conversions to int truncate, which for these numbers of zero or more is the floor.
    hours = static_cast<int>(a);                                       // [0, 23]
    minutes = static_cast<int>((a - static_cast<double>(hours)) * 60); // [0, 59]
    return true;
}

// The texts are written into the caller's strings, which keep their buffers from day to day.
void writeClockTime(double time, std::string& out) {
    int hours = 0, minutes = 0;
    out.resize(5);
    if (!nearestMinute(time, hours, minutes)) {
        out.replace(0, 5, "00:00", 5);
        return;
    }
    out[0] = static_cast<char>('0' + hours / 10);
    out[1] = static_cast<char>('0' + hours % 10);
    out[2] = ':';
    out[3] = static_cast<char>('0' + minutes / 10);
    out[4] = static_cast<char>('0' + minutes % 10);
}

void writeDayMinutes(double time, std::string& out) {
    int hours = 0, minutes = 0;
    if (!nearestMinute(time, hours, minutes)) {
        out.assign("00:00", 5);
        return;
    }
    int value = hours * 60 + minutes; // [0, 1439]
    char text[4];
    char* end = text + sizeof text;
    char* p = end;
    do {
        *--p = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    out.assign(p, static_cast<std::size_t>(end - p));
}

} // namespace

void calcPrayTimes(std::uint16_t year, std::uint16_t month, std::uint16_t day, double latitude,
                   double longitude, double timeZone, bool asMinutes, prTimesStr& times) {
    const DayTimes hours = calcPrayHours(year, month, day, latitude, longitude, timeZone);
    for (std::size_t i = 0; i < hours.size(); ++i) {
        std::string& field = times.*kPrTimesFields[i];
        if (asMinutes)
            writeDayMinutes(hours[i], field);
        else
            writeClockTime(hours[i], field);
    }
}

std::string formatClockTime(double time) {
    std::string text;
    writeClockTime(time, text);
    return text;
}

std::string formatDayMinutes(double time) {
    std::string text;
    writeDayMinutes(time, text);
    return text;
}

namespace {

// The Gregorian day after a day, by its Julian date: the month's length needs no table.
void nextDay(std::uint16_t& year, std::uint16_t& month, std::uint16_t& day) noexcept {
    const double tomorrow = julianDateOf(year, month, day) + 1;
    if (julianDateOf(year, month, static_cast<std::uint16_t>(day + 1)) == tomorrow) {
        ++day;
    } else if (month < 12) {
        ++month;
        day = 1;
    } else {
        ++year;
        month = 1;
        day = 1;
    }
}

} // namespace

double midnightBetween(std::uint16_t year, std::uint16_t month, std::uint16_t day,
                       const DayTimes& today, double todayZone, const DayTimes& tomorrow,
                       double tomorrowZone, bool systemClock) noexcept {
    const bool nightEndsAtDawn =
        engine.methodIndex == 0 || engine.methodIndex == kTehranMethod; // Jafari, Tehran
    const double sunset = today[kSunset];
    const double end = tomorrow[nightEndsAtDawn ? kFajr : kSunrise] + 24;
    if (!systemClock || std::isnan(sunset + end)) return (sunset + end) / 2;
    // The system's clock: each end of the night to UT by the clock's offset at its own instant
    // (the offset of the UT guessed from its day's mid-day offset), the middle back to the clock
    // at its instant.
    const double dayStart = unixSecondsOf(year, month, day);
    const auto offsetAt = [dayStart](double utHours) {
        return platform::systemOffsetHoursAt(static_cast<std::int64_t>(dayStart + utHours * 3600));
    };
    const auto toUt = [&](double clock, double zone) { return clock - offsetAt(clock - zone); };
    const double middleUt = (toUt(sunset, todayZone) + toUt(end, tomorrowZone)) / 2;
    return middleUt + offsetAt(middleUt);
}

double calcMidnightHours(std::uint16_t year, std::uint16_t month, std::uint16_t day,
                         double latitude, double longitude, double timeZone) noexcept {
    const DayTimes today = calcPrayHours(year, month, day, latitude, longitude, timeZone);
    const double todayZone = engine.engineTimeZone;
    std::uint16_t y = year, m = month, d = day;
    nextDay(y, m, d);
    const DayTimes tomorrow = calcPrayHours(y, m, d, latitude, longitude, timeZone);
    return midnightBetween(year, month, day, today, todayZone, tomorrow, engine.engineTimeZone,
                           timeZone == 0);
}

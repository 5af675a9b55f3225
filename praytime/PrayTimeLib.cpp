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

SunAt sunAt(double julianDate) noexcept {
    const double d = julianDate - 2451545.0;                // days since J2000.0
    const double g = wrapDegrees(357.529 + 0.98560028 * d); // mean anomaly, [0, 360)
    const double q = wrapDegrees(280.459 + 0.98564736 * d); // mean longitude, [0, 360)
    const double sinG = sinDeg(g), cosG = cosDeg(g);
    // Ecliptic longitude, [0, 360), and the obliquity of the ecliptic, about 23.44.
    const double l = wrapDegrees(q + 1.915 * sinG + 0.020 * (2 * sinG * cosG));
    const double e = 23.439 - 0.00000036 * d;
    const double sinL = sinDeg(l), cosL = cosDeg(l);
    const double sinE = sinDeg(e), cosE = cosDeg(e);
    const double sinDeclination = sinE * sinL; // [-0.398, 0.398]
    // Hours, [0, 24).
    const double rightAscension = wrapHours(arcTan2Deg(cosE * sinL, cosL) / 15);
    // (-24, 24): a whole day off near the March equinox, while q has not yet wrapped past 360
    // and the right ascension has wrapped past 24.
    return {sinDeclination, std::sqrt(1 - sinDeclination * sinDeclination),
            q / 15 - rightAscension};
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

SunSeen sunSeen(double t, double sinLatitude, double cosLatitude) noexcept {
    const SunAt sun = sunAt(engine.dayJulian + t);
    return {sun.sinDeclination, sun.cosDeclination, sun.equationOfTime, sinLatitude, cosLatitude};
}

SunSeen sunSeen(double t) noexcept {
    return sunSeen(t, sinDeg(engine.engineLatitude), cosDeg(engine.engineLatitude));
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
    SunSeen sun[7];
    for (std::size_t i = 0; i < t.size(); ++i) {
        std::size_t same = 0;
        while (same < i && t[same] != t[i]) ++same;
        sun[i] = same < i ? sun[same] : sunSeen(t[i], sinLatitude, cosLatitude);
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

void calcPrayTimes(std::uint16_t year, std::uint16_t month, std::uint16_t day, double latitude,
                   double longitude, double timeZone, bool asMinutes, prTimesStr& times) {
    const DayTimes hours = calcPrayHours(year, month, day, latitude, longitude, timeZone);
    for (std::size_t i = 0; i < hours.size(); ++i)
        times.*kPrTimesFields[i] =
            asMinutes ? formatDayMinutes(hours[i]) : formatClockTime(hours[i]);
}

namespace {

// Half a minute is added so that the truncations below give the nearest minute. Returns false
// for a time that does not exist (NaN; an infinity wraps to NaN too).
bool nearestMinute(double time, int& hours, int& minutes) noexcept {
    const double a = wrapHours(time + 1.0 / 120); // [0, 24) or NaN
    if (std::isnan(a)) return false;
    const double whole = std::floor(a);
    hours = static_cast<int>(whole);                          // [0, 23]
    minutes = static_cast<int>(std::floor((a - whole) * 60)); // [0, 59]
    return true;
}

} // namespace

std::string formatClockTime(double time) {
    int hours = 0, minutes = 0;
    if (!nearestMinute(time, hours, minutes)) return "00:00";
    const char text[5] = {static_cast<char>('0' + hours / 10), static_cast<char>('0' + hours % 10),
                          ':', static_cast<char>('0' + minutes / 10),
                          static_cast<char>('0' + minutes % 10)};
    return std::string(text, sizeof text);
}

std::string formatDayMinutes(double time) {
    int hours = 0, minutes = 0;
    if (!nearestMinute(time, hours, minutes)) return "00:00";
    return std::to_string(hours * 60 + minutes); // [0, 1439]
}

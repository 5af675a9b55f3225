#include "PrayTimeLib.h"

#include "TimeZone.h"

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

SunPosition solarCoordinates(double julianDate) noexcept {
    const double d = julianDate - 2451545.0;                // days since J2000.0
    const double g = wrapDegrees(357.529 + 0.98560028 * d); // mean anomaly, [0, 360)
    const double q = wrapDegrees(280.459 + 0.98564736 * d); // mean longitude, [0, 360)
    // Ecliptic longitude, [0, 360), and the obliquity of the ecliptic, about 23.44.
    const double l = wrapDegrees(q + 1.915 * sinDeg(g) + 0.020 * sinDeg(2 * g));
    const double e = 23.439 - 0.00000036 * d;
    const double declination = arcSinDeg(sinDeg(e) * sinDeg(l)); // [-23.44, 23.44]
    // Hours, [0, 24).
    const double rightAscension = wrapHours(arcTan2Deg(cosDeg(e) * sinDeg(l), cosDeg(l)) / 15);
    // (-24, 24): a whole day off near the March equinox, while q has not yet wrapped past 360
    // and the right ascension has wrapped past 24.
    return {declination, q / 15 - rightAscension};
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
    double declination;
    double equationOfTime;
    double sinDeclination, cosDeclination;
    double sinLatitude, cosLatitude;
};

SunSeen sunSeen(double t, double sinLatitude, double cosLatitude) noexcept {
    const SunPosition sun = solarCoordinates(engine.dayJulian + t);
    return {sun.declination,         sun.equationOfTime, sinDeg(sun.declination),
            cosDeg(sun.declination), sinLatitude,        cosLatitude};
}

SunSeen sunSeen(double t) noexcept {
    return sunSeen(t, sinDeg(engine.engineLatitude), cosDeg(engine.engineLatitude));
}

double noonTimeFor(const SunSeen& sun) noexcept {
    return wrapHours(12 - sun.equationOfTime);
}

double sunAngleTimeFor(double angle, const SunSeen& sun) noexcept {
    const double noon = noonTimeFor(sun);
    // Hours between mid-day and the sun at the angle; NaN when the cosine is out of reach.
    const double v = arcCosDeg((-sinDeg(angle) - sun.sinDeclination * sun.sinLatitude) /
                               (sun.cosDeclination * sun.cosLatitude)) /
                     15;
    return angle > 90 ? noon - v : noon + v;
}

double asrTimeFor(double step, const SunSeen& sun) noexcept {
    const double angle =
        -arcCotDeg(step + tanDeg(std::fabs(engine.engineLatitude - sun.declination)));
    return sunAngleTimeFor(angle, sun);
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

void setSobhAngle(double angle) noexcept {
    engine.methodTable[6].fajrAngle = angle;
}

void setMaghribAngle(double angle) noexcept {
    engine.methodTable[6].maghribKind = 0;
    engine.methodTable[6].maghribValue = angle;
}

void setIshaAngle(double angle) noexcept {
    engine.methodTable[6].ishaKind = 0;
    engine.methodTable[6].ishaValue = angle;
}

double effectiveTimeZone(double timeZone) noexcept {
    return timeZone == 0 ? platform::systemStandardOffsetHours() : timeZone;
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

DayTimes limitNightTimes(DayTimes times) noexcept {
    // NaN in polar day or night: then no comparison holds and the NaN times stay NaN.
    const double nightTime = hoursBetween(times[kSunset], times[kSunrise]);
    const double half = nightTime / 2;
    double& fajr = times[kFajr];
    double& isha = times[kIsha];
    double& maghrib = times[kMaghrib];
    if (std::isnan(fajr) || hoursBetween(fajr, times[kSunrise]) > half)
        fajr = times[kSunrise] - half;
    // hoursBetween wraps: an evening time before sunset counts as almost a day after it.
    if (std::isnan(isha) || hoursBetween(times[kSunset], isha) > half) isha = times[kSunset] + half;
    if (std::isnan(maghrib) || hoursBetween(times[kSunset], maghrib) > half)
        maghrib = times[kSunset] + half;
    return times;
}

DayTimes calcPrayHours(std::uint16_t year, std::uint16_t month, std::uint16_t day, double latitude,
                       double longitude, double timeZone) noexcept {
    engine.engineLatitude = latitude;
    engine.engineLongitude = longitude;
    engine.engineTimeZone = effectiveTimeZone(timeZone);
    engine.dayJulian = julianDateOf(year, month, day) - longitude / 360;
    // A single pass from these guesses: the sun is taken at the guessed hours only.
    constexpr DayTimes kGuesses = {5, 6, 12, 13, 18, 18, 18};
    return localizeTimes(refineTimes(kGuesses));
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

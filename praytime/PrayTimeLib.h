// SPDX-License-Identifier: GPL-3.0-or-later
// The prayer times engine: where the sun stands on a day, the calculation methods, and the seven
// times of the day (dawn prayer, sunrise, noon prayer, afternoon prayer, sunset, evening prayer,
// night prayer) for a place and a time zone.
//
//     setPrayTimeMethod(0);
//     prTimesStr times;
//     calcPrayTimes(2009, 3, 6, 35.7, 51.4, 3.5, false, times);   // times.fajr == "05:13"
//     calcPrayTimes(2009, 3, 6, 35.7, 51.4, 3.5, true, times);    // times.fajr == "313"
//
// The sun's position is the U.S. Naval Observatory's approximate solar coordinates (mean anomaly,
// mean longitude, ecliptic longitude, obliquity); Julian dates are Meeus's, proleptic Gregorian.
// Angles are degrees, north and east positive; times of day are hours. The solar routines give
// local mean time at the observer's meridian; localizeTimes moves it to the time zone.
//
// A time the sun cannot give on a day (it never reaches the angle asked for) is NaN and travels
// as NaN; limitNightTimes replaces dawn and the evening times while sunrise and sunset exist,
// and the formatting writes what is left as "00:00".
//
// The engine has one module-level state (PrayTimeEngine below): the method table, the selected
// method, asr rule and high-latitude rule, the minutes each time is moved by, and the place and
// day of the last computation, which the solar routines read. Only the setters change the method
// state; every calcPrayTimes call writes the place and the day. It is not re-entrant: call it from
// one thread. No routine reports an error.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The seven times of one day as ASCII texts: HH:MM or the minute of the day, as the caller of
// calcPrayTimes asked, and "00:00" for a time that does not exist that day.
struct prTimesStr {
    std::string fajr;    // dawn prayer
    std::string sunrise; // sunrise
    std::string dohr;    // noon prayer
    std::string asr;     // afternoon prayer
    std::string sunset;  // sunset
    std::string maghrib; // evening prayer
    std::string isha;    // night prayer
    friend bool operator==(const prTimesStr&, const prTimesStr&) = default;
};

// The fields of prTimesStr in record order, for code that walks the seven times.
inline constexpr std::string prTimesStr::*kPrTimesFields[7] = {
    &prTimesStr::fajr,   &prTimesStr::sunrise, &prTimesStr::dohr, &prTimesStr::asr,
    &prTimesStr::sunset, &prTimesStr::maghrib, &prTimesStr::isha,
};

// The seven times of a day as hours, in the order of prTimesStr.
using DayTimes = std::array<double, 7>;
inline constexpr std::size_t kFajr = 0, kSunrise = 1, kDhuhr = 2, kAsr = 3, kSunset = 4,
                             kMaghrib = 5, kIsha = 6;

// One calculation method. A kind is 0 when its value is the sun's depression in degrees, 1 when
// it is minutes (maghrib: after sunset; isha: after maghrib).
struct MethodRow {
    double fajrAngle;    // depression at dawn, degrees
    double maghribKind;  // 0 or 1
    double maghribValue; // degrees or minutes
    double ishaKind;     // 0 or 1
    double ishaValue;    // degrees or minutes
    friend constexpr bool operator==(const MethodRow&, const MethodRow&) = default;
};

// The methods in the order the options dialog lists them. Rows 0 to 5 and 7 are published
// conventions and never change; row 6 is the user's own, written only by the angle setters. The
// rows after 6 came later: a settings file names a method by its row, so rows are only added.
inline constexpr std::uint16_t kManualMethod = 6;
inline constexpr std::uint16_t kTehranMethod = 7;
// clang-format off
inline constexpr std::array<MethodRow, 8> kMethodTableStart = {{
    {16,   0, 4, 0, 14  }, // 0 Jafari (Shia)
    {18,   1, 0, 0, 18  }, // 1 University of Islamic Sciences, Karachi
    {15,   1, 0, 0, 15  }, // 2 Islamic Society of North America
    {18,   1, 0, 0, 17  }, // 3 Muslim World League
    {19,   1, 0, 1, 90  }, // 4 Umm al-Qura
    {19.5, 1, 0, 0, 17.5}, // 5 Egyptian General Authority of Survey
    {18,   1, 0, 0, 17  }, // 6 manual
    {17.7, 0, 4.5, 0, 14 }, // 7 Institute of Geophysics, University of Tehran
}};
// The methods' Persian names, as the options list them and the day details and printed
// timetables name the method in force.
inline constexpr std::array<std::string_view, 8> kMethodNames = {
    "جعفری (شیعه)",
    "دانشگاه علوم اسلامی کراچی",
    "جامعهٔ اسلامی آمریکای شمالی (ISNA)",
    "مجمع جهان اسلام (MWL)",
    "ام‌القری",
    "سازمان عمومی مساحی مصر",
    "تنظیمات دستی",
    "مؤسسه ژئوفیزیک دانشگاه تهران",
};
// clang-format on

// Where dawn or the evening times do not exist, or lie further from sunrise and sunset than the
// night allows, they are put this far into the night: half of it, a seventh, or the method's
// angle / 60 of it (a time counted in minutes, which has no angle, takes half).
enum class HighLatitudeRule : std::uint16_t { middleOfNight = 0, oneSeventh = 1, angleBased = 2 };

// Whether the sun rises and sets on a day.
enum class SunDay { ordinary, neverSets, neverRises };

// Minutes each of the seven times is moved by, in the order of prTimesStr.
using TimeOffsets = std::array<int, 7>;
inline constexpr int kMaxOffsetMinutes = 30;

// The engine's module-level state. There is one instance, read through prayTimeEngine().
struct PrayTimeEngine {
    std::array<MethodRow, 8> methodTable = kMethodTableStart;
    std::uint16_t methodIndex = 0;    // [0, 7], the selected row
    std::uint16_t asrMethodIndex = 0; // 0: shadow factor 1 (Shafii), 1: factor 2 (Hanafi)
    HighLatitudeRule highLatitudeRule = HighLatitudeRule::middleOfNight;
    TimeOffsets offsetMinutes{}; // each [-30, 30]
    double engineLatitude = 0;   // degrees, north positive
    double engineLongitude = 0;  // degrees, east positive
    double engineTimeZone = 0;   // hours east of UTC: the zone given, or with 0 the
                                 // system clock's offset at mid-day of the day
    // The Julian date of the day at 0h UT minus longitude / 360, so that dayJulian + t is the
    // instant at local mean time t * 24 hours.
    double dayJulian = 0;
};

const PrayTimeEngine& prayTimeEngine() noexcept;

// Puts the engine back into its start state: the table above, method 0, asr rule 0, the middle
// of the night, no offsets, place and day zero. For start-up and for tests that must not depend on
// the cases run before them.
void resetPrayTimeEngine() noexcept;

// ---- The sun ----------------------------------------------------------------------------

// Reductions into [0, 360) and [0, 24). NaN stays NaN.
double wrapDegrees(double angle) noexcept;
double wrapHours(double time) noexcept;

double sinDeg(double angle) noexcept;
double cosDeg(double angle) noexcept;
double tanDeg(double angle) noexcept;
double arcSinDeg(double value) noexcept;
double arcCosDeg(double value) noexcept; // NaN outside [-1, 1]
double arcTan2Deg(double y, double x) noexcept;
double arcCotDeg(double value) noexcept; // 90 for 0

// Julian date of a Gregorian date (month 1..12) at 0h UT.
constexpr double julianDateOf(std::uint16_t year, std::uint16_t month, std::uint16_t day) noexcept {
    // January and February count as months 13 and 14 of the year before.
    int y = year;  // [-1, 65535]
    int m = month; // [3, 14] for a month 1..12
    if (m == 1 || m == 2) {
        y -= 1;
        m += 12;
    }
    const auto floorDiv = [](int a, int b) { return a / b - (a % b < 0 ? 1 : 0); };
    const int a = floorDiv(y, 100);       // centuries, [-1, 655]
    const int b = 2 - a + floorDiv(a, 4); // Gregorian correction, [-490, 2]
    const auto yearDays = static_cast<std::int64_t>(365.25 * (y + 4716)); // > 0: truncation
    const auto monthDays = static_cast<std::int64_t>(30.6001 * (m + 1));  // is the floor
    const std::int64_t whole = yearDays + monthDays + day + b;
    return static_cast<double>(whole) - 1524.5;
}
static_assert(julianDateOf(2000, 1, 1) + 0.5 == 2451545.0);
static_assert(julianDateOf(2009, 3, 1) - julianDateOf(2009, 2, 1) == 28);

struct SunPosition {
    double declination;    // degrees
    double equationOfTime; // hours; near the March equinox it may come out 24 hours away from
                           // the small true value, which every use absorbs by wrapHours
};
SunPosition solarCoordinates(double julianDate) noexcept;
double declinationAt(double julianDate) noexcept;
double equationOfTimeAt(double julianDate) noexcept;

// The routines below evaluate the sun at the instant dayJulian + t of the last calcPrayTimes,
// for t a fraction of the day, at its latitude, and give local mean time in hours, not wrapped.

// Mid-day.
double noonTime(double t) noexcept;
// When the sun stands at angle: above 90, 180 minus the depression before mid-day (179.167 for
// sunrise); otherwise the depression after mid-day (0.833 for sunset); negative above the
// horizon. NaN when the sun does not reach it that day.
double sunAngleTime(double angle, double t) noexcept;
// The afternoon shadow: step 1 when a shadow equals its object's length plus its noon shadow,
// step 2 when it is twice the length plus the noon shadow.
double asrTime(double step, double t) noexcept;
// Hours from first to second, in [0, 24): hoursBetween(23, 1) == 2.
double hoursBetween(double first, double second) noexcept;

// ---- Methods and the times of a day ---------------------------------------------------------

// An index of 8 or more is ignored: the previous method stays.
void setPrayTimeMethod(std::uint16_t index) noexcept;
// An index of 2 or more is ignored.
void setAsrMethod(std::uint16_t index) noexcept;
// An index of 3 or more is ignored.
void setHighLatitudeRule(std::uint16_t index) noexcept;
// Each offset is kept within [-30, 30] minutes.
void setTimeOffsets(const TimeOffsets& minutes) noexcept;
// The angle setters write row 6 only, whatever method is selected, and make its maghrib and isha
// angles (kind 0). They take effect at the next calcPrayTimes.
void setSobhAngle(double angle) noexcept;
void setMaghribAngle(double angle) noexcept;
void setIshaAngle(double angle) noexcept;

// The seven times of a Gregorian day (month 1..12) in hours of the time zone, not wrapped
// (isha may lie past 24), NaN for a time that does not exist that day, each moved by its offset.
// timeZone is hours east of UTC, taken as given (standard time); exactly 0 means the system
// zone's clock, each time with the offset in force at its instant, summer time included.
// Writes the engine's place and day.
DayTimes calcPrayHours(std::uint16_t year, std::uint16_t month, std::uint16_t day, double latitude,
                       double longitude, double timeZone) noexcept;

// Islamic midnight of the night that follows a Gregorian day, as Iran's official timetables
// print it: halfway between the day's sunset and the next day's dawn prayer for the Jafari and
// Tehran methods, which end the night prayer's time there, and halfway between sunset and the
// next sunrise for the others. Hours of the day's clock, as calcPrayHours gives them: past 24
// when midnight falls after 0:00. With timeZone 0 (the system's clock) the half is taken of the
// real interval and read on the clock at its instant, so a change of the clocks during the night
// moves it by half an hour, not a whole one. NaN when the sun does not rise or set. Writes the
// engine's place and day (the next day's).
double calcMidnightHours(std::uint16_t year, std::uint16_t month, std::uint16_t day,
                         double latitude, double longitude, double timeZone) noexcept;
// The same from a day's times and the next day's as calcPrayHours gave them, each with the
// clock's offset it left in the engine (engineTimeZone), for callers that compute every day of
// a run once; systemClock for a time zone of 0.
double midnightBetween(std::uint16_t year, std::uint16_t month, std::uint16_t day,
                       const DayTimes& today, double todayZone, const DayTimes& tomorrow,
                       double tomorrowZone, bool systemClock) noexcept;

// calcPrayHours written into times: HH:MM when asMinutes is false, the minute of the day
// (0..1439) when it is true; "00:00" for a time that does not exist.
void calcPrayTimes(std::uint16_t year, std::uint16_t month, std::uint16_t day, double latitude,
                   double longitude, double timeZone, bool asMinutes, prTimesStr& times);

// The steps of calcPrayHours, in the order it runs them.

// Whether the sun rises and sets at a latitude on a Gregorian day, for saying why sunrise and
// sunset are missing: the sun's height at mid-day and at midnight against sunrise's 0.833
// degrees below the horizon.
SunDay sunDayOf(std::uint16_t year, std::uint16_t month, std::uint16_t day,
                double latitude) noexcept;
// Hours to fractions of the day.
DayTimes toDayFractions(const DayTimes& hours) noexcept;
// One pass of the solar routines at the guessed hours, with the selected method and asr rule.
DayTimes refineTimes(const DayTimes& guesses) noexcept;
// To the engine's time zone; maghrib and isha of minute kinds; then limitNightTimes.
DayTimes localizeTimes(DayTimes times) noexcept;
// A maghrib or isha before sunset is sunset itself. Then, by the high-latitude rule, dawn no
// further before sunrise, and maghrib and isha no further after sunset, than the rule's share of
// the night; a NaN dawn, maghrib or isha is moved there too.
DayTimes limitNightTimes(DayTimes times) noexcept;

// "HH:MM" to the nearest minute, wrapped into the day: 5.1 gives "05:06", -0.5 "23:30".
std::string formatClockTime(double time);
// The nearest minute of the day, wrapped, in decimal: 5.1 gives "306".
std::string formatDayMinutes(double time);

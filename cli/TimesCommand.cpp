// times: the prayer times of one day, or a timetable of consecutive days.
#include "CliSupport.h"
#include "Commands.h"
#include "JalaliLib.h"
#include "PrayTimeLib.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace cli {

namespace {

// What the engine is given where the command line says nothing.
struct PrayerSettings {
    double latitude;  // degrees, north positive
    double longitude; // degrees, east positive
    double timeZone;  // hours east of UTC; 0: the system's zone, standard time
    long method;      // row of the method table, 0..6
    long asrMethod;   // 0 Shafii, 1 Hanafi
    // The manual method's angles (method 6), degrees.
    double sobhAngle;
    double maghribAngle;
    double ishaAngle;
};

// The one place that says where the defaults come from: until the settings file is read here,
// they are the settings' own defaults (what the program uses with no settings file). The usage
// text in main.cpp quotes them.
PrayerSettings defaultPrayerSettings() {
    return {35.7, 51.4, 0, 0, 0, 18, 0, 17};
}

// The field names of prTimesStr (the JSON keys) and the titles of the day details dialog.
constexpr std::string_view kFieldNames[7] = {"fajr",   "sunrise", "dohr", "asr",
                                             "sunset", "maghrib", "isha"};
constexpr std::string_view kTitles[7] = {"فجر",        "طلوع آفتاب", "ظهر", "عصر",
                                         "غروب آفتاب", "مغرب",       "عشا"};

// A minute of the day goes into JSON as a number; a time that does not exist that day ("00:00"
// in the record, not a number) as null.
std::string jsonMinutes(const std::string& field) {
    return field.find(':') == std::string::npos ? field : "null";
}

std::string jsonDay(dateRec g, const prTimesStr& times, bool asMinutes) {
    std::string out = "{\"date\":" + jsonString(isoDate(g));
    for (std::size_t i = 0; i < 7; ++i) {
        const std::string& field = times.*kPrTimesFields[i];
        out += ",\"";
        out += kFieldNames[i];
        out += "\":";
        out += asMinutes ? jsonMinutes(field) : jsonString(field);
    }
    return out + "}";
}

std::string timetableRow(dateRec g, const prTimesStr& times) {
    const dateRec j = gregorianToJalali(g.year, g.month, g.day);
    std::string out = isoDate(j) + ' ' + isoDate(g);
    for (const auto field : kPrTimesFields) {
        out += ' ';
        out += times.*field;
    }
    return out + '\n';
}

} // namespace

int cmdTimes(const std::vector<std::string>& argv) {
    const Args args = parseArgs(argv,
                                {"--date", "--lat", "--lon", "--tz", "--method", "--asr",
                                 "--fajr-angle", "--maghrib-angle", "--isha-angle", "--days"},
                                {"--minutes", "--json"}, 0);
    PrayerSettings s = defaultPrayerSettings();
    if (auto v = args.value("--lat")) s.latitude = parseReal(*v, -90, 90, "--lat");
    if (auto v = args.value("--lon")) s.longitude = parseReal(*v, -180, 180, "--lon");
    if (auto v = args.value("--tz")) s.timeZone = parseReal(*v, -14, 14, "--tz");
    if (auto v = args.value("--method")) s.method = parseInteger(*v, 0, 6, "--method");
    if (auto v = args.value("--asr")) s.asrMethod = parseInteger(*v, 0, 1, "--asr");
    // Depressions of the sun below the horizon: beyond 90 degrees it would be on the other side.
    if (auto v = args.value("--fajr-angle")) s.sobhAngle = parseReal(*v, 0, 90, "--fajr-angle");
    if (auto v = args.value("--maghrib-angle"))
        s.maghribAngle = parseReal(*v, 0, 90, "--maghrib-angle");
    if (auto v = args.value("--isha-angle")) s.ishaAngle = parseReal(*v, 0, 90, "--isha-angle");
    // 0: one day, without dates; else a timetable of that many days.
    const long days =
        args.value("--days") ? parseInteger(*args.value("--days"), 1, 3660, "--days") : 0;
    dateRec date = args.value("--date")
                       ? parseDate(*args.value("--date"), Calendar::Gregorian, "--date")
                       : todayGregorian();
    const bool asMinutes = args.has("--minutes");
    const bool json = args.has("--json");

    // In the order the settings loader passes them to the engine.
    setPrayTimeMethod(static_cast<std::uint16_t>(s.method));
    setAsrMethod(static_cast<std::uint16_t>(s.asrMethod));
    setSobhAngle(s.sobhAngle);
    setMaghribAngle(s.maghribAngle);
    setIshaAngle(s.ishaAngle);

    std::string out;
    prTimesStr times;
    if (days == 0) {
        calcPrayTimes(date.year, date.month, date.day, s.latitude, s.longitude, s.timeZone,
                      asMinutes, times);
        if (json) {
            out = jsonDay(date, times, asMinutes) + '\n';
        } else {
            for (std::size_t i = 0; i < 7; ++i) {
                out += kTitles[i];
                out += ' ';
                out += times.*kPrTimesFields[i];
                out += '\n';
            }
        }
    } else {
        out.reserve(static_cast<std::size_t>(days) * 180);
        if (json) out += '[';
        for (long n = 0; n < days; ++n, date = nextGregorianDay(date)) {
            calcPrayTimes(date.year, date.month, date.day, s.latitude, s.longitude, s.timeZone,
                          asMinutes, times);
            if (json) {
                if (n > 0) out += ',';
                out += jsonDay(date, times, asMinutes);
            } else {
                out += timetableRow(date, times);
            }
        }
        if (json) out += "]\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace cli

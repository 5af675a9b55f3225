// times: the prayer times of one day, or a timetable of consecutive days.
#include "CliSupport.h"
#include "Commands.h"
#include "JalaliLib.h"
#include "PrayTimeLib.h"
#include "Settings.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace cli {

namespace {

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
    const Args args =
        parseArgs(argv,
                  {"--date", "--lat", "--lon", "--tz", "--method", "--asr", "--fajr-angle",
                   "--maghrib-angle", "--isha-angle", "--days", "--settings"},
                  {"--minutes", "--json"}, 0);
    // The settings file gives what the command line leaves open.
    Settings s = loadCliSettings(args);
    if (auto v = args.value("--lat")) s.latitude = parseReal(*v, -90, 90, "--lat");
    if (auto v = args.value("--lon")) s.longitude = parseReal(*v, -180, 180, "--lon");
    if (auto v = args.value("--tz")) s.timeZone = parseReal(*v, -14, 14, "--tz");
    if (auto v = args.value("--method"))
        s.prayMethod = std::uint16_t(parseInteger(*v, 0, 6, "--method"));
    if (auto v = args.value("--asr")) s.asrMethod = std::int16_t(parseInteger(*v, 0, 1, "--asr"));
    // Depressions of the sun below the horizon: beyond 90 degrees it would be on the other side.
    if (auto v = args.value("--fajr-angle"))
        s.customSobhAngle = parseReal(*v, 0, 90, "--fajr-angle");
    if (auto v = args.value("--maghrib-angle"))
        s.customMaghribAngle = parseReal(*v, 0, 90, "--maghrib-angle");
    if (auto v = args.value("--isha-angle"))
        s.customIshaAngle = parseReal(*v, 0, 90, "--isha-angle");
    // 0: one day, without dates; else a timetable of that many days.
    const long days =
        args.value("--days") ? parseInteger(*args.value("--days"), 1, 3660, "--days") : 0;
    dateRec date = args.value("--date")
                       ? parseDate(*args.value("--date"), Calendar::Gregorian, "--date")
                       : todayGregorian();
    const bool asMinutes = args.has("--minutes");
    const bool json = args.has("--json");

    applyPrayerSettings(s);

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

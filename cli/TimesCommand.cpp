// SPDX-License-Identifier: GPL-3.0-or-later
// times: the prayer times of one day, or a timetable of consecutive days.
#include "CliSupport.h"
#include "Commands.h"
#include "JalaliLib.h"
#include "PrayTimeLib.h"
#include "Settings.h"

#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>

namespace cli {

namespace {

// The field names of prTimesStr (the JSON keys) and the titles of the day details dialog.
constexpr std::string_view kFieldNames[7] = {"fajr",   "sunrise", "dohr", "asr",
                                             "sunset", "maghrib", "isha"};
constexpr std::string_view kTitles[7] = {"فجر",        "طلوع آفتاب", "ظهر", "عصر",
                                         "غروب آفتاب", "مغرب",       "عشا"};
constexpr std::string_view kMidnightTitle = "نیمه‌شب شرعی";

// A day's times as the engine gives them, with the offset of the clock they are on.
struct ClockDay {
    dateRec date;
    DayTimes hours;
    double zone;
};

ClockDay clockDay(dateRec g, const Settings& s) {
    const DayTimes hours =
        calcPrayHours(g.year, g.month, g.day, s.latitude, s.longitude, s.timeZone);
    return {g, hours, prayTimeEngine().engineTimeZone};
}

// A time as the record writes it: HH:MM or the minute of the day, wrapped past 0:00, "00:00"
// where the sun does not give it.
std::string timeText(double hours, bool asMinutes) {
    return asMinutes ? formatDayMinutes(hours) : formatClockTime(hours);
}

// The day's seven times and the midnight after it, which takes the next day's dawn.
struct WrittenDay {
    prTimesStr times;
    std::string midnight;
    double zone;
};

WrittenDay writtenDay(const ClockDay& day, const ClockDay& next, double timeZone, bool asMinutes) {
    WrittenDay w{{}, {}, day.zone};
    for (std::size_t i = 0; i < 7; ++i)
        w.times.*kPrTimesFields[i] = timeText(day.hours[i], asMinutes);
    w.midnight = timeText(midnightBetween(day.date.year, day.date.month, day.date.day, day.hours,
                                          day.zone, next.hours, next.zone, timeZone == 0),
                          asMinutes);
    return w;
}

// A minute of the day goes into JSON as a number; a time that does not exist that day ("00:00"
// in the record, not a number) as null.
std::string jsonMinutes(const std::string& field) {
    return field.find(':') == std::string::npos ? field : "null";
}

// The high-latitude rules by their names on the command line, in the order of HighLatitudeRule.
constexpr std::string_view kHighLatitudeNames[3] = {"middle", "seventh", "angle"};

std::uint16_t parseHighLatitudeRule(std::string_view text) {
    for (std::uint16_t i = 0; i < 3; ++i)
        if (text == kHighLatitudeNames[i]) return i;
    throw UsageError("--high-lat: '" + std::string(text) + "' is not middle, seventh or angle");
}

// "fajr=2,isha=-3": minutes by the times' JSON names; the times not named keep theirs.
TimeOffsets parseOffsets(std::string_view text, TimeOffsets offsets) {
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        const std::size_t equals = item.find('=');
        const std::string_view name = item.substr(0, equals);
        std::size_t i = 0;
        while (i < 7 && kFieldNames[i] != name) ++i;
        if (equals == std::string_view::npos || i == 7)
            throw UsageError("--offset: '" + std::string(item) +
                             "' is not TIME=MINUTES with TIME one of fajr, sunrise, dohr, asr, "
                             "sunset, maghrib, isha");
        offsets[i] = static_cast<int>(parseInteger(item.substr(equals + 1), -kMaxOffsetMinutes,
                                                   kMaxOffsetMinutes, "--offset"));
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    return offsets;
}

std::string jsonDay(dateRec g, const WrittenDay& day, bool asMinutes) {
    const prTimesStr& times = day.times;
    const std::string& midnight = day.midnight;
    const PrayTimeEngine& engine = prayTimeEngine();
    std::string out = "{\"date\":" + jsonString(isoDate(g));
    for (std::size_t i = 0; i < 7; ++i) {
        const std::string& field = times.*kPrTimesFields[i];
        out += ",\"";
        out += kFieldNames[i];
        out += "\":";
        out += asMinutes ? jsonMinutes(field) : jsonString(field);
    }
    out += ",\"midnight\":";
    out += asMinutes ? jsonMinutes(midnight) : jsonString(midnight);
    out += ",\"method\":" + std::to_string(engine.methodIndex);
    out += ",\"highLatitudeRule\":" +
           jsonString(kHighLatitudeNames[static_cast<std::size_t>(engine.highLatitudeRule)]);
    // The offset from UTC the day's times are in: the zone given, or the system clock's that
    // day (at mid-day, on a day the clock changes).
    out += ",\"zone\":" + jsonHours(day.zone);
    return out + "}";
}

std::string timetableRow(dateRec g, const WrittenDay& day) {
    const prTimesStr& times = day.times;
    const dateRec j = gregorianToJalali(g.year, g.month, g.day);
    std::string out = isoDate(j) + ' ' + isoDate(g);
    for (const auto field : kPrTimesFields) {
        out += ' ';
        out += times.*field;
    }
    return out + ' ' + day.midnight + '\n';
}

} // namespace

int cmdTimes(const Args& args) {
    // The settings file gives what the command line leaves open.
    Settings s = loadCliTimeSettings(args);
    if (auto v = args.value("--high-lat")) s.highLatitudeRule = parseHighLatitudeRule(*v);
    if (auto v = args.value("--offset")) s.timeOffsets = parseOffsets(*v, s.timeOffsets);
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

    // Each day once: its times, and its dawn for the night before.
    std::string out;
    ClockDay day = clockDay(date, s);
    if (days == 0) {
        const WrittenDay w =
            writtenDay(day, clockDay(nextGregorianDay(date), s), s.timeZone, asMinutes);
        if (json) {
            out = jsonDay(date, w, asMinutes) + '\n';
        } else {
            for (std::size_t i = 0; i < 7; ++i) {
                out += kTitles[i];
                out += ' ';
                out += w.times.*kPrTimesFields[i];
                out += '\n';
            }
            out += kMidnightTitle;
            out += ' ' + w.midnight + '\n';
        }
    } else {
        out.reserve(static_cast<std::size_t>(days) * 180);
        if (json) out += '[';
        for (long n = 0; n < days; ++n) {
            const ClockDay next = clockDay(nextGregorianDay(day.date), s);
            const WrittenDay w = writtenDay(day, next, s.timeZone, asMinutes);
            if (json) {
                if (n > 0) out += ',';
                out += jsonDay(day.date, w, asMinutes);
            } else {
                out += timetableRow(day.date, w);
            }
            day = next;
        }
        if (json) out += "]\n";
    }
    std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
    return std::cout.flush() ? 0 : 1;
}

} // namespace cli

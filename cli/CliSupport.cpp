// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliSupport.h"

#include "PlaceMethod.h"
#include "ProgramPaths.h"

#include "RegionalSettings.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace cli {

std::optional<std::string> Args::value(const std::string& flag) const {
    const auto it = values.find(flag);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

Args parseArgs(const std::vector<std::string>& argv, std::span<const Option> options,
               std::size_t maxPositional) {
    Args args;
    for (std::size_t i = 0; i < argv.size(); ++i) {
        const std::string& a = argv[i];
        if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
            const Option* option = nullptr;
            for (const Option& o : options)
                if (o.flag == a) option = &o;
            if (!option) throw UsageError("unknown option " + a);
            if (option->value.empty()) {
                args.switches.insert(a);
            } else if (option->value.starts_with('[') &&
                       (i + 1 >= argv.size() || argv[i + 1].starts_with("--"))) {
                // A value in brackets may be left out: the flag then stands with an empty one.
                args.values[a] = "";
            } else {
                if (i + 1 >= argv.size()) throw UsageError(a + " needs a value");
                args.values[a] = argv[++i];
            }
        } else {
            if (args.positional.size() == maxPositional)
                throw UsageError("unexpected argument '" + a + "'");
            args.positional.push_back(a);
        }
    }
    return args;
}

Settings loadCliSettings(const Args& args) {
    const std::optional<std::string> named = args.value("--settings");
    std::error_code ec;
    if (named && !std::filesystem::exists(platform::pathFromUtf8(*named), ec))
        throw UsageError("--settings: no settings file '" + *named + "'");
    const std::filesystem::path file = named ? platform::pathFromUtf8(*named) : settingsFilePath();
    std::vector<std::string> refused;
    const Settings settings = readSettings(file, platform::decimalSeparator(), &refused);
    for (const std::string& line : refused) std::cerr << "daylune-cli: " << line << '\n';
    return settings;
}

void takePlaceOptions(const Args& args, Settings& s) {
    if (auto v = args.value("--lat")) s.latitude = parseReal(*v, -90, 90, "--lat");
    if (auto v = args.value("--lon")) s.longitude = parseReal(*v, -180, 180, "--lon");
    if (auto v = args.value("--tz")) s.timeZone = parseReal(*v, -14, 14, "--tz");
}

Settings loadCliTimeSettings(const Args& args) {
    Settings s = loadCliSettings(args);
    takePlaceOptions(args, s);
    // The place list is read only when neither the options nor the file name a method.
    if (auto v = args.value("--method"))
        s.prayMethod = std::uint16_t(
            parseInteger(*v, 0, static_cast<long>(kMethodTableStart.size()) - 1, "--method"));
    else
        places::methodFollowsPlace(s);
    if (auto v = args.value("--asr")) s.asrMethod = std::int16_t(parseInteger(*v, 0, 1, "--asr"));
    return s;
}

void useHijriCalendarOf(const Args& args, const Settings& settings) {
    Settings s = settings;
    if (const std::optional<std::string> mode = args.value("--hijri")) {
        if (*mode == "iran")
            s.hijriMode = HijriMode::iranTable;
        else if (*mode == "arithmetic")
            s.hijriMode = HijriMode::arithmetic;
        else
            throw UsageError("--hijri: '" + *mode + "' is not iran or arithmetic");
    }
    for (const std::string& error : applyHijriSettings(s))
        std::cerr << "daylune-cli: " << error << " (the built-in table is used)\n";
}

void useHijriCalendarOf(const Args& args) {
    useHijriCalendarOf(args, loadCliSettings(args));
}

Calendar parseCalendar(std::string_view text, std::string_view what) {
    if (text == "gregorian") return Calendar::Gregorian;
    if (text == "jalali") return Calendar::Jalali;
    throw UsageError(std::string(what) + ": '" + std::string(text) +
                     "' is not a calendar (gregorian or jalali)");
}

namespace {

bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (const char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

int toInt(std::string_view s) {
    int v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

} // namespace

dateRec parseDate(std::string_view text, Calendar calendar, std::string_view what) {
    const std::string label = std::string(what) + ": '" + std::string(text) + "'";
    const auto dash1 = text.find('-');
    const auto dash2 = dash1 == std::string_view::npos ? dash1 : text.find('-', dash1 + 1);
    if (dash2 == std::string_view::npos)
        throw UsageError(label + " is not a date of the form YYYY-MM-DD");
    const std::string_view ys = text.substr(0, dash1);
    const std::string_view ms = text.substr(dash1 + 1, dash2 - dash1 - 1);
    const std::string_view ds = text.substr(dash2 + 1);
    if (ys.size() != 4 || ms.empty() || ms.size() > 2 || ds.empty() || ds.size() > 2 ||
        !allDigits(ys) || !allDigits(ms) || !allDigits(ds))
        throw UsageError(label + " is not a date of the form YYYY-MM-DD");
    const int y = toInt(ys), m = toInt(ms), d = toInt(ds);
    if (m < 1 || m > 12) throw UsageError(label + " has no month " + std::to_string(m));
    const dateRec date{std::uint16_t(y), std::uint16_t(m), std::uint16_t(d)};
    const bool gregorian = calendar == Calendar::Gregorian;
    const int length = gregorian ? gregorianMonthLength(date.year, date.month)
                                 : jalaliMonthLength(date.year, date.month);
    if (d < 1 || d > length)
        throw UsageError(label + ": the month has " + std::to_string(length) + " days");
    // The month and day exist: what is left is the domain.
    if (gregorian ? !isValidGregorian(date) : !isValidJalali(date))
        throw UsageError(label +
                         (gregorian
                              ? " is before " + isoDate(kFirstGregorianDay)
                              : " is before the year " + std::to_string(kFirstJalaliDay.year)) +
                         ", where the calendars begin");
    return date;
}

std::int64_t parseInteger(std::string_view text, std::int64_t lo, std::int64_t hi,
                          std::string_view what) {
    // 64 bits everywhere: an event's id is SQLite's, and Windows' long has 32.
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw UsageError(std::string(what) + ": '" + std::string(text) + "' is not a whole number");
    if (v < lo || v > hi)
        throw UsageError(std::string(what) + ": " + std::string(text) + " is outside " +
                         std::to_string(lo) + ".." + std::to_string(hi));
    return v;
}

double parseReal(std::string_view text, double lo, double hi, std::string_view what) {
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        throw UsageError(std::string(what) + ": '" + std::string(text) + "' is not a number");
    if (v < lo || v > hi) {
        char range[64];
        std::snprintf(range, sizeof range, "%g..%g", lo, hi);
        throw UsageError(std::string(what) + ": " + std::string(text) + " is outside " + range);
    }
    return v;
}

std::string isoDate(dateRec d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04u-%02u-%02u", unsigned(d.year), unsigned(d.month),
                  unsigned(d.day));
    return buf;
}

std::string_view englishWeekday(dateRec g) {
    static constexpr std::string_view kNames[8] = {"",         "Monday", "Tuesday",  "Wednesday",
                                                   "Thursday", "Friday", "Saturday", "Sunday"};
    return kNames[isoWeekday(g)];
}

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(c));
                out += buf;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string jsonHours(double hours) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", hours);
    return text;
}

std::string jsonDate(dateRec d) {
    return "{\"year\":" + std::to_string(d.year) + ",\"month\":" + std::to_string(d.month) +
           ",\"day\":" + std::to_string(d.day) + "}";
}

} // namespace cli

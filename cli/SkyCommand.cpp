// SPDX-License-Identifier: GPL-3.0-or-later
// sky: the Qibla from the place, and the moon at the day's noon prayer.
#include "CliSupport.h"
#include "Commands.h"
#include "JalaliLib.h"
#include "PrayTimeLib.h"
#include "Settings.h"
#include "Sky.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

namespace cli {

namespace {

// The phases by their JSON names, in the order of MoonPhase.
constexpr std::string_view kPhaseKeys[8] = {
    "newMoon",  "waxingCrescent", "firstQuarter", "waxingGibbous",
    "fullMoon", "waningGibbous",  "lastQuarter",  "waningCrescent",
};

// A number with `decimals` places and a point, as JSON writes it.
std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A number for Persian text, like fixed(); with Persian digits the decimal separator is the Persian
// one (U+066B).
std::string shown(double value, int decimals, bool persian) {
    std::string text = fixed(value, decimals);
    if (const std::size_t point = text.find('.'); persian && point != std::string::npos)
        text.replace(point, 1, "٫");
    return text;
}

} // namespace

int cmdSky(const Args& args) {
    // The place and zone as times takes them: the settings file, then the options.
    Settings s = loadCliSettings(args);
    takePlaceOptions(args, s);
    const dateRec date = args.value("--date")
                             ? parseDate(*args.value("--date"), Calendar::Gregorian, "--date")
                             : todayGregorian();
    const bool persian = args.has("--persian-digits");

    // The day's noon is its noon prayer, moved by the user's offset as the times show it.
    applyPrayerSettings(s);
    const DaySky sky = daySky(date.year, date.month, date.day, s.latitude, s.longitude, s.timeZone);
    const double zone = sky.zone;
    const double qibla = sky.qibla;
    const MoonState moon = sky.moon;

    std::string out;
    if (args.has("--json")) {
        out = "{\"date\":" + jsonString(isoDate(date));
        out += ",\"noon\":" + jsonString(formatClockTime(sky.noon));
        out += ",\"zone\":" + jsonHours(zone);
        out += ",\"qibla\":" + fixed(qibla, 2);
        out += ",\"illumination\":" + fixed(moon.illuminated, 4);
        out += ",\"moonAge\":" + fixed(moon.age, 2);
        out += ",\"phase\":" + jsonString(kPhaseKeys[static_cast<std::size_t>(moon.phase)]);
        out += ",\"phaseName\":" + jsonString(moonPhaseName(moon.phase)) + "}\n";
    } else {
        out = "قبله " + shown(qibla, 1, persian) + " درجه از شمال\n";
        out += "روشنایی ماه " + shown(moon.illuminated * 100, 1, persian) + " درصد\n";
        out += "سن ماه " + shown(moon.age, 1, persian) + " روز\n";
        out += "حالت ماه ";
        out += moonPhaseName(moon.phase);
        out += '\n';
    }
    std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
    return std::cout.flush() ? 0 : 1;
}

} // namespace cli

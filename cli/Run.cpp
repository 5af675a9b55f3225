// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of daylune-cli: the usage text, and which command a name runs.
#include "CliSupport.h"
#include "Commands.h"

#include <iostream>

namespace {

constexpr const char* kUsage = R"(usage: daylune-cli COMMAND [ARGS]

commands:
  today [--json] [--hijri iran|arithmetic] [--settings FILE]
                                          today in the Jalali, Hijri and Gregorian calendars
  convert YYYY-MM-DD [--from gregorian|jalali] [--json] [--hijri iran|arithmetic]
          [--settings FILE]
                                          one day in all three calendars and its weekday;
                                          --json also says where the Hijri date comes from
                                          (hijriSource: published, observed, predicted or
                                          arithmetic)
  range FROM TO [--hijri iran|arithmetic] [--settings FILE]
                                          every day from FROM to TO (Gregorian, inclusive):
                                          Gregorian, Jalali and Hijri dates, one line a day
  month [JY JM] [--hijri iran|arithmetic] [--settings FILE]
                                          a Jalali month as a grid, Saturday first, right to left;
                                          each cell: Jalali day, Gregorian day / Hijri day
  times [--date YYYY-MM-DD] [--lat D] [--lon D] [--tz H] [--method 0-7] [--asr 0|1]
        [--fajr-angle D] [--maghrib-angle D] [--isha-angle D]
        [--high-lat middle|seventh|angle] [--offset TIME=MIN,...] [--minutes] [--days N]
        [--json] [--settings FILE]
                                          prayer times of a Gregorian day (default today):
                                          fajr, sunrise, dohr, asr, sunset, maghrib, isha,
                                          HH:MM (--minutes: minute of the day; 00:00 where a
                                          time does not exist that day); with --tz 0 on the
                                          system's clock of that day, summer time included,
                                          else in the zone given; --days N (1..3660): one row
                                          a day from --date, its Jalali and Gregorian dates
                                          first; --json adds method, highLatitudeRule and zone
                                          (the offset from UTC used that day)
                                          methods: 0 Jafari, 1 Karachi, 2 ISNA, 3 MWL,
                                          4 Umm al-Qura, 5 Egypt, 6 manual (the three angles,
                                          default 18, 0, 17), 7 Tehran (Institute of
                                          Geophysics: 17.7, 4.5, 14)
                                          --high-lat: where dawn and isha go when the night is
                                          too short: middle of the night (default), a seventh
                                          of it, or the method's angle / 60 of it
                                          --offset: minutes (-30..30) added to the named times,
                                          e.g. fajr=2,isha=-3
                                          what the options leave open comes from the settings
                                          file (--settings FILE, else Daylune's own); without
                                          one: --lat 35.7 --lon 51.4 --tz 0 --method 0 --asr 0
                                          (1: Hanafi)
  events [DATE] [--from gregorian|jalali] [--all] [--json] [--hijri iran|arithmetic]
         [--settings FILE]
                                          the day's events (today by default) from the active
                                          event packages, one a line, and whether it is a
                                          holiday; --all reads every package; the user's
                                          own events are always read
  events add DATE TITLE [--from gregorian|jalali|hijri] [--repeat once|yearly|monthly]
         [--holiday] [--remind HH:MM] [--days-before N] [--hijri iran|arithmetic]
         [--settings FILE]
                                          adds an event of your own on DATE (YYYY-MM-DD in the
                                          --from calendar, default gregorian), every year by
                                          default; --remind: a reminder at that time, N (0..7)
                                          days before; prints its id
  events mine [--json]                    your own events: id, calendar, repeat, date, holiday,
                                          reminder, title
  events remove ID                        deletes your event of that id
  packages [--json] [--settings FILE]     the event packages: file, calendar, event count,
                                          whether active, name
  locate NAME [--settings FILE] [--json]  a place's longitude and latitude by its name, one
                                          match a line: address, longitude, latitude; through
                                          the geocoding service of the settings ([GEOCODER]
                                          host, key), else in the place list that ships with
                                          Daylune (DB/places.tsv; GeoNames, CC BY 4.0); a
                                          failed search prints the reason and exits with 1
  ics [--year JY] [--all] [--hijri iran|arithmetic] [--settings FILE]
                                          the events of the active packages and your own for
                                          the Jalali year JY (default this year) as an
                                          iCalendar file on standard output, all-day events,
                                          holidays in the category تعطیل
  --help                                  this text

Dates are accepted from 1600-03-20 (Gregorian) and from the year 979 (Jalali) up to 9999.

The Hijri dates follow Iran's table of lunar months (the Calendar Center of the University of
Tehran; 1265 to 1449, 1848 to 2028) and the arithmetical calendar outside it, or the
arithmetical calendar throughout with --hijri arithmetic. The settings file's [PROGRAM]
"lunar calendar" (iran or arithmetic) and "lunar correction" (-2 to 2 days) are the defaults.
A newer table in $XDG_DATA_HOME/daylune/iran-lunar-months.tsv replaces or extends its months.
Bad input prints one line on standard error and exits with status 2.

Event packages are read from DB/events beside the program (or <prefix>/share/daylune/DB/events
when installed) and from $XDG_DATA_HOME/daylune/events (~/.local/share/daylune/events), where a
file shadows a shipped package of the same name. A package that cannot be read exits with
status 1. Your own events are kept in $XDG_DATA_HOME/daylune/events/my-events.s3db; a package
that cannot be written (locked by another program, or read-only) exits with status 1 and its
name, and nothing is written.
)";

struct Command {
    const char* name;
    int (*run)(const std::vector<std::string>&);
};

constexpr Command kCommands[] = {
    {"today", cli::cmdToday},       {"convert", cli::cmdConvert}, {"range", cli::cmdRange},
    {"month", cli::cmdMonth},       {"times", cli::cmdTimes},     {"events", cli::cmdEvents},
    {"packages", cli::cmdPackages}, {"locate", cli::cmdLocate},   {"ics", cli::cmdIcs},
};

} // namespace

int cli::run(int argc, const char* const* argv) {
    if (argc < 2) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        std::cout << kUsage;
        return 0;
    }
    for (const Command& command : kCommands) {
        if (name != command.name) continue;
        const std::vector<std::string> rest(argv + 2, argv + argc);
        try {
            return command.run(rest);
        } catch (const cli::UsageError& e) {
            std::cerr << "daylune-cli " << name << ": " << e.what() << '\n';
            return 2;
        } catch (const std::exception& e) {
            std::cerr << "daylune-cli " << name << ": " << e.what() << '\n';
            return 1;
        }
    }
    std::cerr << "daylune-cli: unknown command '" << name << "' (see daylune-cli --help)\n";
    return 2;
}

// events and packages: the event packages from daylune-cli.

#include "CliSupport.h"
#include "Commands.h"
#include "EventsDB.h"
#include "HijriCalendar.h"
#include "JalaliLib.h"

#include <iostream>
#include <map>

namespace cli {

int cmdEvents(const std::vector<std::string>& argv) {
    const Args args = parseArgs(argv, {"--from", "--hijri", "--settings"}, {"--all", "--json"}, 1);
    const Settings settings = loadCliSettings(args);
    useHijriCalendarOf(args, settings);
    const Calendar from =
        args.value("--from") ? parseCalendar(*args.value("--from"), "--from") : Calendar::Gregorian;
    dateRec g = todayGregorian();
    if (!args.positional.empty()) {
        const dateRec d = parseDate(args.positional[0], from, "date");
        g = from == Calendar::Gregorian ? d : jalaliToGregorian(d.year, d.month, d.day);
    }

    const std::vector<std::filesystem::path> folders = events::packageFolders();
    std::string active;
    if (args.has("--all")) {
        for (const events::PackageFile& package : events::listPackages(folders))
            active += package.fileName + '|';
    } else {
        active = settings.activePackages;
    }
    const CalendarDay calendarDay = calendarDayOf(g);
    const events::DayEvents day = events::dayEvents(calendarDay, active, folders);

    if (args.has("--json")) {
        std::string list;
        for (const std::string& name : day.names) {
            if (!list.empty()) list += ',';
            list += jsonString(name);
        }
        std::cout << "{\"gregorian\":" << jsonString(isoDate(g)) << ",\"events\":[" << list
                  << "],\"holiday\":" << (day.isHoliday ? "true" : "false") << "}\n";
    } else {
        for (const std::string& name : day.names) std::cout << name << '\n';
        if (day.isHoliday) std::cout << "تعطیل\n";
    }
    return 0;
}

int cmdPackages(const std::vector<std::string>& argv) {
    const Args args = parseArgs(argv, {"--settings"}, {"--json"}, 0);
    const std::vector<std::filesystem::path> folders = events::packageFolders();
    std::map<std::string, std::filesystem::path> paths;
    for (const events::PackageFile& package : events::listPackages(folders))
        paths[package.fileName] = package.path;

    const std::vector<events::PackageRow> rows =
        events::fillPackageList(loadCliSettings(args).activePackages, folders);
    for (const events::PackageRow& row : rows)
        if (!row.error.empty())
            throw events::PackageError(events::utf8Path(paths.at(row.fileName)) + ": " + row.error);
    bool first = true;
    if (args.has("--json")) std::cout << '[';
    for (const events::PackageRow& row : rows) {
        const std::string kind = events::readCalendarKind(paths.at(row.fileName));
        const std::optional<events::PackageInfo> info =
            events::readPackageInfo(row.fileName, folders);
        const std::string count = info && !info->eventCount.empty() ? info->eventCount : "0";
        if (args.has("--json")) {
            std::cout << (first ? "" : ",") << "{\"file\":" << jsonString(row.fileName)
                      << ",\"name\":" << jsonString(row.displayName)
                      << ",\"calendar\":" << jsonString(kind) << ",\"count\":" << count
                      << ",\"active\":" << (row.active ? "true" : "false") << '}';
        } else {
            std::cout << row.fileName << '\t' << kind << '\t' << count << '\t'
                      << (row.active ? "active" : "-") << '\t' << row.displayName << '\n';
        }
        first = false;
    }
    if (args.has("--json")) std::cout << "]\n";
    return 0;
}

} // namespace cli

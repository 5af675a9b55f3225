// SPDX-License-Identifier: GPL-3.0-or-later
// events, packages and ics: the event packages and the user's own events from daylune-cli.

#include "CliSupport.h"
#include "Commands.h"
#include "EventsDB.h"
#include "HijriCalendar.h"
#include "ICalendar.h"
#include "JalaliLib.h"
#include "OwnEvents.h"

#include <charconv>
#include <chrono>
#include <iostream>
#include <map>

namespace cli {

namespace {

// The packages a command reads: every one there is with --all, else the settings' active ones.
std::string packagesToRead(const Args& args, const Settings& settings,
                           const std::vector<std::filesystem::path>& folders) {
    if (!args.has("--all")) return settings.activePackages;
    std::string all;
    for (const events::PackageFile& package : events::listPackages(folders))
        all += package.fileName + '|';
    return all;
}

constexpr std::string_view kCalendarNames[] = {"jalali", "hijri", "gregorian"};
constexpr std::string_view kRepeatNames[] = {"once", "yearly", "monthly"};

std::string_view calendarName(events::EventCalendar calendar) {
    return kCalendarNames[static_cast<std::size_t>(calendar)];
}

std::string_view repeatName(events::Repeat repeat) {
    return kRepeatNames[static_cast<std::size_t>(repeat)];
}

std::string_view problemMessage(events::EventProblem problem) {
    switch (problem) {
    case events::EventProblem::emptyTitle:
        return "the title is empty";
    case events::EventProblem::longTitle:
        return "the title is longer than 200 characters";
    case events::EventProblem::badTitle:
        return "the title is not UTF-8 text on one line";
    case events::EventProblem::noSuchDate:
        return "the date does not exist in its calendar";
    case events::EventProblem::outOfRange:
        return "the year is outside the calendars' range";
    case events::EventProblem::badReminder:
        return "the reminder needs a time 00:00 to 23:59 and 0 to 7 days before";
    }
    return "the event cannot be kept";
}

// The date as the event keeps it: YYYY-MM-DD once, MM-DD every year, DD every month.
std::string eventDate(const events::OwnEvent& e) {
    const auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    switch (e.repeat) {
    case events::Repeat::once:
        return std::to_string(e.year) + '-' + two(e.month) + '-' + two(e.day);
    case events::Repeat::yearly:
        return two(e.month) + '-' + two(e.day);
    case events::Repeat::monthly:
        return two(e.day);
    }
    return {};
}

} // namespace

int cmdEventsAdd(const Args& args) {
    if (args.positional.size() != 2) throw UsageError("add needs a DATE and a TITLE");
    events::OwnEvent e;
    e.title = args.positional[1];
    const std::string from = args.value("--from").value_or("gregorian");
    if (from == "gregorian")
        e.calendar = events::EventCalendar::gregorian;
    else if (from == "jalali")
        e.calendar = events::EventCalendar::jalali;
    else if (from == "hijri")
        e.calendar = events::EventCalendar::hijri;
    else
        throw UsageError("--from: '" + from + "' is not a calendar (gregorian, jalali or hijri)");
    const std::string repeat = args.value("--repeat").value_or("yearly");
    if (repeat == "once")
        e.repeat = events::Repeat::once;
    else if (repeat == "monthly")
        e.repeat = events::Repeat::monthly;
    else if (repeat != "yearly")
        throw UsageError("--repeat: '" + repeat + "' is not once, yearly or monthly");

    // YYYY-MM-DD in the event's calendar; whether it exists is the event's check.
    const std::string& date = args.positional[0];
    int parts[3] = {0, 0, 0};
    const char* at = date.data();
    const char* const end = date.data() + date.size();
    for (int i = 0; i < 3; ++i) {
        const auto [next, error] = std::from_chars(at, end, parts[i]);
        const std::size_t digits = static_cast<std::size_t>(next - at);
        if (error != std::errc() || digits != (i == 0 ? 4u : 2u) || *at == '-' ||
            (i < 2 ? next == end || *next != '-' : next != end))
            throw UsageError("date: '" + date + "' is not a date of the form YYYY-MM-DD");
        at = next + (i < 2 ? 1 : 0);
    }
    e.year = parts[0];
    e.month = parts[1];
    e.day = parts[2];
    e.holiday = args.has("--holiday");
    if (const auto remind = args.value("--remind")) {
        e.remindMinute = events::parseClock(*remind);
        if (!e.remindMinute) throw UsageError("--remind: '" + *remind + "' is not a time HH:MM");
        if (const auto before = args.value("--days-before"))
            e.daysBefore =
                static_cast<int>(parseInteger(*before, 0, events::kMaxDaysBefore, "--days-before"));
    } else if (args.has("--days-before")) {
        throw UsageError("--days-before goes with --remind");
    }

    Settings settings = loadCliSettings(args);
    useHijriCalendarOf(args, settings);
    if (const auto problem = events::checkEvent(e))
        throw UsageError(std::string(problemMessage(*problem)) + ": " + date + " (" + from + ")");
    std::cout << events::addOwnEvent(events::ownPackagePath(), e) << '\n';
    return 0;
}

int cmdEventsMine(const Args& args) {
    const std::vector<events::OwnEvent> mine = events::readOwnEvents(events::ownPackagePath());
    if (args.has("--json")) {
        std::cout << '[';
        bool first = true;
        for (const events::OwnEvent& e : mine) {
            std::cout << (first ? "" : ",") << "{\"id\":" << e.id
                      << ",\"title\":" << jsonString(e.title) << ",\"calendar\":\""
                      << calendarName(e.calendar) << "\",\"repeat\":\"" << repeatName(e.repeat)
                      << "\",\"date\":" << jsonString(eventDate(e))
                      << ",\"holiday\":" << (e.holiday ? "true" : "false") << ",\"remind\":"
                      << (e.remindMinute ? jsonString(events::clockText(*e.remindMinute))
                                         : std::string("null"))
                      << ",\"daysBefore\":" << e.daysBefore << '}';
            first = false;
        }
        std::cout << "]\n";
        return 0;
    }
    for (const events::OwnEvent& e : mine) {
        std::cout << e.id << '\t' << calendarName(e.calendar) << '\t' << repeatName(e.repeat)
                  << '\t' << eventDate(e) << '\t' << (e.holiday ? "holiday" : "-") << '\t';
        if (e.remindMinute)
            std::cout << events::clockText(*e.remindMinute) << (e.daysBefore ? " -" : "")
                      << (e.daysBefore ? std::to_string(e.daysBefore) + "d" : "");
        else
            std::cout << '-';
        std::cout << '\t' << e.title << '\n';
    }
    return 0;
}

int cmdEventsRemove(const Args& args) {
    if (args.positional.empty()) throw UsageError("remove needs the ID of an event");
    const std::int64_t id = parseInteger(args.positional[0], 1, 9'000'000'000'000'000'000LL, "ID");
    if (!events::removeOwnEvent(events::ownPackagePath(), id))
        throw std::runtime_error("no event of id " + std::to_string(id) +
                                 " (see daylune-cli events mine)");
    return 0;
}

int cmdEvents(const Args& args) {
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
    const std::string active = packagesToRead(args, settings, folders);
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

int cmdPackages(const Args& args) {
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

int cmdIcs(const Args& args) {
    const Settings settings = loadCliSettings(args);
    useHijriCalendarOf(args, settings);
    const int year = args.value("--year")
                         ? static_cast<int>(parseInteger(*args.value("--year"),
                                                         kFirstJalaliDay.year, 9377, "--year"))
                         : todayJalali().year;
    const std::vector<std::filesystem::path> folders = events::packageFolders();
    const std::string active = packagesToRead(args, settings, folders);
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(now)};
    const std::chrono::hh_mm_ss time{now - std::chrono::floor<std::chrono::days>(now)};
    const events::UtcTime stamp{static_cast<int>(date.year()),
                                static_cast<int>(static_cast<unsigned>(date.month())),
                                static_cast<int>(static_cast<unsigned>(date.day())),
                                static_cast<int>(time.hours().count()),
                                static_cast<int>(time.minutes().count()),
                                static_cast<int>(time.seconds().count())};
    std::cout << events::yearCalendar(year, active, folders, stamp) << std::flush;
    return 0;
}

} // namespace cli

// SPDX-License-Identifier: GPL-3.0-or-later
// timetable and calendar: a month's prayer timetable, a month's calendar page and a year at a
// glance, printed to a PDF file or a printer by the print part.
#include "CliSupport.h"
#include "Commands.h"
#include "EventsDB.h"
#include "JalaliLib.h"
#include "Pages.h"
#include "PrintJob.h"
#include "ProgramPaths.h"
#include "Settings.h"
#include "Timetable.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cli {

namespace {

// "1405-10": a year and a month 1..12, the year in [lo, hi].
dateRec parseMonth(std::string_view text, long lo, long hi, std::string_view what) {
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos || dash == 0)
        throw UsageError(std::string(what) + ": '" + std::string(text) + "' is not YYYY-MM");
    const long year = parseInteger(text.substr(0, dash), lo, hi, what);
    const long month = parseInteger(text.substr(dash + 1), 1, 12, what);
    return {std::uint16_t(year), std::uint16_t(month), 1};
}

// The settings of the times command, with the place's name: a place given by its coordinates
// alone has none, unless --place names it.
Settings printSettings(const Args& args) {
    Settings s = loadCliTimeSettings(args);
    if (args.has("--lat") || args.has("--lon")) s.placeName.clear();
    if (auto v = args.value("--place")) s.placeName = *v;
    applyPrayerSettings(s);
    useHijriCalendarOf(args, s);
    return s;
}

timetable::Place placeOf(const Settings& s) {
    return {s.placeName, s.latitude, s.longitude, s.timeZone, s.prayMethod, s.asrMethod};
}

timetable::EventsOfDays eventsOf(const Settings& s) {
    return [packages = s.activePackages](const std::vector<CalendarDay>& days) {
        return events::daysEvents(days, packages, events::packageFolders());
    };
}

// Prints the pages where the options send them: the file of --pdf, the printer of --printer
// (the system's default without a name), else defaultFile in the current folder. The file
// written is named on standard output.
int printTo(const Args& args, print::Job job, const std::string& defaultFile) {
    if (auto v = args.value("--page")) {
        if (*v == "a4")
            job.pageSize = print::PageSize::a4;
        else if (*v == "letter")
            job.pageSize = print::PageSize::letter;
        else
            throw UsageError("--page: '" + *v + "' is not a4 or letter");
    }
    if (args.has("--pdf") && args.has("--printer"))
        throw UsageError("--pdf and --printer do not go together");
    if (args.has("--printer"))
        job.printerName = args.value("--printer").value_or("");
    else
        job.pdfFile = platform::pathFromUtf8(args.value("--pdf").value_or(defaultFile));
    const print::Outcome outcome = print::printPages(job);
    if (outcome.status != print::Outcome::done) {
        std::string message = outcome.message;
        std::replace(message.begin(), message.end(), '\n', ' ');
        throw std::runtime_error(message);
    }
    if (!job.pdfFile.empty()) {
        const std::u8string name = job.pdfFile.u8string();
        std::cout << std::string_view(reinterpret_cast<const char*>(name.data()), name.size())
                  << '\n';
    }
    return 0;
}

std::string twoDigits(unsigned n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02u", n % 100);
    return text;
}

} // namespace

int cmdTimetable(const Args& args) {
    if (args.has("--month") && args.has("--hijri-month"))
        throw UsageError("--month and --hijri-month do not go together");
    const Settings s = printSettings(args);
    print::Job job;
    std::string file;
    if (auto v = args.value("--hijri-month")) {
        const dateRec month = parseMonth(*v, 1009, 10330, "--hijri-month");
        const std::optional<timetable::MonthTimetable> table =
            timetable::hijriTimetable(month.year, month.month, placeOf(s), eventsOf(s));
        if (!table) throw UsageError("--hijri-month: " + *v + " lies outside the dates known");
        job.page = timetable::timetablePage(*table, s.digits);
        file = "timetable-hijri-" + std::to_string(month.year) + '-' + twoDigits(month.month);
    } else {
        const dateRec month = args.value("--month")
                                  ? parseMonth(*args.value("--month"), kFirstJalaliDay.year,
                                               kLastJalaliDay.year, "--month")
                                  : todayJalali();
        job.page = timetable::timetablePage(
            timetable::jalaliTimetable(month.year, month.month, placeOf(s), eventsOf(s)), s.digits);
        file = "timetable-" + std::to_string(month.year) + '-' + twoDigits(month.month);
    }
    job.title = std::get<timetable::TimetablePage>(job.page).title;
    return printTo(args, std::move(job), file + ".pdf");
}

int cmdCalendar(const Args& args) {
    if (args.has("--month") && args.has("--year"))
        throw UsageError("--month and --year do not go together");
    const Settings s = printSettings(args);
    print::Job job;
    std::string file;
    if (auto v = args.value("--year")) {
        const auto year =
            std::uint16_t(parseInteger(*v, kFirstJalaliDay.year, kLastJalaliDay.year, "--year"));
        const timetable::YearPage page =
            timetable::yearPage(timetable::yearCalendar(year, placeOf(s), eventsOf(s)), s.digits);
        job.title = page.title;
        job.page = page;
        file = "calendar-" + std::to_string(year);
    } else {
        const dateRec month = args.value("--month")
                                  ? parseMonth(*args.value("--month"), kFirstJalaliDay.year,
                                               kLastJalaliDay.year, "--month")
                                  : todayJalali();
        const timetable::CalendarPage page = timetable::calendarPage(
            timetable::monthGrid(month.year, month.month, eventsOf(s)), s.digits);
        job.title = page.title;
        job.page = page;
        file = "calendar-" + std::to_string(month.year) + '-' + twoDigits(month.month);
    }
    return printTo(args, std::move(job), file + ".pdf");
}

} // namespace cli

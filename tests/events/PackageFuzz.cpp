// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for an event package: the fuzzer's bytes become the only "*.s3db" file of a
// package folder, read as the program reads a package someone dropped there. Properties checked:
//   - any bytes read without a crash, leak, hang or undefined behaviour;
//   - the package list shows the file once, with its name or with an error, never throws;
//   - a package that cannot be read throws a PackageError that names the file;
//   - the events of each day are the same whether the day is asked for alone or with a month of
//     others, so nothing depends on what else a query held.
#include "EventsDB.h"
#include "FuzzFolder.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::string_view kFileName = "fuzz.s3db";

void require(bool condition) {
    if (!condition) std::abort();
}

const std::filesystem::path& folder() {
    return fuzzFolder("package-fuzz");
}

// A failure names the file it is about.
void requireNamesFile(const events::PackageError& e) {
    require(std::string_view(e.what()).starts_with((folder() / kFileName).string() + ": "));
}

// Days that meet the rules' edges: a month's first and last days in all three calendars, a
// 29-day Hijri month's 29th, Nowruz, a leap day.
std::vector<CalendarDay> wantedDays() {
    std::vector<CalendarDay> days;
    for (const dateRec g :
         {dateRec{2024, 2, 29}, dateRec{2024, 3, 20}, dateRec{2024, 3, 31}, dateRec{2024, 4, 8},
          dateRec{2024, 4, 9}, dateRec{2024, 4, 30}, dateRec{2025, 3, 20}, dateRec{2025, 3, 21},
          dateRec{1600, 3, 20}, dateRec{9999, 12, 31}})
        days.push_back(calendarDayOf(g));
    return days;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = folder() / kFileName;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::vector<std::filesystem::path> folders{folder()};
    const std::string active = std::string(kFileName) + "|";

    const std::vector<events::PackageRow> rows = events::fillPackageList(active, folders);
    require(rows.size() <= 1);
    for (const events::PackageRow& row : rows) {
        require(row.fileName == kFileName && row.active);
        require(row.error.empty() || row.displayName.empty());
    }

    try {
        (void)events::readPackageInfo(kFileName, folders);
    } catch (const events::PackageError& e) {
        requireNamesFile(e);
    }

    static const std::vector<CalendarDay> days = wantedDays();
    std::vector<events::DayEvents> together;
    try {
        together = events::daysEvents(days, active, folders);
    } catch (const events::PackageError& e) {
        requireNamesFile(e);
        return 0;
    }
    require(together.size() == days.size());
    for (std::size_t i = 0; i < days.size(); ++i) {
        // A damaged file may fail only the query of one day (its pages differ from those of
        // all days together): that is an error naming the file as well.
        try {
            const events::DayEvents alone = events::dayEvents(days[i], active, folders);
            require(alone.names == together[i].names && alone.isHoliday == together[i].isHoliday);
        } catch (const events::PackageError& e) {
            requireNamesFile(e);
        }
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// dayEvents over the packages that a first run makes active (Iran's official calendar in three
// packages), as the day details dialog calls it: list the folder, open each package, query it,
// close.
#include "EventsDB.h"
#include "HijriCalendar.h"
#include "JalaliLib.h"
#include "ProgramPaths.h"
#include "Settings.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

// Every day of 2024, so that days with and without events in each package all take their turn.
std::vector<CalendarDay> daysOf2024() {
    std::vector<CalendarDay> days;
    for (std::uint16_t m = 1; m <= 12; ++m) {
        static constexpr std::array<std::uint16_t, 12> kLength = {31, 29, 31, 30, 31, 30,
                                                                  31, 31, 30, 31, 30, 31};
        for (std::uint16_t d = 1; d <= kLength[m - 1]; ++d) {
            const dateRec g{2024, m, d};
            days.push_back(calendarDayOf(g));
        }
    }
    return days;
}

std::vector<std::filesystem::path> shippedFolders() {
    return {platform::programDataDir() / "DB" / "events"};
}

// The packages a first run makes active; empty unless all of them are in the folders.
std::string firstRunActive(const std::vector<std::filesystem::path>& folders) {
    const std::string active(kDefaultActivePackages);
    std::size_t found = 0;
    for (const events::PackageFile& p : events::listPackages(folders))
        found += events::isActivePackage(p.fileName, active);
    return found == 3 ? active : std::string();
}

void BM_dayEvents_shippedPackages(benchmark::State& state) {
    const std::vector<std::filesystem::path> folders = shippedFolders();
    const std::string active = firstRunActive(folders);
    if (active.empty()) {
        state.SkipWithError("Iran's three packages are not beside the benchmark");
        return;
    }
    const std::vector<CalendarDay> days = daysOf2024();
    std::size_t i = 0, found = 0;
    for (auto _ : state) {
        const CalendarDay& day = days[i++ % days.size()];
        benchmark::DoNotOptimize(day);
        events::DayEvents result = events::dayEvents(day, active, folders);
        found += result.names.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["events/day"] =
        benchmark::Counter(static_cast<double>(found) / static_cast<double>(i));
}
BENCHMARK(BM_dayEvents_shippedPackages)->Unit(benchmark::kMicrosecond);

// A month view's days in one read of each package, months of 2024 in turn.
void BM_daysEvents_month(benchmark::State& state) {
    const std::vector<std::filesystem::path> folders = shippedFolders();
    const std::string active = firstRunActive(folders);
    if (active.empty()) {
        state.SkipWithError("Iran's three packages are not beside the benchmark");
        return;
    }
    const std::vector<CalendarDay> year = daysOf2024();
    std::size_t month = 0, found = 0, days = 0;
    for (auto _ : state) {
        const std::size_t first = (month++ % 11) * 31;
        const std::vector<CalendarDay> view(year.begin() + static_cast<std::ptrdiff_t>(first),
                                            year.begin() + static_cast<std::ptrdiff_t>(first + 31));
        const std::vector<events::DayEvents> result = events::daysEvents(view, active, folders);
        for (const events::DayEvents& d : result) found += d.names.size();
        days += view.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["events/day"] =
        benchmark::Counter(static_cast<double>(found) / static_cast<double>(days));
}
BENCHMARK(BM_daysEvents_month)->Unit(benchmark::kMicrosecond);

} // namespace

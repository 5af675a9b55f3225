// dayEvents over the packages that ship with Daylune, all three active, as the day details
// dialog calls it: list the folder, open each package, two queries, close.
#include "EventsDB.h"
#include "HijriLib.h"
#include "JalaliLib.h"
#include "ProgramPaths.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

struct Day {
    dateRec jalali, gregorian, hijri;
};

// Every day of 2024, so that days with and without events in each package all take their turn.
std::vector<Day> daysOf2024() {
    std::vector<Day> days;
    for (std::uint16_t m = 1; m <= 12; ++m) {
        static constexpr std::array<std::uint16_t, 12> kLength = {31, 29, 31, 30, 31, 30,
                                                                  31, 31, 30, 31, 30, 31};
        for (std::uint16_t d = 1; d <= kLength[m - 1]; ++d) {
            const dateRec g{2024, m, d};
            days.push_back({gregorianToJalali(g.year, g.month, g.day), g, gregorianRecToHijri(g)});
        }
    }
    return days;
}

void BM_dayEvents_shippedPackages(benchmark::State& state) {
    const std::vector<std::filesystem::path> folders = {platform::programDataDir() / "DB" /
                                                        "events"};
    std::string active;
    for (const events::PackageFile& p : events::listPackages(folders)) active += p.fileName + '|';
    if (events::listPackages(folders).size() != 3) {
        state.SkipWithError("the three shipped packages are not beside the benchmark");
        return;
    }
    const std::vector<Day> days = daysOf2024();
    std::size_t i = 0, found = 0;
    for (auto _ : state) {
        const Day& day = days[i++ % days.size()];
        benchmark::DoNotOptimize(day);
        events::DayEvents result =
            events::dayEvents(day.jalali, day.gregorian, day.hijri, active, folders);
        found += result.names.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["events/day"] =
        benchmark::Counter(static_cast<double>(found) / static_cast<double>(i));
}
BENCHMARK(BM_dayEvents_shippedPackages)->Unit(benchmark::kMicrosecond);

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The offline location search over the place list that ships beside the program: reading the
// list (the first search of a session pays it) and one search, Latin and Persian, as the
// options' search window and `daylune-cli locate` run it.
#include "PlaceList.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

const places::PlaceList* shippedList() {
    static const std::unique_ptr<places::PlaceList> list = [] {
        try {
            return std::make_unique<places::PlaceList>(
                places::PlaceList::load(places::defaultPlaceListFile()));
        } catch (const std::runtime_error&) {
            return std::unique_ptr<places::PlaceList>();
        }
    }();
    return list.get();
}

void BM_PlaceList_load(benchmark::State& state) {
    if (!shippedList()) {
        state.SkipWithError("the place list is not beside the benchmark");
        return;
    }
    std::size_t places = 0;
    for (auto _ : state) {
        const places::PlaceList list = places::PlaceList::load(places::defaultPlaceListFile());
        places = list.size();
        benchmark::DoNotOptimize(places);
    }
    state.counters["places"] = benchmark::Counter(static_cast<double>(places));
}
BENCHMARK(BM_PlaceList_load)->Unit(benchmark::kMillisecond);

void BM_PlaceList_search(benchmark::State& state, const char* query) {
    const places::PlaceList* list = shippedList();
    if (!list) {
        state.SkipWithError("the place list is not beside the benchmark");
        return;
    }
    std::size_t rows = 0;
    for (auto _ : state) {
        const std::vector<places::PlaceRow> found = list->search(query);
        rows = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["rows"] = benchmark::Counter(static_cast<double>(rows));
}
BENCHMARK_CAPTURE(BM_PlaceList_search, Tehran, "Tehran")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlaceList_search, Esfahan, "Esfahan")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlaceList_search, san, "san")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlaceList_search, ParisFrance, "paris, france")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlaceList_search, tehranFa, "تهران")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlaceList_search, berlinFa, "برلین")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlaceList_search, najafFa, "نجف")->Unit(benchmark::kMicrosecond);

} // namespace

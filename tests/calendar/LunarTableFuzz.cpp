// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for a lunar-month table file, as the program reads one from the user's data
// folder at start: the file's bytes laid over Iran's table. Properties checked:
//   - any bytes read without a crash, leak or undefined behaviour;
//   - a file that cannot be used is one error that names the file, and the table stays as it
//     was built in;
//   - a table that was accepted starts each month the file lists on that month's first day, and
//     around each of them every day is a valid Hijri day that follows the day before it.
#include "FuzzFolder.h"
#include "HijriCalendar.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

const std::filesystem::path& tableFile() {
    static const std::filesystem::path file = fuzzFolder("lunar-fuzz") / "iran-lunar-months.tsv";
    return file;
}

bool follows(const HijriDay& before, const HijriDay& day) {
    if (day.date.day == before.date.day + 1)
        return day.date.month == before.date.month && day.date.year == before.date.year;
    if (day.date.day != 1 || before.date.day != before.monthLength) return false;
    return before.date.month == 12
               ? day.date.month == 1 && day.date.year == before.date.year + 1
               : day.date.month == before.date.month + 1 && day.date.year == before.date.year;
}

void checkDays(const LunarTable& table, std::int32_t from, std::int32_t to) {
    HijriDay before = table.dayOf(from - 1);
    for (std::int32_t jd = from; jd <= to; ++jd) {
        const HijriDay day = table.dayOf(jd);
        require(day.date.month >= 1 && day.date.month <= 12);
        require(day.monthLength == 29 || day.monthLength == 30);
        require(day.date.day >= 1 && day.date.day <= day.monthLength);
        require(follows(before, day));
        before = day;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(tableFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::vector<std::string> errors;
    const std::shared_ptr<const LunarTable> table = iranLunarTableWithFiles({tableFile()}, errors);
    require(table != nullptr);
    if (!errors.empty()) {
        require(errors.size() == 1);
        require(errors.front().starts_with(tableFile().string() + ":"));
        require(table == iranLunarTable());
        return 0;
    }
    for (const LunarMonth& row : table->months()) {
        if (row.file.empty()) continue;
        const std::int32_t first =
            gregorianToJulianDay(row.firstDay.year, row.firstDay.month, row.firstDay.day);
        const HijriDay day = table->dayOf(first);
        require(day.date.year == row.year && day.date.month == row.month && day.date.day == 1);
        require(day.source == row.source);
        checkDays(*table, first - 31, first + 31);
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of Iran's table of lunar months as compiled in at build time (EmbedLunarTable.cmake).
#pragma once

#include "HijriCalendar.h"

#include <cstddef>
#include <cstdint>

struct IranLunarMonthRow {
    std::uint16_t year, month, gy, gm, gd;
    HijriSource source;
    const char* origin;
};
extern const IranLunarMonthRow kIranLunarMonths[];
extern const std::size_t kIranLunarMonthCount;

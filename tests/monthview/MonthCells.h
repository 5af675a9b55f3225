// SPDX-License-Identifier: GPL-3.0-or-later
// What the month view's tests read off its grid of day cells.
#pragma once

#include "DayCell.h"
#include "MonthView.h"

#include <set>

// The shown cell of that Jalali day, or none.
inline DayCell* shownCellOfDay(const MonthView& view, int day) {
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 7; ++c)
            if (!view.cell(r, c)->isHidden() && view.cell(r, c)->tag == day) return view.cell(r, c);
    return nullptr;
}

// The Jalali days drawn in bold.
inline std::set<int> boldDaysOf(const MonthView& view) {
    std::set<int> bold;
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 7; ++c)
            if (!view.cell(r, c)->isHidden() && view.cell(r, c)->JalFont().bold())
                bold.insert(view.cell(r, c)->tag);
    return bold;
}

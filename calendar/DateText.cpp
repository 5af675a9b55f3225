// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateText.h"

#include "HijriCalendar.h"

namespace {

std::string dateLine(dateRec d, std::string_view monthName) {
    std::string line = std::to_string(d.day);
    line += ' ';
    line += monthName;
    line += ' ';
    line += std::to_string(d.year);
    return line;
}

} // namespace

std::string isolatedLines(std::string_view text) {
    // The right-to-left mark before each isolate keeps the line's paragraph right to left, as
    // the window is: the bidirectional algorithm looks past an isolate for a paragraph's
    // direction, and would otherwise lay every line out left-aligned.
    static constexpr std::string_view kFirstStrongIsolate = "\u200F\u2068";
    static constexpr std::string_view kPopIsolate = "\u2069";
    std::string shown;
    shown.reserve(text.size() + 12);
    bool lineOpen = false;
    for (const char c : text) {
        if (c == '\r' || c == '\n') {
            if (!lineOpen) shown += kFirstStrongIsolate;
            shown += kPopIsolate;
            shown += '\n';
            lineOpen = false;
            continue;
        }
        if (!lineOpen) shown += kFirstStrongIsolate;
        lineOpen = true;
        shown += c;
    }
    if (lineOpen) shown += kPopIsolate;
    return shown;
}

std::string threeLineDateText(dateRec gregorian, std::string_view gregorianMonthName,
                              std::string_view separator) {
    const dateRec j = gregorianToJalali(gregorian.year, gregorian.month, gregorian.day);
    const dateRec h = hijriDayOf(gregorian).date;
    std::string text = dateLine(j, jalaliMonthName(j.month));
    text += separator;
    text += dateLine(h, hijriMonthName(h.month));
    text += separator;
    text += dateLine(gregorian, gregorianMonthName);
    return text;
}

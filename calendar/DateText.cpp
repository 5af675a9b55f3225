// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateText.h"

#include "HijriCalendar.h"

namespace {

std::string dateLine(dateRec d, std::string_view monthName, Digits digits) {
    std::string line = inDigits(std::to_string(d.day), digits);
    line += ' ';
    line += monthName;
    line += ' ';
    line += inDigits(std::to_string(d.year), digits);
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

std::string threeLineDateText(dateRec gregorian, Digits digits, std::string_view separator) {
    const dateRec j = gregorianToJalali(gregorian.year, gregorian.month, gregorian.day);
    const dateRec h = hijriDayOf(gregorian).date;
    std::string text = dateLine(j, jalaliMonthName(j.month), digits);
    text += separator;
    text += dateLine(h, hijriMonthName(h.month), digits);
    text += separator;
    text += dateLine(gregorian, gregorianMonthName(gregorian.month), digits);
    return text;
}

std::string withPersianLetters(std::string_view text) {
    std::string out(text);
    // In UTF-8: U+0643 D9 83, U+0649 D9 89, U+064A D9 8A; U+06A9 DA A9, U+06CC DB 8C. A lead
    // byte D9 never continues a character, so the pair is always a whole letter.
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        if (out[i] != '\xD9') continue;
        if (out[i + 1] == '\x83') {
            out[i] = '\xDA';
            out[i + 1] = '\xA9';
        } else if (out[i + 1] == '\x89' || out[i + 1] == '\x8A') {
            out[i] = '\xDB';
            out[i + 1] = '\x8C';
        }
    }
    return out;
}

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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "Pages.h"

#include "DateText.h"
#include "HijriLib.h"
#include "JalaliLib.h"
#include "Timetable.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <string_view>

namespace timetable {

namespace {

// Around a signed number or a clock offset, so that its sign stays on its left in a
// right-to-left line: a left-to-right isolate.
constexpr std::string_view kLeftToRight = "\u2066";
constexpr std::string_view kPopIsolate = "\u2069";
constexpr std::string_view kDash = "—";
constexpr std::string_view kRangeDash = " – ";
constexpr std::string_view kFooter = "تهیه‌شده با Daylune";

std::string number(long n, Digits digits) {
    return inDigits(std::to_string(n), digits);
}

// A real with two decimals and the Persian decimal separator (U+066B) in Persian digits.
std::string decimal(double value, Digits digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string out = text;
    if (digits == Digits::persian) {
        const std::size_t point = out.find('.');
        if (point != std::string::npos) out.replace(point, 1, "\u066B");
    }
    return inDigits(out, digits);
}

std::string clockText(double hours, Digits digits) {
    if (std::isnan(hours)) return std::string(kDash);
    return inDigits(formatClockTime(hours), digits);
}

using MonthName = std::string_view (*)(std::uint16_t) noexcept;

std::string dayAndMonth(dateRec d, MonthName name, Digits digits) {
    return number(d.day, digits) + ' ' + std::string(name(d.month));
}

// The months from first to last: "رجب ۱۴۴۸", "جمادی‌الثانی – رجب ۱۴۴۸"
// or "دسامبر ۲۰۲۶ – ژانویه ۲۰۲۷".
std::string monthSpan(dateRec first, dateRec last, MonthName name, Digits digits) {
    const std::string lastText = std::string(name(last.month)) + ' ' + number(last.year, digits);
    if (first.year == last.year && first.month == last.month) return lastText;
    std::string text(name(first.month));
    if (first.year != last.year) text += ' ' + number(first.year, digits);
    return text + std::string(kRangeDash) + lastText;
}

std::string hijriSpan(const CalendarDay& first, const CalendarDay& last, Digits digits) {
    return monthSpan(first.hijri.date, last.hijri.date, hijriMonthName, digits);
}
std::string gregorianSpan(const CalendarDay& first, const CalendarDay& last, Digits digits) {
    return monthSpan(first.gregorian, last.gregorian, gregorianMonthName, digits);
}
std::string jalaliSpan(const CalendarDay& first, const CalendarDay& last, Digits digits) {
    return monthSpan(first.jalali, last.jalali, jalaliMonthName, digits);
}

std::string_view sourceName(HijriSource source) {
    switch (source) {
    case HijriSource::published:
        return "منتشرشده در تقویم رسمی";
    case HijriSource::observed:
        return "پس از رؤیت هلال";
    case HijriSource::predicted:
        return "پیش‌بینی؛ ممکن است پس از رؤیت هلال یک روز "
               "جابه‌جا "
               "شود";
    case HijriSource::arithmetic:
        return "تقویم قمری محاسباتی";
    }
    return {};
}

// Where the month's Hijri dates come from: the calendar in force and the kinds of its rows.
std::string hijriLine(const MonthTimetable& table, Digits digits) {
    std::string line = "تاریخ قمری: ";
    if (table.hijriMode == HijriMode::arithmetic) {
        line += sourceName(HijriSource::arithmetic);
    } else {
        line += "جدول ماه‌های قمری ایران (مرکز تقویم مؤسسهٔ "
                "ژئوفیزیک "
                "دانشگاه "
                "تهران)";
        std::set<HijriSource> sources;
        for (const TimetableDay& d : table.days) sources.insert(d.day.date.hijri.source);
        std::string kinds;
        for (const HijriSource s : sources)
            kinds += (kinds.empty() ? "" : "، ") + std::string(sourceName(s));
        if (!kinds.empty()) line += "؛ " + kinds;
    }
    if (table.hijriCorrection != 0) {
        line += "؛ با تصحیح دستی ";
        line += kLeftToRight;
        line += (table.hijriCorrection > 0 ? "+" : "\u2212") +
                number(std::abs(table.hijriCorrection), digits);
        line += kPopIsolate;
        line += " روز";
    }
    return line;
}

// The occasions of the days as lines "۱۰ دی: ..." in order, holidays red; only the holidays'
// when onlyHolidays.
std::vector<PageLine> occasionLines(const std::vector<const DayInfo*>& days, bool hijriFirst,
                                    bool onlyHolidays, Digits digits) {
    std::vector<PageLine> lines;
    for (const DayInfo* day : days) {
        const std::string date = hijriFirst
                                     ? dayAndMonth(day->date.hijri.date, hijriMonthName, digits)
                                     : dayAndMonth(day->date.jalali, jalaliMonthName, digits);
        for (std::size_t i = 0; i < day->occasions.size(); ++i) {
            const bool holiday = day->occasionHolidays[i];
            if (onlyHolidays && !holiday) continue;
            lines.push_back(
                {date + ": " + inDigits(withPersianLetters(day->occasions[i]), digits), holiday});
        }
    }
    return lines;
}

// The small number of a day in another calendar: its month's name beside it on the month's
// first day and on the grid's first cell, so that a reader sees where each month begins.
std::string smallNumber(dateRec d, MonthName name, bool first, Digits digits) {
    return d.day == 1 || first ? dayAndMonth(d, name, digits) : number(d.day, digits);
}

std::vector<GridCell> gridCells(const MonthGrid& grid, bool withOthers, Digits digits) {
    std::vector<GridCell> cells;
    cells.reserve(grid.days.size());
    for (std::size_t i = 0; i < grid.days.size(); ++i) {
        const DayInfo& day = grid.days[i];
        GridCell cell;
        cell.row = grid.rowOf(i);
        cell.column = grid.columnOf(i);
        cell.jalali = number(day.date.jalali.day, digits);
        if (withOthers) {
            cell.gregorian = smallNumber(day.date.gregorian, gregorianMonthName, i == 0, digits);
            cell.hijri = smallNumber(day.date.hijri.date, hijriMonthName, i == 0, digits);
        }
        cell.holiday = day.holiday;
        cell.red = day.holiday || day.isFriday();
        cells.push_back(std::move(cell));
    }
    return cells;
}

} // namespace

std::string placeLine(const std::string& name, double latitude, double longitude, Digits digits) {
    std::string line = "مکان: ";
    if (!name.empty()) line += name + "، ";
    line +=
        "عرض " + decimal(std::abs(latitude), digits) + "° " + (latitude >= 0 ? "شمالی" : "جنوبی");
    line +=
        "، طول " + decimal(std::abs(longitude), digits) + "° " + (longitude >= 0 ? "شرقی" : "غربی");
    return line;
}

std::string clockLine(double timeZone, Digits digits) {
    if (timeZone == 0) return "ساعت: به وقت ساعت سیستم، با ساعت تابستانی اگر باشد";
    const long minutes = std::lround(std::abs(timeZone) * 60);
    char hm[48];
    std::snprintf(hm, sizeof hm, "%ld:%02ld", minutes / 60, minutes % 60);
    std::string line = "ساعت: به وقت گرینویچ ";
    line += kLeftToRight;
    line += (timeZone > 0 ? "+" : "\u2212") + inDigits(hm, digits);
    line += kPopIsolate;
    return line;
}

std::string methodLine(unsigned method, int asrMethod) {
    std::string line = "روش محاسبه: ";
    line += method < kMethodNames.size() ? kMethodNames[method] : kMethodNames[0];
    if (asrMethod == 1) line += "، عصر به روش حنفی";
    return line;
}

TimetablePage timetablePage(const MonthTimetable& table, Digits digits) {
    TimetablePage page;
    const bool hijri = table.kind == MonthKind::hijri;
    page.title = "اوقات شرعی ";
    page.title += hijri ? "ماه " + std::string(hijriMonthName(table.month))
                        : std::string(jalaliMonthName(table.month));
    page.title += ' ' + number(table.year, digits);
    if (!table.days.empty()) {
        const CalendarDay& first = table.days.front().day.date;
        const CalendarDay& last = table.days.back().day.date;
        page.subtitle = (hijri ? jalaliSpan(first, last, digits) : hijriSpan(first, last, digits)) +
                        "  |  " + gregorianSpan(first, last, digits);
    }
    const Place& place = table.place;
    page.header = {placeLine(place.name, place.latitude, place.longitude, digits),
                   clockLine(place.timeZone, digits) + "  |  " +
                       methodLine(place.method, place.asrMethod),
                   hijriLine(table, digits)};

    page.columns = {"روز",
                    hijri ? "قمری" : "شمسی",
                    hijri ? "شمسی" : "قمری",
                    "میلادی",
                    "اذان صبح",
                    "طلوع آفتاب",
                    "اذان ظهر",
                    "عصر",
                    "غروب آفتاب",
                    "اذان مغرب",
                    "عشا",
                    "نیمه‌شب شرعی"};
    page.dateColumns = 4;
    std::vector<const DayInfo*> days;
    for (const TimetableDay& d : table.days) {
        const CalendarDay& c = d.day.date;
        TimetablePage::Row row;
        row.cells.reserve(page.columns.size());
        row.cells.emplace_back(kPersianWeekdayNames[d.day.weekday - 1]);
        if (hijri) {
            row.cells.push_back(number(c.hijri.date.day, digits));
            row.cells.push_back(dayAndMonth(c.jalali, jalaliMonthName, digits));
        } else {
            row.cells.push_back(number(c.jalali.day, digits));
            row.cells.push_back(dayAndMonth(c.hijri.date, hijriMonthName, digits));
        }
        row.cells.push_back(dayAndMonth(c.gregorian, gregorianMonthName, digits));
        for (const std::size_t t : {kFajr, kSunrise, kDhuhr, kAsr, kSunset, kMaghrib, kIsha})
            row.cells.push_back(clockText(d.times[t], digits));
        row.cells.push_back(clockText(d.midnight, digits));
        row.holiday = d.day.holiday;
        row.friday = d.day.isFriday();
        page.rows.push_back(std::move(row));
        days.push_back(&d.day);
    }
    page.notes = occasionLines(days, hijri, true, digits);
    if (!page.notes.empty())
        page.notes.insert(page.notes.begin(), PageLine{"تعطیلات رسمی این ماه:", false});
    page.footer = std::string(kFooter);
    return page;
}

CalendarPage calendarPage(const MonthGrid& grid, Digits digits) {
    CalendarPage page;
    page.title = std::string(jalaliMonthName(grid.month)) + ' ' + number(grid.year, digits);
    if (!grid.days.empty()) {
        const CalendarDay& first = grid.days.front().date;
        const CalendarDay& last = grid.days.back().date;
        page.subtitle =
            gregorianSpan(first, last, digits) + "  |  " + hijriSpan(first, last, digits);
    }
    for (std::size_t i = 0; i < 7; ++i) page.weekdays[i] = kPersianWeekdayNames[i];
    page.rows = grid.rows();
    page.cells = gridCells(grid, true, digits);
    std::vector<const DayInfo*> days;
    for (const DayInfo& d : grid.days) days.push_back(&d);
    page.occasions = occasionLines(days, false, false, digits);
    page.footer = std::string(kFooter);
    return page;
}

YearPage yearPage(const YearCalendar& year, Digits digits) {
    YearPage page;
    page.title = "تقویم سال " + number(year.year, digits);
    for (std::size_t i = 0; i < 7; ++i) page.weekdayInitials[i] = kPersianWeekdayInitials[i];
    std::size_t start = 0;
    for (std::size_t m = 0; m < 12; ++m) {
        const MonthGrid& grid = year.months[m];
        YearPage::Month& month = page.months[m];
        month.name = jalaliMonthName(grid.month);
        if (!grid.days.empty())
            month.subtitle = gregorianSpan(grid.days.front().date, grid.days.back().date, digits) +
                             "  |  " +
                             hijriSpan(grid.days.front().date, grid.days.back().date, digits);
        month.rows = grid.rows();
        month.cells = gridCells(grid, false, digits);
        page.monthStarts[m] = start;
        start += grid.days.size();
    }
    page.footer = std::string(kFooter);

    page.plotTitle = "اوقات شرعی سال " + number(year.year, digits);
    const Place& place = year.place;
    page.plotHeader = {placeLine(place.name, place.latitude, place.longitude, digits),
                       clockLine(place.timeZone, digits) + "  |  " +
                           methodLine(place.method, place.asrMethod)};
    page.curveNames = {"اذان صبح", "طلوع آفتاب", "اذان ظهر", "عصر", "اذان مغرب", "عشا"};
    page.curves.reserve(year.times.size());
    for (const DayTimes& t : year.times)
        page.curves.push_back({t[kFajr], t[kSunrise], t[kDhuhr], t[kAsr], t[kMaghrib], t[kIsha]});
    for (int h = 0; h <= 24; ++h) page.hourLabels[std::size_t(h)] = number(h, digits);

    // A step of noon, which moves by seconds from one day to the next, is the clock's change.
    std::string changes;
    for (std::size_t i = 1; i < year.times.size(); ++i) {
        const double step = year.times[i][kDhuhr] - year.times[i - 1][kDhuhr];
        if (std::abs(step) < 0.25) continue;
        std::size_t m = 11;
        while (m > 0 && page.monthStarts[m] > i) --m;
        const dateRec j = year.months[m].days[i - page.monthStarts[m]].date.jalali;
        changes += (changes.empty() ? "" : "، ") + dayAndMonth(j, jalaliMonthName, digits);
    }
    page.plotNote =
        changes.empty()
            ? "ساعت رسمی در این سال تغییر نمی‌کند."
            : "پله‌های منحنی‌ها تغییر ساعت رسمی است: " + changes +
                  ".";
    return page;
}

} // namespace timetable

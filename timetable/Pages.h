// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the printed pages, built from the numbers of Timetable.h: every title, header
// line and cell as the page shows it, in Persian with the program's digits. The print part only
// lays these out; so what a page says is decided, and tested, here.
//
//     const TimetablePage page = timetablePage(jalaliTimetable(1405, 10, place, eventsOf),
//                                              Digits::persian);
//     page.title;              // "اوقات شرعی دی ۱۴۰۵"
//     page.rows[0].cells[0];   // "دوشنبه"
//
// The structs below hold texts and numbers only, so that the print part includes this header
// without linking anything of the program.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

enum class Digits;

namespace timetable {

struct MonthTimetable;
struct MonthGrid;
struct YearCalendar;

// A line of text below a table or a grid; red for a holiday.
struct PageLine {
    std::string text;
    bool red = false;
};

struct TimetablePage {
    std::string title;                // "اوقات شرعی دی ۱۴۰۵"
    std::string subtitle;             // the months of the other two calendars it spans
    std::vector<std::string> header;  // place and coordinates, time, method, Hijri dates
    std::vector<std::string> columns; // titles, the first the rightmost
    std::size_t dateColumns = 0;      // the first columns name the day, the others are times
    struct Row {
        std::vector<std::string> cells; // one per column
        bool holiday = false;           // printed red
        bool friday = false;            // shaded
    };
    std::vector<Row> rows;       // one a day, in order
    std::vector<PageLine> notes; // the month's holidays
    std::string footer;
};

// The number of a day in a cell of a month's grid and the two small numbers beside it.
struct GridCell {
    int row = 0;    // [0, 5]
    int column = 1; // [1, 7], 1 Saturday (the rightmost)
    std::string jalali;
    std::string gregorian; // the Gregorian day, with its month's name on the month's first
    std::string hijri;     // the same for the Hijri day
    bool red = false;      // a Friday or a holiday
    bool holiday = false;
};

struct CalendarPage {
    std::string title;                   // "دی ۱۴۰۵"
    std::string subtitle;                // the Gregorian and Hijri months it spans
    std::array<std::string, 7> weekdays; // Saturday first
    int rows = 5;
    std::vector<GridCell> cells;
    std::vector<PageLine> occasions; // "۱ دی: ..." in order of the days
    std::string footer;
};

struct YearPage {
    std::string title; // "تقویم ۱۴۰۵"
    struct Month {
        std::string name;     // "فروردین"
        std::string subtitle; // the Gregorian months it spans
        int rows = 5;
        std::vector<GridCell> cells; // the Jalali numbers only
    };
    std::array<Month, 12> months;
    std::array<std::string, 7> weekdayInitials; // Saturday first
    std::string footer;

    // The second page: the year's prayer times as curves over its days.
    std::string plotTitle;
    std::vector<std::string> plotHeader;       // place, time, method
    std::array<std::string, 6> curveNames;     // fajr, sunrise, dhuhr, asr, maghrib, isha
    std::vector<std::array<double, 6>> curves; // hours of each day, NaN where none
    std::array<std::size_t, 12> monthStarts{}; // the day index each month starts at
    std::array<std::string, 25> hourLabels;    // "۰" .. "۲۴"
    std::string plotNote;                      // what the steps of the curves are
};

// The timetable's texts. Times are HH:MM on the day's clock; a time that does not exist that
// day is a dash.
TimetablePage timetablePage(const MonthTimetable& table, Digits digits);
CalendarPage calendarPage(const MonthGrid& grid, Digits digits);
YearPage yearPage(const YearCalendar& year, Digits digits);

// The place as the header names it: its name, then its coordinates ("۳۵٫۷۰° شمالی، ۵۱٫۴۰°
// شرقی"); the clock ("به وقت گرینویچ +۳:۳۰", or the system's); the method.
std::string placeLine(const std::string& name, double latitude, double longitude, Digits digits);
std::string clockLine(double timeZone, Digits digits);
std::string methodLine(unsigned method, int asrMethod);

} // namespace timetable

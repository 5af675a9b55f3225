// SPDX-License-Identifier: GPL-3.0-or-later
// What a printed page holds, in numbers: a month's prayer timetable (a Jalali month, or a lunar
// month such as Ramadan), a month's calendar grid with its occasions, and a year at a glance
// with the year's prayer times for a plot. Pages.h turns them into the texts a page shows.
//
//     applyPrayerSettings(settings);                   // the engine's method, as for the tray
//     const Place place{"تهران", 35.7, 51.4, 3.5, kTehranMethod, 0};
//     const MonthTimetable dey = jalaliTimetable(1405, 10, place, eventsOf);
//     dey.days.size();                                 // 30, 1 Dey to 30 Dey
//     dey.days[0].times[kFajr];                        // hours of the clock, NaN where none
//     const std::optional<MonthTimetable> ramadan = hijriTimetable(1448, 9, place, eventsOf);
//
// The times come from the prayer engine as the caller set it up (applyPrayerSettings): the
// place's method is named in the page header, the engine computes with its own. The Hijri dates
// are those of hijriCalendar(); a day's occasions and holiday come from the events source the
// caller passes (events::daysEvents over the active packages, or nothing).
//
// Plain structs and functions of their arguments, without Qt: daylune-cli builds them, the
// print part renders them.
#pragma once

#include "EventsDB.h"
#include "HijriCalendar.h"
#include "PrayTimeLib.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace timetable {

// Where and how the times are computed, as a page's header names it.
struct Place {
    std::string name;           // empty for coordinates typed by hand
    double latitude = 0;        // degrees, north positive
    double longitude = 0;       // degrees, east positive
    double timeZone = 0;        // hours east of UTC; 0: the system's clock, summer time included
    std::uint16_t method = 0;   // row of kMethodTableStart
    std::int16_t asrMethod = 0; // 0 standard, 1 Hanafi
};

// The events of each of the days given, in order; an empty function gives none.
using EventsOfDays = std::function<std::vector<events::DayEvents>(const std::vector<CalendarDay>&)>;

// One day in the three calendars with what a calendar shows of it.
struct DayInfo {
    CalendarDay date;
    std::uint16_t weekday = 0; // 1 Saturday .. 7 Friday, as the month view's columns
    bool holiday = false;      // an occasion of the day is a holiday
    std::vector<std::string> occasions;
    std::vector<bool> occasionHolidays; // of each occasion
    bool isFriday() const { return weekday == 7; }
};

// Saturday = 1 .. Friday = 7.
std::uint16_t jalaliWeekday(dateRec gregorian) noexcept;

struct TimetableDay {
    DayInfo day;
    DayTimes times{};    // hours of the day's clock, as calcPrayHours gives them
    double midnight = 0; // the Islamic midnight after the day, calcMidnightHours
};

enum class MonthKind : std::uint8_t { jalali, hijri };

struct MonthTimetable {
    MonthKind kind = MonthKind::jalali;
    std::uint16_t year = 0; // of the month's calendar
    std::uint16_t month = 0;
    Place place;
    HijriMode hijriMode = HijriMode::iranTable; // of hijriCalendar() when it was made
    int hijriCorrection = 0;
    std::vector<TimetableDay> days; // the month's days in order
};

// The days of a Jalali month in order.
std::vector<CalendarDay> jalaliMonthDays(std::uint16_t year, std::uint16_t month);
// The days of a lunar month by hijriCalendar() in order (29 or 30); nothing when the month does
// not lie within the program's domain.
std::optional<std::vector<CalendarDay>> hijriMonthDays(std::uint16_t year, std::uint16_t month);

// The days with their weekday and their events.
std::vector<DayInfo> dayInfos(const std::vector<CalendarDay>& days, const EventsOfDays& eventsOf);

// The timetable of those days at the place, by the prayer engine as it is set up.
MonthTimetable monthTimetable(MonthKind kind, std::uint16_t year, std::uint16_t month,
                              const std::vector<CalendarDay>& days, const Place& place,
                              const EventsOfDays& eventsOf);
MonthTimetable jalaliTimetable(std::uint16_t year, std::uint16_t month, const Place& place,
                               const EventsOfDays& eventsOf);
std::optional<MonthTimetable> hijriTimetable(std::uint16_t year, std::uint16_t month,
                                             const Place& place, const EventsOfDays& eventsOf);

// A Jalali month as the month view lays it out: rows of seven days, Saturday in column 1 (the
// rightmost on the page).
struct MonthGrid {
    std::uint16_t year = 0;  // Jalali
    std::uint16_t month = 0; // [1, 12]
    std::vector<DayInfo> days;
    std::uint16_t firstColumn = 1; // column of the first day, 1 Saturday .. 7 Friday
    // Rows the days take, [4, 6].
    int rows() const { return (firstColumn - 1 + static_cast<int>(days.size()) + 6) / 7; }
    // Row [0, 5] and column [1, 7] of the day at index i.
    int rowOf(std::size_t i) const { return (firstColumn - 1 + static_cast<int>(i)) / 7; }
    int columnOf(std::size_t i) const { return (firstColumn - 1 + static_cast<int>(i)) % 7 + 1; }
};

MonthGrid monthGrid(std::uint16_t year, std::uint16_t month, const EventsOfDays& eventsOf);

// A Jalali year: its twelve months, and for the plot the times of every one of its days.
struct YearCalendar {
    std::uint16_t year = 0;
    std::array<MonthGrid, 12> months;
    Place place;
    std::vector<DayTimes> times; // one a day from 1 Farvardin, 365 or 366
};

// One read of the events for the whole year.
YearCalendar yearCalendar(std::uint16_t year, const Place& place, const EventsOfDays& eventsOf);

} // namespace timetable

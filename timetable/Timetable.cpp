// SPDX-License-Identifier: GPL-3.0-or-later
#include "Timetable.h"

#include "HijriLib.h"
#include "JalaliLib.h"

#include <cstdint>

namespace timetable {

namespace {

// The first Gregorian day of a lunar month by hijriCalendar(). Iran's table and the user's
// correction move a month's start a few days from the arithmetical calendar's, so the days
// around the arithmetical start are asked.
std::optional<dateRec> hijriMonthStart(std::uint16_t year, std::uint16_t month) {
    // Days before 1 Muharram of the year, then before the month (30 and 29 alternately).
    const std::int64_t yearStart = 1948439 + (year - 1) * std::int64_t{354} + (3 + 11 * year) / 30;
    const std::int64_t jd = yearStart + (59 * (month - 1) + 1) / 2 + 1;
    constexpr dateRec kLastDay =
        jalaliToGregorian(kLastJalaliDay.year, kLastJalaliDay.month, kLastJalaliDay.day);
    constexpr std::int64_t kFirst = gregorianToJulianDay(1600, 3, 20);
    constexpr std::int64_t kLast =
        gregorianToJulianDay(kLastDay.year, kLastDay.month, kLastDay.day);
    for (std::int64_t near = jd - 8; near <= jd + 8; ++near) {
        if (near < kFirst || near > kLast) continue;
        const dateRec g = julianDayToGregorian(static_cast<std::int32_t>(near));
        const dateRec h = hijriDayOf(g).date;
        if (h.year == year && h.month == month && h.day == 1) return g;
    }
    return std::nullopt;
}

TimetableDay timetableDay(DayInfo day, const Place& place) {
    const dateRec g = day.date.gregorian;
    TimetableDay row;
    // Midnight first: it computes the next day as well, and leaves the engine on it.
    row.midnight =
        calcMidnightHours(g.year, g.month, g.day, place.latitude, place.longitude, place.timeZone);
    row.times =
        calcPrayHours(g.year, g.month, g.day, place.latitude, place.longitude, place.timeZone);
    row.day = std::move(day);
    return row;
}

} // namespace

std::uint16_t jalaliWeekday(dateRec gregorian) noexcept {
    return calendar_detail::kIsoToJalaliWeekday[isoWeekday(gregorian)];
}

std::vector<CalendarDay> jalaliMonthDays(std::uint16_t year, std::uint16_t month) {
    const std::uint16_t length = jalaliMonthLength(year, month);
    std::vector<CalendarDay> days;
    days.reserve(length);
    if (length == 0) return days;
    dateRec g = jalaliToGregorian(year, month, 1);
    for (std::uint16_t d = 1; d <= length; ++d, g = nextGregorianDay(g))
        days.push_back(calendarDayOf(g));
    return days;
}

std::optional<std::vector<CalendarDay>> hijriMonthDays(std::uint16_t year, std::uint16_t month) {
    if (month < 1 || month > 12) return std::nullopt;
    const std::optional<dateRec> first = hijriMonthStart(year, month);
    if (!first) return std::nullopt;
    std::vector<CalendarDay> days;
    days.reserve(30);
    dateRec g = *first;
    const std::uint16_t length = hijriDayOf(g).monthLength;
    for (std::uint16_t d = 1; d <= length; ++d, g = nextGregorianDay(g)) {
        days.push_back(calendarDayOf(g));
        // The domain's last day may cut the month short.
        if (!isValidGregorian(nextGregorianDay(g))) break;
    }
    return days;
}

std::vector<DayInfo> dayInfos(const std::vector<CalendarDay>& days, const EventsOfDays& eventsOf) {
    std::vector<events::DayEvents> dayEvents =
        eventsOf ? eventsOf(days) : std::vector<events::DayEvents>(days.size());
    dayEvents.resize(days.size());
    std::vector<DayInfo> infos;
    infos.reserve(days.size());
    for (std::size_t i = 0; i < days.size(); ++i) {
        events::DayEvents& e = dayEvents[i];
        infos.push_back({days[i], jalaliWeekday(days[i].gregorian), e.isHoliday, std::move(e.names),
                         std::move(e.holidays)});
        infos.back().occasionHolidays.resize(infos.back().occasions.size());
    }
    return infos;
}

MonthTimetable monthTimetable(MonthKind kind, std::uint16_t year, std::uint16_t month,
                              const std::vector<CalendarDay>& days, const Place& place,
                              const EventsOfDays& eventsOf) {
    MonthTimetable table;
    table.kind = kind;
    table.year = year;
    table.month = month;
    table.place = place;
    table.hijriMode = hijriCalendar().mode;
    table.hijriCorrection = hijriCalendar().correction;
    table.days.reserve(days.size());
    for (DayInfo& day : dayInfos(days, eventsOf))
        table.days.push_back(timetableDay(std::move(day), place));
    return table;
}

MonthTimetable jalaliTimetable(std::uint16_t year, std::uint16_t month, const Place& place,
                               const EventsOfDays& eventsOf) {
    return monthTimetable(MonthKind::jalali, year, month, jalaliMonthDays(year, month), place,
                          eventsOf);
}

std::optional<MonthTimetable> hijriTimetable(std::uint16_t year, std::uint16_t month,
                                             const Place& place, const EventsOfDays& eventsOf) {
    const std::optional<std::vector<CalendarDay>> days = hijriMonthDays(year, month);
    if (!days) return std::nullopt;
    return monthTimetable(MonthKind::hijri, year, month, *days, place, eventsOf);
}

namespace {

MonthGrid gridOf(std::uint16_t year, std::uint16_t month, std::vector<DayInfo> days) {
    MonthGrid grid;
    grid.year = year;
    grid.month = month;
    grid.firstColumn = jalaliMonthFirstWeekday(year, month);
    grid.days = std::move(days);
    return grid;
}

} // namespace

MonthGrid monthGrid(std::uint16_t year, std::uint16_t month, const EventsOfDays& eventsOf) {
    return gridOf(year, month, dayInfos(jalaliMonthDays(year, month), eventsOf));
}

YearCalendar yearCalendar(std::uint16_t year, const Place& place, const EventsOfDays& eventsOf) {
    YearCalendar calendar;
    calendar.year = year;
    calendar.place = place;
    std::vector<CalendarDay> all;
    all.reserve(366);
    for (std::uint16_t m = 1; m <= 12; ++m) {
        const std::vector<CalendarDay> days = jalaliMonthDays(year, m);
        all.insert(all.end(), days.begin(), days.end());
    }
    std::vector<DayInfo> infos = dayInfos(all, eventsOf);
    std::size_t at = 0;
    for (std::uint16_t m = 1; m <= 12; ++m) {
        const std::size_t length = jalaliMonthLength(year, m);
        std::vector<DayInfo> days(
            std::make_move_iterator(infos.begin() + std::ptrdiff_t(at)),
            std::make_move_iterator(infos.begin() + std::ptrdiff_t(at + length)));
        calendar.months[m - 1] = gridOf(year, m, std::move(days));
        at += length;
    }
    calendar.times.reserve(all.size());
    for (const CalendarDay& day : all) {
        const dateRec g = day.gregorian;
        calendar.times.push_back(
            calcPrayHours(g.year, g.month, g.day, place.latitude, place.longitude, place.timeZone));
    }
    return calendar;
}

} // namespace timetable

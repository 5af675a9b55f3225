// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmNotices.h"

#include "AlarmSchedule.h"
#include "HijriCalendar.h"
#include "HijriLib.h"

#include <string_view>

namespace {

bool blank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

std::string prayerBody(const PrayerDue& due, const Settings& s) {
    std::string body = prayerClockText(due.prayer, due.minute, s.digits);
    if (!s.placeName.empty()) body += " به افق " + s.placeName;
    return body;
}

// "پنج‌شنبه ۲۲ خرداد ۱۴۰۴": the day an event falls on, in the event's calendar.
std::string eventDayText(const events::OwnEvent& e, dateRec reminderDay, Digits digits) {
    const dateRec g = julianDayToGregorian(
        gregorianToJulianDay(reminderDay.year, reminderDay.month, reminderDay.day) + e.daysBefore);
    dateRec shown = g;
    std::string_view month = gregorianMonthName(g.month);
    if (e.calendar == events::EventCalendar::jalali) {
        shown = gregorianToJalali(g.year, g.month, g.day);
        month = jalaliMonthName(shown.month);
    } else if (e.calendar == events::EventCalendar::hijri) {
        shown = hijriDayOf(g).date;
        month = hijriMonthName(shown.month);
    }
    return std::string(persianWeekdayName(g)) + ' ' + inDigits(std::to_string(shown.day), digits) +
           ' ' + std::string(month) + ' ' + inDigits(std::to_string(shown.year), digits);
}

} // namespace

std::vector<AlarmNotice> alarmNotices(const AlarmDue& due, const Settings& s) {
    std::vector<AlarmNotice> notices;
    if (const auto& p = due.prayer; p && p->prayer < prayerNames.size()) {
        if (p->reminder) {
            notices.push_back({NoticeKind::reminder,
                               reminderText(s.reminderMinutes, p->prayer, s.digits),
                               prayerBody(*p, s)});
        } else if (s.notifyPrayer[p->prayer]) {
            std::string title = notificationText(s.notifyMessage, p->prayer);
            if (blank(title)) title = "نماز " + std::string(prayerNames[p->prayer]);
            notices.push_back({NoticeKind::prayer, std::move(title), prayerBody(*p, s)});
        }
    }
    for (const events::OwnEvent& e : due.ownEvents)
        notices.push_back({NoticeKind::ownEvent, events::reminderText(e, s.digits),
                           eventDayText(e, due.day, s.digits)});
    return notices;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmNotices.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// A notice as a failed expectation shows it.
void PrintTo(const AlarmNotice& notice, std::ostream* out) {
    *out << "{" << static_cast<int>(notice.kind) << ", \"" << notice.title << "\", \""
         << notice.body << "\"}";
}

namespace {

using events::EventCalendar;
using events::OwnEvent;
using events::Repeat;

// The settings of the cases: dhohr's and asr's notifications on, Tehran, a reminder 10 minutes
// ahead, the default message; each case changes what it is about.
Settings noticeSettings() {
    Settings s;
    s.notifyPrayer = {false, true, true, false, false};
    s.reminderMinutes = 10;
    return s;
}

OwnEvent ownEvent(std::string title, EventCalendar calendar, int month, int day, int daysBefore) {
    OwnEvent e;
    e.title = std::move(title);
    e.calendar = calendar;
    e.repeat = Repeat::yearly;
    e.month = month;
    e.day = day;
    e.remindMinute = 9 * 60;
    e.daysBefore = daysBefore;
    return e;
}

// Days and weekdays as Iran's calendar gives them: 21 Khordad 1404 was a Wednesday, Nowruz 1404
// a Friday, and Eid al-Fitr 1446 (1 Shawwal) Monday 31 March 2025 in Iran.
const OwnEvent kBirthday = ownEvent("تولد مریم", EventCalendar::jalali, 3, 21, 0);
const OwnEvent kBirthdayAhead = ownEvent("تولد مریم", EventCalendar::jalali, 3, 22, 1);
const OwnEvent kNowruz = ownEvent("نوروز", EventCalendar::jalali, 1, 1, 2);
const OwnEvent kEid = ownEvent("عید فطر", EventCalendar::hijri, 10, 1, 2);
const OwnEvent kChristmas = ownEvent("Christmas", EventCalendar::gregorian, 12, 25, 0);

} // namespace

TEST(AlarmNotices, WhatEachAlarmSays) {
    struct Case {
        const char* what;
        AlarmDue due;
        std::function<void(Settings&)> change;
        std::vector<AlarmNotice> notices;
    };
    const auto same = [](Settings&) {};
    const Case cases[] = {
        {"the prayer: the user's message, its time and place",
         {PrayerDue{1, 726, false}, {}, {2025, 6, 11}},
         same,
         {{NoticeKind::prayer, "وقت  ظهر  است.", "ظهر ۱۲:۰۶ به افق تهران"}}},
        {"a prayer whose notification is off (its call to prayer alone): nothing",
         {PrayerDue{0, 290, false}, {}, {2025, 6, 11}},
         same,
         {}},
        {"the reminder: how long to go, and the prayer's own time",
         {PrayerDue{2, 940, true}, {}, {2025, 6, 11}},
         same,
         {{NoticeKind::reminder, "۱۰ دقیقه تا وقت عصر مانده است.", "عصر ۱۵:۴۰ به افق تهران"}}},
        {"a place typed by hand has no name",
         {PrayerDue{1, 726, false}, {}, {2025, 6, 11}},
         [](Settings& s) { s.placeName.clear(); },
         {{NoticeKind::prayer, "وقت  ظهر  است.", "ظهر ۱۲:۰۶"}}},
        {"a message left empty: the prayer's name",
         {PrayerDue{1, 726, false}, {}, {2025, 6, 11}},
         [](Settings& s) { s.notifyMessage.clear(); },
         {{NoticeKind::prayer, "نماز ظهر", "ظهر ۱۲:۰۶ به افق تهران"}}},
        {"Latin digits, an hour past midnight on the clock",
         {PrayerDue{2, 61, true}, {}, {2025, 6, 11}},
         [](Settings& s) {
             s.digits = Digits::latin;
             s.reminderMinutes = 5;
         },
         {{NoticeKind::reminder, "5 دقیقه تا وقت عصر مانده است.", "عصر 01:01 به افق تهران"}}},
        {"own events: the title, and the day they fall on",
         {{}, {kBirthday, kBirthdayAhead}, {2025, 6, 11}},
         same,
         {{NoticeKind::ownEvent, "تولد مریم", "چهارشنبه ۲۱ خرداد ۱۴۰۴"},
          {NoticeKind::ownEvent, "تولد مریم — فردا",
           "پنج‌شنبه ۲۲ خرداد ۱۴۰۴"}}},
        {"days ahead, into the next Jalali year",
         {{}, {kNowruz}, {2025, 3, 19}},
         same,
         {{NoticeKind::ownEvent, "نوروز — ۲ روز دیگر", "جمعه ۱ فروردین ۱۴۰۴"}}},
        {"a Hijri event's day in the Hijri calendar, into the next month",
         {{}, {kEid}, {2025, 3, 29}},
         same,
         {{NoticeKind::ownEvent, "عید فطر — ۲ روز دیگر", "دوشنبه ۱ شوال ۱۴۴۶"}}},
        {"a Gregorian event's in the Gregorian calendar, Latin digits",
         {{}, {kChristmas}, {2026, 12, 25}},
         [](Settings& s) { s.digits = Digits::latin; },
         {{NoticeKind::ownEvent, "Christmas", "جمعه 25 دسامبر 2026"}}},
        {"the prayer and own events at one minute: the prayer's first",
         {PrayerDue{1, 726, false}, {kBirthday, kBirthdayAhead}, {2025, 6, 11}},
         same,
         {{NoticeKind::prayer, "وقت  ظهر  است.", "ظهر ۱۲:۰۶ به افق تهران"},
          {NoticeKind::ownEvent, "تولد مریم", "چهارشنبه ۲۱ خرداد ۱۴۰۴"},
          {NoticeKind::ownEvent, "تولد مریم — فردا",
           "پنج‌شنبه ۲۲ خرداد ۱۴۰۴"}}},
        {"a prayer with its notification off and an event at one minute: the event's alone",
         {PrayerDue{3, 1230, false}, {kBirthday}, {2025, 6, 11}},
         same,
         {{NoticeKind::ownEvent, "تولد مریم", "چهارشنبه ۲۱ خرداد ۱۴۰۴"}}},
    };
    for (const Case& c : cases) {
        Settings s = noticeSettings();
        c.change(s);
        EXPECT_EQ(alarmNotices(c.due, s), c.notices) << c.what;
    }
}

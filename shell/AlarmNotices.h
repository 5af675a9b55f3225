// SPDX-License-Identifier: GPL-3.0-or-later
// What an alarm says: one notice for the prayer or for its reminder, and one for each of the
// user's own events whose reminder falls at the same minute. A notice's title is the line the
// program's own toast shows; its body, for the desktop's notifications, says the prayer's time
// and the place it is for, or the day the event falls on. The prayer's time is written as the
// tray icon's tooltip writes the coming prayer (prayerClockText), so the two say the same.
//
// A plain function of its arguments, as the schedule is:
//
//     // dhohr at 12:06 in Tehran, its notification on with the default message:
//     alarmNotices({.prayer = PrayerDue{1, 726}, .day = {2025, 6, 11}}, settings);
//     // {{prayer, "وقت  ظهر  است.", "ظهر ۱۲:۰۶ به افق تهران"}}
//     // the reminder of "تولد مریم", a day ahead, at the same minute:
//     // ... {ownEvent, "تولد مریم — فردا", "پنج‌شنبه ۲۲ خرداد
//     ۱۴۰۴"}
#pragma once

#include "JalaliLib.h"
#include "OwnEvents.h"
#include "Settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The prayer alarm of the minute: the prayer itself, or the reminder before it.
struct PrayerDue {
    std::uint16_t prayer = 0; // [0, 4]
    int minute = 0;           // the prayer's own minute of the day on the prayer clock, [0, 1439]
    bool reminder = false;
};

struct AlarmDue {
    std::optional<PrayerDue> prayer;         // none when the minute is only the user's events'
    std::vector<events::OwnEvent> ownEvents; // whose reminders fall at the minute
    dateRec day;                             // the minute's local day (Gregorian)
};

enum class NoticeKind : std::uint8_t {
    prayer,   // the prayer's own notice, which the call to prayer's stop goes with
    reminder, // minutes before a prayer
    ownEvent,
};

struct AlarmNotice {
    NoticeKind kind = NoticeKind::prayer;
    std::string title; // one line; the toast's
    std::string body;
    friend bool operator==(const AlarmNotice&, const AlarmNotice&) = default;
};

// The prayer's notice (only when its notification is on; a reminder always), then the events'
// in the order given. The prayer's title is the user's message with the prayer's name
// (notificationText), or "نماز ظهر" when the message leaves nothing to read; a reminder's is
// reminderText; an event's is events::reminderText. A prayer's body is "ظهر ۱۲:۰۶ به افق تهران"
// (no place for coordinates typed by hand); an event's the weekday and the date it falls on, in
// the event's own calendar. Numbers in the settings' digits.
std::vector<AlarmNotice> alarmNotices(const AlarmDue& due, const Settings& settings);

// The command that stops the call to prayer, in the tray's menu and on the prayer's notice.
inline constexpr const char* kStopCallToPrayerLabel = "توقف پخش اذان";

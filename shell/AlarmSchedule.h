// SPDX-License-Identifier: GPL-3.0-or-later
// Which prayer the alarm waits for next, and how long; and the text the notification shows.
//
// Plain functions of their arguments: "now" and the day's prayer minutes come from the caller,
// so every case can be tried without a clock.
//
//     // 12:10:25, all alarms on, dhohr 12:05, asr 15:40:
//     nextAlarm({300, 725, 940, 1100, 1160}, allOn, allOn, {12, 10, 25});  // asr, 12'575'000 ms
//     notificationText("وقت <time> است.", 1);                              // "وقت  ظهر  است."
//     // 12:10:25 with a reminder 10 minutes before, notifications on:
//     nextAlarm(day, allOff, allOn, {12, 10, 25}, 10);  // asr's reminder at 15:30, 12'575'000 ms
//                                                       //   - 600'000 ms
#pragma once

#include "JalaliLib.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// By prayer index: 0 sobh, 1 dhohr, 2 asr, 3 maghrib, 4 isha.
inline constexpr std::array<std::string_view, 5> prayerNames = {"صبح", "ظهر", "عصر", "مغرب", "عشا"};

// A prayer's minute of the day (0..1439) for each prayer index; no value for a time the sun
// does not give that day (polar day or night).
using PrayerMinutes = std::array<std::optional<int>, 5>;
using PrayerSwitches = std::array<bool, 5>;

struct ClockTime {
    int hour = 0;   // [0, 23]
    int minute = 0; // [0, 59]
    int second = 0; // [0, 59]
};

struct NextAlarm {
    std::uint16_t prayer = 0;    // [0, 4]
    std::int64_t intervalMs = 0; // to second 0 of the alarm's minute; [1000, 86'400'000]
    bool reminder = false;       // the notification some minutes before the prayer
    friend constexpr bool operator==(NextAlarm, NextAlarm) = default;
};

inline constexpr int kMaxReminder = 60; // minutes

// The first alarm after the current minute, today or (past the last of them) tomorrow at the
// same minute: a prayer whose notification or call to prayer is on, or, when reminderMinutes
// is 1 to 60, the reminder that many minutes before a prayer whose notification is on (before
// midnight for a prayer soon after it). An alarm's own minute counts as passed, so an alarm that
// reschedules at its minute moves on to the next one. Prayers whose alarms are both off, and
// prayers that do not exist today, are stepped over. Of two alarms at the same minute a prayer
// wins over a reminder, then the lower index; the other is not given. No value when no prayer
// has an alarm on or none exists.
std::optional<NextAlarm> nextAlarm(const PrayerMinutes& minutes, const PrayerSwitches& playAzan,
                                   const PrayerSwitches& notifyPrayer, ClockTime now,
                                   int reminderMinutes = 0);

// Where the alarm falls on the clock: days after now's day (0 or 1) and the minute of that day.
// The caller sets its timer for that clock time in its zone, which is right also on a day the
// clock jumps for summer time, where a count of minutes from now is an hour off.
struct AlarmClockTime {
    int dayOffset = 0; // [0, 1]
    int minute = 0;    // [0, 1439]
    friend constexpr bool operator==(AlarmClockTime, AlarmClockTime) = default;
};
AlarmClockTime alarmClockTime(ClockTime now, const NextAlarm& alarm);

// A prayer field of the engine's minutes-of-day form read as a minute: decimal digits only, in
// [0, 1439]. "00:00", the engine's mark for a time that does not exist, gives no value.
std::optional<int> prayerMinute(std::string_view field);

// The notification text: the template with its first "<time>" replaced by the prayer's name
// with one space on either side; a template without "<time>" stays as it is.
std::string notificationText(std::string_view messageTemplate, std::uint16_t prayer);

// The reminder's text: "۱۰ دقیقه تا وقت ظهر مانده است."
std::string reminderText(int minutes, std::uint16_t prayer, Digits digits);

// The next of the five prayers after now on a day's minutes (their alarms aside), and how many
// minutes until it: with tomorrowFajr, sobh tomorrow once today's isha has passed. For the tray
// icon's tooltip. No value when no prayer exists.
struct ComingPrayer {
    std::uint16_t prayer = 0; // [0, 4]
    int minute = 0;           // [0, 1439], its minute of the day
    int minutesUntil = 0;     // [1, 1440]
    friend constexpr bool operator==(ComingPrayer, ComingPrayer) = default;
};
std::optional<ComingPrayer> comingPrayer(const PrayerMinutes& minutes, ClockTime now,
                                         std::optional<int> tomorrowFajr);

// "ظهر ۱۲:۰۶ — ۲ ساعت و ۱۵ دقیقه دیگر": the prayer, its clock time and the wait, in Persian.
std::string comingPrayerText(const ComingPrayer& coming, Digits digits);

// "ظهر ۱۲:۰۶": the prayer and its minute of the day on the clock, as the tooltip and the
// notifications write it; empty for a prayer index out of range.
std::string prayerClockText(std::uint16_t prayer, int minute, Digits digits);

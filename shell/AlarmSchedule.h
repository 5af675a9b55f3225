// Which prayer the alarm waits for next, and how long; and the text the notification shows.
//
// Plain functions of their arguments: "now" and the day's prayer minutes come from the caller,
// so every case can be tried without a clock.
//
//     // 12:10:25, all alarms on, dhohr 12:05, asr 15:40:
//     nextAlarm({300, 725, 940, 1100, 1160}, allOn, allOn, {12, 10, 25});  // asr, 12'575'000 ms
//     notificationText("وقت <time> است.", 1);                              // "وقت  ظهر  است."
#pragma once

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
    std::int64_t intervalMs = 0; // to second 0 of the prayer's minute; [1000, 86'400'000]
    friend constexpr bool operator==(NextAlarm, NextAlarm) = default;
};

// The first prayer after the current minute whose notification or call to prayer is on, today
// or (past the last of them) tomorrow at the same minute. A prayer's own minute counts as
// passed, so an alarm that reschedules at its prayer moves on to the next one. Prayers whose
// alarms are both off, and prayers that do not exist today, are stepped over. Of two prayers at
// the same minute the lower index wins. No value when no prayer has an alarm on or none exists.
std::optional<NextAlarm> nextAlarm(const PrayerMinutes& minutes, const PrayerSwitches& playAzan,
                                   const PrayerSwitches& notifyPrayer, ClockTime now);

// A prayer field of the engine's minutes-of-day form read as a minute: decimal digits only, in
// [0, 1439]. "00:00", the engine's mark for a time that does not exist, gives no value.
std::optional<int> prayerMinute(std::string_view field);

// The notification text: the template with its first "<time>" replaced by the prayer's name
// with one space on either side; a template without "<time>" stays as it is.
std::string notificationText(std::string_view messageTemplate, std::uint16_t prayer);

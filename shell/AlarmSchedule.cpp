// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmSchedule.h"

#include "JalaliLib.h"

#include <charconv>

namespace {

constexpr int kDay = 24 * 60;

// Minutes from now's minute to a minute of the day, today or tomorrow: [1, 1440].
int minutesUntil(int m, int t) {
    return t > m ? t - m : kDay - m + t;
}

} // namespace

std::optional<NextAlarm> nextAlarm(const PrayerMinutes& minutes, const PrayerSwitches& playAzan,
                                   const PrayerSwitches& notifyPrayer, ClockTime now,
                                   int reminderMinutes) {
    const int m = now.hour * 60 + now.minute; // [0, 1439]
    const bool reminders = reminderMinutes > 0 && reminderMinutes <= kMaxReminder;
    std::optional<NextAlarm> best;
    int bestWait = kDay + 1;
    const auto consider = [&](std::uint16_t p, int t, bool reminder) {
        const int wait = minutesUntil(m, t);
        // Prayers are looked at before reminders, each in index order: the first at a minute
        // stays.
        if (wait >= bestWait) return;
        bestWait = wait;
        best = NextAlarm{p, std::int64_t{wait} * 60000 - std::int64_t{now.second} * 1000, reminder};
    };
    for (std::uint16_t p = 0; p < 5; ++p)
        if (minutes[p] && (playAzan[p] || notifyPrayer[p])) consider(p, *minutes[p], false);
    for (std::uint16_t p = 0; reminders && p < 5; ++p)
        if (minutes[p] && notifyPrayer[p])
            consider(p, (*minutes[p] - reminderMinutes + kDay) % kDay, true);
    return best;
}

AlarmClockTime alarmClockTime(ClockTime now, const NextAlarm& alarm) {
    const int m = now.hour * 60 + now.minute;
    const auto wait = static_cast<int>((alarm.intervalMs + now.second * 1000) / 60000);
    return {(m + wait) / kDay, (m + wait) % kDay};
}

std::optional<int> prayerMinute(std::string_view field) {
    int value = 0;
    const char* end = field.data() + field.size();
    const auto [ptr, error] = std::from_chars(field.data(), end, value);
    if (field.empty() || field.front() == '-' || error != std::errc{} || ptr != end) return {};
    if (value > 1439) return {};
    return value;
}

std::string notificationText(std::string_view messageTemplate, std::uint16_t prayer) {
    constexpr std::string_view kPlaceholder = "<time>";
    const std::size_t at = messageTemplate.find(kPlaceholder);
    if (at == std::string_view::npos || prayer >= prayerNames.size())
        return std::string(messageTemplate);
    std::string text(messageTemplate.substr(0, at));
    text += ' ';
    text += prayerNames[prayer];
    text += ' ';
    text += messageTemplate.substr(at + kPlaceholder.size());
    return text;
}

std::string reminderText(int minutes, std::uint16_t prayer, Digits digits) {
    if (prayer >= prayerNames.size()) return {};
    return inDigits(std::to_string(minutes), digits) + " دقیقه تا وقت " +
           std::string(prayerNames[prayer]) + " مانده است.";
}

std::optional<ComingPrayer> comingPrayer(const PrayerMinutes& minutes, ClockTime now,
                                         std::optional<int> tomorrowFajr) {
    const int m = now.hour * 60 + now.minute;
    std::optional<ComingPrayer> best;
    const auto consider = [&](std::uint16_t p, int t, int wait) {
        if (!best || wait < best->minutesUntil) best = ComingPrayer{p, t, wait};
    };
    for (std::uint16_t p = 0; p < 5; ++p)
        if (minutes[p] && *minutes[p] > m) consider(p, *minutes[p], *minutes[p] - m);
    // Past the day's last prayer, the next is tomorrow's dawn.
    if (!best && tomorrowFajr) consider(0, *tomorrowFajr, kDay - m + *tomorrowFajr);
    return best;
}

std::string prayerClockText(std::uint16_t prayer, int minute, Digits digits) {
    if (prayer >= prayerNames.size()) return {};
    const int hour = minute / 60 % 24, rest = minute % 60;
    const char clock[5] = {static_cast<char>('0' + hour / 10), static_cast<char>('0' + hour % 10),
                           ':', static_cast<char>('0' + rest / 10),
                           static_cast<char>('0' + rest % 10)};
    return std::string(prayerNames[prayer]) + ' ' +
           inDigits(std::string_view(clock, sizeof clock), digits);
}

std::string comingPrayerText(const ComingPrayer& coming, Digits digits) {
    if (coming.prayer >= prayerNames.size()) return {};
    const int hours = coming.minutesUntil / 60;
    const int rest = coming.minutesUntil % 60;
    std::string wait;
    if (hours > 0) wait = std::to_string(hours) + " ساعت";
    if (hours > 0 && rest > 0) wait += " و ";
    if (rest > 0) wait += std::to_string(rest) + " دقیقه";
    return prayerClockText(coming.prayer, coming.minute, digits) + " — " + inDigits(wait, digits) +
           " دیگر";
}

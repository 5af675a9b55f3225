#include "AlarmSchedule.h"

#include <charconv>

std::optional<NextAlarm> nextAlarm(const PrayerMinutes& minutes, const PrayerSwitches& playAzan,
                                   const PrayerSwitches& notifyPrayer, ClockTime now) {
    constexpr int kDay = 24 * 60;
    const int m = now.hour * 60 + now.minute; // [0, 1439]
    std::optional<NextAlarm> best;
    int bestWait = kDay + 1;
    for (std::uint16_t p = 0; p < 5; ++p) {
        if (!minutes[p] || !(playAzan[p] || notifyPrayer[p])) continue;
        const int t = *minutes[p];
        const int wait = t > m ? t - m : kDay - m + t; // [1, 1440] minutes
        if (wait >= bestWait) continue;
        bestWait = wait;
        best = NextAlarm{p, std::int64_t{wait} * 60000 - std::int64_t{now.second} * 1000};
    }
    return best;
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimeZone.h"

#include <algorithm>
#include <ctime>

namespace platform {

void refreshSystemZone() noexcept {
    tzset();
}

double systemOffsetHoursAt(std::int64_t unixSeconds) noexcept {
    const auto instant = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&instant, &local) == nullptr) return -static_cast<double>(timezone) / 3600.0;
    return static_cast<double>(local.tm_gmtoff) / 3600.0;
}

double systemStandardOffsetHours() noexcept {
    tzset();
    // `timezone` holds the seconds west of UTC of what the zone data calls standard time; the
    // clock in January and July shows whether the zone keeps a "negative summer time" (Dublin)
    // below it. The smaller of them is the standard time; a zone on summer time all year keeps
    // the standard offset of its rule.
    const double rule = -static_cast<double>(timezone) / 3600.0;
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    if (gmtime_r(&now, &today) == nullptr) return rule;
    std::tm midYear{};
    midYear.tm_year = today.tm_year;
    midYear.tm_mday = 1;
    midYear.tm_hour = 12;
    std::tm midSummer = midYear;
    midSummer.tm_mon = 6;
    const std::time_t january = timegm(&midYear);
    const std::time_t july = timegm(&midSummer);
    return std::min({rule, systemOffsetHoursAt(january), systemOffsetHoursAt(july)});
}

} // namespace platform

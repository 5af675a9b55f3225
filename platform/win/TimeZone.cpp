// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimeZone.h"

#include <algorithm>
#include <ctime>

#include <windows.h>

namespace platform {

void refreshSystemZone() noexcept {
    _tzset();
}

double systemStandardOffsetHours() noexcept {
    // UTC = local time + Bias, in minutes; StandardBias is 0 in every zone Windows ships, and
    // DaylightBias belongs to summer time, which is left out on purpose.
    TIME_ZONE_INFORMATION info{};
    GetTimeZoneInformation(&info);
    return -static_cast<double>(info.Bias) / 60.0;
}

double systemOffsetHoursAt(std::int64_t unixSeconds) noexcept {
    const __time64_t instant = unixSeconds;
    std::tm local{};
    if (_localtime64_s(&local, &instant) != 0) return systemStandardOffsetHours();
    // The local fields read back as if they were UTC differ from the instant by the offset.
    return static_cast<double>(_mkgmtime64(&local) - instant) / 3600.0;
}

} // namespace platform

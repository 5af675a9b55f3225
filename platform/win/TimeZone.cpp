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
    // UTC = local time + Bias + StandardBias in standard time, in minutes. StandardBias is 0 in
    // the zones Windows ships, but a zone set up by hand may carry one. DaylightBias belongs to
    // summer time, which is left out on purpose.
    TIME_ZONE_INFORMATION info{};
    if (GetTimeZoneInformation(&info) == TIME_ZONE_ID_INVALID) return 0.0;
    const LONG standard = info.Bias + (info.StandardDate.wMonth != 0 ? info.StandardBias : 0);
    return -static_cast<double>(standard) / 60.0;
}

double systemOffsetHoursAt(std::int64_t unixSeconds) noexcept {
    const __time64_t instant = unixSeconds;
    std::tm local{};
    if (_localtime64_s(&local, &instant) != 0) return systemStandardOffsetHours();
    // The local fields read back as if they were UTC differ from the instant by the offset.
    return static_cast<double>(_mkgmtime64(&local) - instant) / 3600.0;
}

} // namespace platform

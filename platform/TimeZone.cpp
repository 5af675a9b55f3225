#include "TimeZone.h"

#include <algorithm>
#include <ctime>

#ifdef _WIN32
#include <windows.h>
#endif

namespace platform {

#ifdef _WIN32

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

#else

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

#endif

} // namespace platform

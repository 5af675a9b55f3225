#include "TimeZone.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <ctime>
#endif

namespace platform {

#ifdef _WIN32

double systemStandardOffsetHours() noexcept {
    // UTC = local time + Bias, in minutes; StandardBias is 0 in every zone Windows ships, and
    // DaylightBias belongs to summer time, which is left out on purpose.
    TIME_ZONE_INFORMATION info{};
    GetTimeZoneInformation(&info);
    return -static_cast<double>(info.Bias) / 60.0;
}

#else

double systemStandardOffsetHours() noexcept {
    // `timezone` holds the seconds west of UTC of the zone's standard time. localtime() may
    // rewrite it, but only with the standard offset of the zone's current rule, never with a
    // summer-time offset, so it is right whatever the date.
    tzset();
    return -static_cast<double>(timezone) / 3600.0;
}

#endif

} // namespace platform

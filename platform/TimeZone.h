// SPDX-License-Identifier: GPL-3.0-or-later
// The system's time zone, as the prayer times engine and the alarm need it.
#pragma once

#include <cstdint>

namespace platform {

// Hours east of UTC of the system time zone's standard time (3.5 for Tehran, 1 for Berlin,
// -3.5 for St. John's, 0 for Dublin). The standard time is the zone's smaller offset over the
// year, as Windows' bias is: the zone data calls Irish summer time "standard" and winter time a
// negative summer time, which would put Irish clocks an hour late in winter. A daylight-saving
// part is never included, also while the zone is on summer time. Read afresh at every call, so a
// change of the zone takes effect at once.
double systemStandardOffsetHours() noexcept;

// Hours east of UTC of the system zone's clock at an instant (seconds since 1970 UTC), summer
// time included: 4.5 in Tehran on 21 June 2009, 2 in Berlin in July. The zone is read afresh by
// systemStandardOffsetHours or refreshSystemZone, not here: a day's times take several instants.
double systemOffsetHoursAt(std::int64_t unixSeconds) noexcept;

// Reads the system's zone again (TZ, or the system's default zone) for the calls above.
void refreshSystemZone() noexcept;

} // namespace platform

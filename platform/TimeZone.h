// The system's time zone, as the prayer times engine needs it: standard time only.
#pragma once

namespace platform {

// Hours east of UTC of the system time zone's standard time (3.5 for Tehran, 1 for Berlin,
// -3.5 for St. John's). A daylight-saving part is never included, also while the zone is on
// summer time. Read afresh at every call, so a change of the zone takes effect at once.
double systemStandardOffsetHours() noexcept;

} // namespace platform

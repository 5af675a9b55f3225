// SPDX-License-Identifier: GPL-3.0-or-later
// Run by CTest once per zone, with TZ set in the environment before the process starts, the
// way a user's session sets it; the expected offset comes along in DAYLUNE_EXPECTED_OFFSET. The
// Windows build runs under wine, where TZ chooses the zone that wine's Windows reports.
#include "TimeZone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

TEST(SystemStandardOffsetFromEnvironment, MatchesTheZone) {
    const char* tz = std::getenv("TZ");
    const char* expected = std::getenv("DAYLUNE_EXPECTED_OFFSET");
    ASSERT_NE(tz, nullptr);
    ASSERT_NE(expected, nullptr);
    // A summer instant converted first, as the program's clock code may have done.
    const std::time_t june21_2009 = 1245585600;
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &june21_2009);
#else
    localtime_r(&june21_2009, &local);
#endif
    EXPECT_EQ(platform::systemStandardOffsetHours(), std::strtod(expected, nullptr)) << tz;
}

// The clock's offset at noon UTC on 1 July 2026, summer time included: what a time zone of 0
// gives the prayer times (DAYLUNE_EXPECTED_SUMMER_OFFSET).
TEST(SystemOffsetFromEnvironment, AtASummerInstant) {
    const char* summer = std::getenv("DAYLUNE_EXPECTED_SUMMER_OFFSET");
    ASSERT_NE(summer, nullptr);
    const double expected = std::strtod(summer, nullptr);
#ifdef _WIN32
    // Under wine the TZ that chose the system's zone reaches the program too, where the C runtime
    // would read it as a rule of its own; Windows sets none.
    _putenv_s("TZ", "");
#endif
    platform::refreshSystemZone();
    EXPECT_EQ(platform::systemOffsetHoursAt(1782907200), expected);
}

} // namespace

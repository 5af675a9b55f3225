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

} // namespace

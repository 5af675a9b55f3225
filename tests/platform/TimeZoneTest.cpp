// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimeZone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// Each case sets TZ for the process and puts it back afterwards.
class SystemStandardOffset : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
    }
    void TearDown() override {
        if (savedTz_)
            setenv("TZ", savedTz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> savedTz_;
};

// Converts an instant to local time, as the rest of the program does all the time, so that the
// C library's zone state is the one of that instant.
int isDstAt(std::time_t instant) {
    std::tm local{};
    localtime_r(&instant, &local);
    return local.tm_isdst;
}

constexpr std::time_t kJune21_2009 = 1245585600;    // 12:00 UTC, summer in the north
constexpr std::time_t kJanuary15_2009 = 1232020800; // 12:00 UTC, summer in the south

TEST_F(SystemStandardOffset, Zones) {
    const struct {
        const char* tz;
        double hours;
        std::time_t summerInstant; // an instant on summer time in that zone, or 0
    } kCases[] = {
        {"Asia/Tehran", 3.5, kJune21_2009}, // Iran kept summer time until 2022
        {"Europe/Berlin", 1, kJune21_2009},
        {"America/St_Johns", -3.5, kJune21_2009},
        {"America/New_York", -5, kJune21_2009},
        {"Australia/Adelaide", 9.5, kJanuary15_2009},
        {"Asia/Kolkata", 5.5, 0},
        // The zone data may call Irish summer time standard: the smaller offset is the standard.
        {"Europe/Dublin", 0, 0},
        {"Australia/Lord_Howe", 10.5, kJanuary15_2009}, // half an hour of summer time
        {"UTC", 0, 0},
        // On summer time all year round, so also at the moment the test runs.
        {"IRST-3:30IRDT,J1/0,J365/25", 3.5, std::time(nullptr)},
    };
    for (const auto& c : kCases) {
        setenv("TZ", c.tz, 1);
        tzset();
        EXPECT_EQ(platform::systemStandardOffsetHours(), c.hours) << c.tz;
        if (c.summerInstant == 0) continue;
        ASSERT_GT(isDstAt(c.summerInstant), 0) << c.tz << ": the zone data lacks summer time";
        EXPECT_EQ(platform::systemStandardOffsetHours(), c.hours) << c.tz << " on summer time";
    }
}

TEST_F(SystemStandardOffset, ClockOffsetAtAnInstantIncludesSummerTime) {
    const struct {
        const char* tz;
        std::time_t instant;
        double hours;
    } kCases[] = {
        {"Asia/Tehran", kJune21_2009, 4.5},       {"Asia/Tehran", kJanuary15_2009, 3.5},
        {"Europe/Berlin", kJune21_2009, 2},       {"Europe/Berlin", kJanuary15_2009, 1},
        {"Europe/Dublin", kJune21_2009, 1},       {"Europe/Dublin", kJanuary15_2009, 0},
        {"America/St_Johns", kJune21_2009, -2.5}, {"Australia/Lord_Howe", kJanuary15_2009, 11},
    };
    for (const auto& c : kCases) {
        setenv("TZ", c.tz, 1);
        platform::refreshSystemZone();
        EXPECT_EQ(platform::systemOffsetHoursAt(c.instant), c.hours) << c.tz << ' ' << c.instant;
    }
}

TEST_F(SystemStandardOffset, FollowsAChangeOfZone) {
    setenv("TZ", "Asia/Tehran", 1);
    EXPECT_EQ(platform::systemStandardOffsetHours(), 3.5);
    setenv("TZ", "America/St_Johns", 1); // no tzset() of ours: the function reads the zone anew
    EXPECT_EQ(platform::systemStandardOffsetHours(), -3.5);
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The day watch alone, on a manual clock: what is a new day (midnight, the clock set, the zone
// changed) and what is only another minute.
#include "DayWatch.h"
#include "Clock.h"
#include "TempDir.h"
#include "WallClockTimer.h"

#include <QSignalSpy>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <ctime>

namespace {

void useZone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
}

class DayWatchTest : public ::testing::Test {
protected:
    DayWatchTest() {
        useZone("Asia/Tehran");
        watch.start();
    }
    // Gone last, once the zone is back: the C library reads it again.
    struct ReadZoneAgain {
        ~ReadZoneAgain() { tzset(); }
    } readZoneAgain;
    ScopedEnv zone{"TZ", "Asia/Tehran"};
    // 23:57:30 on 17 December 2026 in Tehran (UTC+3:30).
    platform::ManualClock clock{QDateTime(QDate(2026, 12, 17), QTime(20, 27, 30), Qt::UTC)};
    DayWatch watch;
    QSignalSpy days{&watch, &DayWatch::dayChanged};
    QSignalSpy minutes{&watch, &DayWatch::minuteTurned};
};

TEST_F(DayWatchTest, MinutesTurnThenMidnightIsANewDay) {
    clock.runTo(clock.now().addSecs(120)); // 23:58, 23:59
    EXPECT_EQ(minutes.count(), 2);
    EXPECT_EQ(days.count(), 0);
    clock.runTo(clock.now().addSecs(60)); // midnight
    EXPECT_EQ(days.count(), 1);
    const qsizetype atMidnight = minutes.count();
    clock.runTo(clock.now().addSecs(3600));
    EXPECT_EQ(days.count(), 1) << "one new day, however many minutes turn";
    EXPECT_EQ(minutes.count(), atMidnight + 60);
}

TEST_F(DayWatchTest, ClockSetIsANewDay) {
    clock.set(clock.now().addSecs(-2 * 3600));
    EXPECT_EQ(days.count(), 1);
    // And the watch goes on from the clock as it is now.
    const qsizetype afterSet = minutes.count();
    clock.runTo(clock.now().addSecs(60));
    EXPECT_EQ(days.count(), 1);
    EXPECT_EQ(minutes.count(), afterSet + 1);
}

// A change of the system's zone moves local midnight without setting the clock: it is found
// at the next turn of the minute.
TEST_F(DayWatchTest, ZoneChangeIsANewDay) {
    useZone("Europe/Berlin");
    clock.runTo(clock.now().addSecs(30));
    EXPECT_EQ(days.count(), 1);
    EXPECT_EQ(minutes.count(), 0);
}

// Someone else's timer saw the clock set: the same as the watch's own.
TEST_F(DayWatchTest, ClockChangedElsewhereIsANewDay) {
    watch.clockChanged();
    EXPECT_EQ(days.count(), 1);
    ASSERT_TRUE(watch.midnightTimer->isActive());
    EXPECT_EQ(watch.midnightTimer->deadline(),
              QDateTime(QDate(2026, 12, 18), QTime(0, 0), QTimeZone("Asia/Tehran")).toUTC());
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The alarms alone, on a manual clock in Tehran, with settings of the test's own and nothing
// but spies connected: when the timer is set, what a due alarm says and where, and what it
// tells of the clock.
#include "Alarms.h"
#include "Clock.h"
#include "PrayTimeLib.h"
#include "TempDir.h"
#include "WallClockTimer.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <ctime>

namespace {

class AlarmsTest : public ::testing::Test {
protected:
    AlarmsTest() {
        tzset();
        settings.timeZone = 0; // the system's clock, Tehran's here
        settings.playAzan = {false, false, false, false, false};
        settings.notifyPrayer = {true, true, true, true, true};
        settings.desktopNotifications = false;
        applyPrayerSettings(settings);
    }

    // The minute of the day on Tehran's clock.
    static int minuteNow() {
        const QTime t = platform::nowLocal().time();
        return t.hour() * 60 + t.minute();
    }

    // Gone last, once the zone is back: the C library reads it again.
    struct ReadZoneAgain {
        ~ReadZoneAgain() { tzset(); }
    } readZoneAgain;
    ScopedEnv zone{"TZ", "Asia/Tehran"};
    // 03:30 on 17 December 2026 in Tehran, before the day's first prayer.
    platform::ManualClock clock{QDateTime(QDate(2026, 12, 17), QTime(0, 0), Qt::UTC)};
    Settings settings;
};

TEST_F(AlarmsTest, NothingOnSetsNoTimer) {
    settings.notifyPrayer = {false, false, false, false, false};
    Alarms alarms(settings);
    alarms.followSettings();
    EXPECT_FALSE(alarms.alarmTimer->isActive());
}

// Each prayer's notice comes at its minute on the clock, in the toast where the desktop's
// notices are off, with the prayer's name; after the last of the day the first of the next is
// set.
TEST_F(AlarmsTest, EachPrayerAtItsMinuteInTheToast) {
    Alarms alarms(settings);
    QSignalSpy toasts(&alarms, &Alarms::toastAsked);
    alarms.followSettings();
    const PrayerMinutes minutes = prayerMinutesOf(QDate(2026, 12, 17), settings);
    for (std::uint16_t prayer = 0; prayer < 5; ++prayer) {
        ASSERT_TRUE(alarms.alarmTimer->isActive()) << prayer;
        EXPECT_EQ(alarms.alarmPrayer, prayer);
        clock.runTo(alarms.alarmTimer->deadline());
        ASSERT_EQ(toasts.count(), prayer + 1);
        EXPECT_EQ(minuteNow(), minutes[prayer].value());
        const QStringList lines = toasts.at(prayer).at(0).toStringList();
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].contains(
            QString::fromUtf8(prayerNames[prayer].data(), qsizetype(prayerNames[prayer].size()))))
            << lines[0].toStdString();
    }
    EXPECT_EQ(alarms.alarmPrayer, 0);
    EXPECT_EQ(alarms.alarmTimer->deadline().toLocalTime().date(), QDate(2026, 12, 18));
}

// A clock set while an alarm waits is told (the day may have changed with it), and the alarm
// waits on; one whose minute the machine slept through is not given on waking.
TEST_F(AlarmsTest, ClockSetIsToldAndASleptAlarmIsNotGiven) {
    Alarms alarms(settings);
    QSignalSpy changed(&alarms, &Alarms::clockChanged);
    QSignalSpy toasts(&alarms, &Alarms::toastAsked);
    alarms.followSettings();
    const QDateTime fajr = alarms.alarmTimer->deadline();
    clock.set(clock.now().addSecs(600));
    EXPECT_EQ(changed.count(), 1);
    alarms.scheduleNextAlarm();
    EXPECT_EQ(alarms.alarmTimer->deadline(), fajr);
    clock.sleepUntil(fajr.addSecs(3600));
    EXPECT_EQ(toasts.count(), 0);
    EXPECT_TRUE(alarms.alarmTimer->isActive());
    EXPECT_GT(alarms.alarmTimer->deadline(), clock.now()) << "the next alarm after waking";
}

} // namespace

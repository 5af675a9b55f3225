// SPDX-License-Identifier: GPL-3.0-or-later
#include "WallClockTimer.h"

#include "Clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <functional>

namespace {

int runFor(int ms, const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return int(clock.elapsed());
}

} // namespace

// It fires once, at the wall-clock moment it was given.
TEST(WallClockTimer, FiresAtTheGivenTime) {
    platform::WallClockTimer timer;
    int fired = 0;
    QDateTime when;
    QObject::connect(&timer, &platform::WallClockTimer::timeout, [&] {
        ++fired;
        when = QDateTime::currentDateTimeUtc();
    });
    const QDateTime deadline = QDateTime::currentDateTimeUtc().addMSecs(300);
    timer.start(deadline);
    EXPECT_TRUE(timer.isActive());
    runFor(3000, [&] { return fired > 0; });
    ASSERT_EQ(fired, 1);
    EXPECT_GE(when, deadline);
    EXPECT_LT(deadline.msecsTo(when), 1000);
    EXPECT_FALSE(timer.isActive());
    runFor(300, [] { return false; });
    EXPECT_EQ(fired, 1) << "fired again";
}

// A moment already past (the machine slept through it) fires at once.
TEST(WallClockTimer, PastDeadlineFiresAtOnce) {
    platform::WallClockTimer timer;
    bool fired = false;
    QObject::connect(&timer, &platform::WallClockTimer::timeout, [&] { fired = true; });
    timer.start(QDateTime::currentDateTimeUtc().addSecs(-3600));
    EXPECT_LT(runFor(2000, [&] { return fired; }), 1000);
    EXPECT_TRUE(fired);
}

TEST(WallClockTimer, StopAndRestart) {
    platform::WallClockTimer timer;
    int fired = 0;
    QObject::connect(&timer, &platform::WallClockTimer::timeout, [&] { ++fired; });
    timer.start(QDateTime::currentDateTimeUtc().addMSecs(100));
    timer.stop();
    EXPECT_FALSE(timer.isActive());
    runFor(400, [] { return false; });
    EXPECT_EQ(fired, 0) << "fired after stop";
    // A later start replaces an earlier one.
    timer.start(QDateTime::currentDateTimeUtc().addSecs(3600));
    timer.start(QDateTime::currentDateTimeUtc().addMSecs(100));
    runFor(2000, [&] { return fired > 0; });
    EXPECT_EQ(fired, 1);
}

// On a test's clock the timers fire at their own deadlines as the clock runs, late on waking
// from a sleep, and tell of a clock that is set; the system clock is back when it goes.
TEST(ManualClock, DrivesTheTimers) {
    const QDateTime start(QDate(2027, 3, 10), QTime(12, 0), QTimeZone::utc());
    std::vector<std::pair<int, QDateTime>> fired;
    int changed = 0;
    {
        platform::ManualClock clock(start);
        EXPECT_EQ(platform::nowUtc(), start);
        platform::WallClockTimer early, late, idle;
        for (auto [timer, id] : {std::pair{&early, 1}, {&late, 2}, {&idle, 3}}) {
            QObject::connect(timer, &platform::WallClockTimer::timeout,
                             [&fired, id = id] { fired.emplace_back(id, platform::nowUtc()); });
            QObject::connect(timer, &platform::WallClockTimer::clockChanged, [&] { ++changed; });
        }
        late.start(start.addSecs(600));
        early.start(start.addSecs(60));
        clock.runTo(start.addSecs(300));
        ASSERT_EQ(fired.size(), 1u);
        EXPECT_EQ(fired[0], std::pair(1, start.addSecs(60)));
        EXPECT_EQ(platform::nowUtc(), start.addSecs(300));

        // Asleep across the second deadline: it fires on waking, at the waking time.
        clock.sleepUntil(start.addSecs(3600));
        ASSERT_EQ(fired.size(), 2u);
        EXPECT_EQ(fired[1], std::pair(2, start.addSecs(3600)));

        // A timer started in the past fires at once; one that was stopped never does.
        early.start(start);
        idle.start(start.addSecs(4000));
        idle.stop();
        clock.settle();
        ASSERT_EQ(fired.size(), 3u);
        EXPECT_EQ(fired[2].first, 1);
        clock.runTo(start.addSecs(5000));
        EXPECT_EQ(fired.size(), 3u) << "a stopped timer fired";

        // The clock set back: only the running timer tells, and it no longer fires.
        late.start(start.addSecs(6000));
        clock.set(start);
        EXPECT_EQ(changed, 1);
        EXPECT_FALSE(late.isActive());
        clock.runTo(start.addSecs(7000));
        EXPECT_EQ(fired.size(), 3u);
    }
    EXPECT_LT(qAbs(platform::nowUtc().secsTo(QDateTime::currentDateTimeUtc())), 2);
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

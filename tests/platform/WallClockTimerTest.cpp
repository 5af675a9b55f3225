#include "WallClockTimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

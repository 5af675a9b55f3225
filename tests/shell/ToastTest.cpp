// SPDX-License-Identifier: GPL-3.0-or-later
#include "Toast.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

// Runs the event loop until `done` holds (or five seconds pass), checking `each` on the way.
bool runUntil(
    const std::function<bool()>& done, const std::function<void()>& each = [] {}) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        each();
    }
    return done();
}

// The toast with its timers driven fast: the steps and the phases stay, the waiting goes.
class ToastTest : public ::testing::Test {
protected:
    void SetUp() override {
        toast.fadeIn->setInterval(1);
        toast.fadeOut->setInterval(1);
        toast.startFadeOut->setInterval(100);
    }
    int running() const {
        return toast.fadeIn->isActive() + toast.startFadeOut->isActive() +
               toast.fadeOut->isActive();
    }
    Toast toast;
};

} // namespace

TEST_F(ToastTest, FadesInHoldsFadesOutAndHides) {
    EXPECT_FALSE(toast.isVisible());
    EXPECT_EQ(toast.size(), QSize(258, 68));
    toast.messageText->setText("وقت  ظهر  است.");
    toast.show();
    EXPECT_TRUE(toast.isVisible());
    EXPECT_EQ(toast.opacity(), 0);
    EXPECT_TRUE(toast.fadeIn->isActive());

    std::set<int> seen;
    bool oneTimer = true;
    const auto watch = [&] {
        seen.insert(toast.opacity());
        oneTimer = oneTimer && running() <= 1;
    };
    ASSERT_TRUE(runUntil([&] { return toast.startFadeOut->isActive(); }, watch));
    EXPECT_EQ(toast.opacity(), 255);
    ASSERT_TRUE(runUntil([&] { return toast.fadeOut->isActive(); }, watch));
    EXPECT_EQ(toast.opacity(), 255);
    ASSERT_TRUE(runUntil([&] { return !toast.isVisible(); }, watch));
    EXPECT_EQ(toast.opacity(), 0);
    EXPECT_EQ(running(), 0);
    EXPECT_TRUE(oneTimer) << "more than one phase ran at once";
    for (const int opacity : seen) EXPECT_EQ(opacity % 5, 0) << opacity;
    EXPECT_TRUE(seen.count(5) && seen.count(250)) << "not stepped by 5";
}

// A second notice while the toast is up replaces the text and leaves the phase alone.
TEST_F(ToastTest, ShowingAgainOnlyChangesTheText) {
    toast.startFadeOut->setInterval(60000);
    toast.show();
    ASSERT_TRUE(runUntil([&] { return toast.startFadeOut->isActive(); }));
    toast.messageText->setText("وقت  عصر  است.");
    toast.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(toast.messageText->text().toStdString(), "وقت  عصر  است.");
    EXPECT_TRUE(toast.startFadeOut->isActive());
    EXPECT_EQ(toast.opacity(), 255);
    toast.hide();
}

// A showing after a full cycle starts again from transparent.
TEST_F(ToastTest, EveryShowingStartsTransparent) {
    toast.show();
    ASSERT_TRUE(runUntil([&] { return !toast.isVisible(); }));
    toast.show();
    EXPECT_EQ(toast.opacity(), 0);
    EXPECT_TRUE(toast.fadeIn->isActive());
    toast.hide();
}

// The offscreen screen has no panel, so the toast goes to its bottom-right corner; it stays on
// top and never takes the focus.
TEST_F(ToastTest, SitsInTheCornerOnTopWithoutFocus) {
    toast.show();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(toast.frameGeometry().bottomRight(), screen.bottomRight());
    EXPECT_TRUE(toast.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(toast.windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(toast.testAttribute(Qt::WA_ShowWithoutActivating));
    toast.hide();
}

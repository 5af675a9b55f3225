// SPDX-License-Identifier: GPL-3.0-or-later
// The tray presence alone, with nothing connected to it: each command asks for exactly its own
// thing, and what it is told (the day, the tip, the playing) is what it shows.
#include "TrayPresence.h"
#include "TrayBalloon.h"
#include "TrayIcon.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Asked = void (TrayPresence::*)();

// Every signal a command could send, each with a spy on a fresh presence.
struct Spies {
    explicit Spies(TrayPresence& tray) {
        for (Asked signal : kSignals) spies.push_back(std::make_unique<QSignalSpy>(&tray, signal));
    }
    // How many times each signal was sent, in the order of kSignals.
    std::vector<qsizetype> counts() const {
        std::vector<qsizetype> n;
        for (const auto& spy : spies) n.push_back(spy->count());
        return n;
    }
    static constexpr Asked kSignals[] = {
        &TrayPresence::monthViewAsked,     &TrayPresence::todaysMonthAsked,
        &TrayPresence::todaysDetailsAsked, &TrayPresence::stopCallToPrayerAsked,
        &TrayPresence::optionsAsked,       &TrayPresence::aboutAsked,
        &TrayPresence::exitAsked};
    std::vector<std::unique_ptr<QSignalSpy>> spies;
};

TEST(TrayPresence, EachCommandAsksForItsOwnThingOnly) {
    TrayPresence tray;
    const struct {
        QAction* TrayPresence::*action;
        int signal; // index in Spies::kSignals
    } kCases[] = {
        {&TrayPresence::showMonthViewAction, 1},
        {&TrayPresence::todaysTimesAction, 2},
        {&TrayPresence::stopCallToPrayerAction, 3},
        {&TrayPresence::optionsAction, 4},
        {&TrayPresence::aboutAction, 5},
        {&TrayPresence::exitAction, 6},
    };
    for (const auto& c : kCases) {
        Spies spies(tray);
        (tray.*c.action)->trigger();
        std::vector<qsizetype> expected(std::size(Spies::kSignals), 0);
        expected[c.signal] = 1;
        EXPECT_EQ(spies.counts(), expected) << (tray.*c.action)->objectName().toStdString();
    }
    // A double click on the icon is the month view as it was left, not today's month.
    Spies spies(tray);
    emit tray.trayIcon->activated(QSystemTrayIcon::DoubleClick);
    std::vector<qsizetype> expected(std::size(Spies::kSignals), 0);
    expected[0] = 1;
    EXPECT_EQ(spies.counts(), expected);
}

// A click shows the balloon with what it was last told, and says the user is near, after the
// click has been answered: the windows are made while the balloon is on screen.
TEST(TrayPresence, ClickShowsTheBalloonThenSaysTheUserIsNear) {
    TrayPresence tray;
    tray.setBalloonText("یک\nدو");
    QSignalSpy approached(&tray, &TrayPresence::approached);
    emit tray.trayIcon->activated(QSystemTrayIcon::Trigger);
    ASSERT_TRUE(tray.balloon->isVisible());
    EXPECT_EQ(tray.balloon->textLbl->text(), balloonForDisplay("یک\nدو"));
    EXPECT_EQ(approached.count(), 0);
    QApplication::processEvents();
    EXPECT_EQ(approached.count(), 1);
    tray.balloon->hide();
}

TEST(TrayPresence, ShowsTheDayTheTipAndTheStopItemItIsTold) {
    TrayPresence tray;
    EXPECT_FALSE(tray.trayIcon->isVisible()) << "an icon with no picture yet";
    tray.showDay("۱۷");
    EXPECT_TRUE(tray.trayIcon->isVisible());
    EXPECT_EQ(tray.trayIcon->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32),
              trayIconImage("۱۷", QApplication::palette()));
    tray.setToolTip("سه‌شنبه");
    EXPECT_EQ(tray.toolTip(), "سه‌شنبه");
    EXPECT_FALSE(tray.stopCallToPrayerAction->isVisible());
    tray.setCallToPrayerPlaying(true);
    EXPECT_TRUE(tray.stopCallToPrayerAction->isVisible());
    tray.setCallToPrayerPlaying(false);
    EXPECT_FALSE(tray.stopCallToPrayerAction->isVisible());
}

} // namespace

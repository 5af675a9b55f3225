// SPDX-License-Identifier: GPL-3.0-or-later
// Watches for a new day under the running program: local midnight, the system's clock set, a
// change of the system's time zone (which moves midnight without setting the clock), and a
// machine waking from sleep on another day. It also marks each turn of the minute, so that a
// text with a wait in minutes is never a minute behind.
//
//     DayWatch watch;
//     connect(&watch, &DayWatch::dayChanged, ...);     // the icon, the alarms, the views
//     connect(&watch, &DayWatch::minuteTurned, ...);   // the tooltip
//     watch.start();
#pragma once

#include <QDate>
#include <QObject>

namespace platform {
class WallClockTimer;
} // namespace platform

class DayWatch final : public QObject {
    Q_OBJECT
public:
    explicit DayWatch(QObject* parent = nullptr);

    // From today, as the clock says it now.
    void start();
    // Something else saw the clock set (a timer of its own): the same as when one of ours does.
    void clockChanged();

    // The timers, for tests that look at their deadlines.
    platform::WallClockTimer* midnightTimer = nullptr;
    platform::WallClockTimer* minuteTimer = nullptr;

signals:
    // The day, the clock or its zone changed: whatever shows or counts from today is redone.
    void dayChanged();
    // A minute turned on the same day, in the same zone.
    void minuteTurned();

private:
    void newDay();
    void checkClock();
    void armMidnight();
    void armMinute();

    QDate m_today;
    int m_utcOffset = 0;
};

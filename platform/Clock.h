// SPDX-License-Identifier: GPL-3.0-or-later
// Where the tray program reads the time: the system clock, or a clock that a test sets and
// moves by hand, so that a month of alarms runs in seconds. WallClockTimer waits on whichever
// is in force; the program itself never installs a clock of its own.
#pragma once

#include <QDate>
#include <QDateTime>

#include <functional>
#include <vector>

namespace platform {

class WallClockTimer;

QDateTime nowUtc();
// The system zone's clock (TZ, or the system's zone), read afresh at every call.
QDateTime nowLocal();
QDate today();

// A clock of a test's own. While one exists it is the clock in force: nowUtc() reads it and
// every WallClockTimer waits on it, never on the system's. One at a time.
class ManualClock final {
public:
    explicit ManualClock(const QDateTime& startUtc);
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    QDateTime now() const { return m_now; }

    // The clock runs forward to `when` as on a running machine: each timer fires at its own
    // deadline, in turn, with the event loop run after each.
    void runTo(const QDateTime& when);
    // The machine sleeps until `when`: nothing fires on the way, and every timer whose
    // deadline passed meanwhile fires on waking.
    void sleepUntil(const QDateTime& when);
    // The clock is set to `when`, back or forward: every running timer stops and tells
    // (clockChanged), as the system's timers do.
    void set(const QDateTime& when);
    // Runs the event loop, and so fires the timers already due, as the system would at once.
    void settle();

    // Called with the time whenever it moves, before anything fires at it: for whatever else
    // keeps its own reading of the clock.
    std::function<void(const QDateTime&)> moved;

private:
    friend class WallClockTimer;
    void track(WallClockTimer* timer);
    void untrack(WallClockTimer* timer);
    void moveTo(const QDateTime& when);
    // The running timer due soonest at or before `limit`, or none.
    WallClockTimer* dueBy(const QDateTime& limit) const;

    QDateTime m_now;
    std::vector<WallClockTimer*> m_timers;
};

// The manual clock in force, or none while the system clock is.
ManualClock* manualClock();

} // namespace platform

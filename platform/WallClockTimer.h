// SPDX-License-Identifier: GPL-3.0-or-later
// A one-shot timer that fires at a time of the system clock rather than after an interval (or
// of a test's manual clock while one is in force: see Clock.h).
//
// An interval timer counts a clock that stops while the machine sleeps, so an alarm set hours
// ahead fires late after a suspend. This one fires at the wall-clock time itself: on resume
// when that time has passed meanwhile, and it tells when the clock is set so that whatever was
// computed from the old time can be computed again.
//
//     WallClockTimer midnight;
//     connect(&midnight, &WallClockTimer::timeout, this, &X::newDay);
//     midnight.start(QDateTime(QDate::currentDate().addDays(1), QTime(0, 0)));
#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>

class QSocketNotifier;

namespace platform {

class WallClockTimer final : public QObject {
    Q_OBJECT
public:
    explicit WallClockTimer(QObject* parent = nullptr);
    ~WallClockTimer() override;

    // Fires once at `when`, at once when `when` has passed. Replaces an earlier start.
    void start(const QDateTime& when);
    void stop();
    bool isActive() const { return m_active; }
    QDateTime deadline() const { return m_deadline; }

signals:
    void timeout();
    // The system clock was set while the timer ran (the timer is then stopped). Not every
    // system tells; where none does, this never comes.
    void clockChanged();

private:
    friend class ManualClock;
    void arm();
    void disarm();
    void onReadable();
    // The deadline came: fires, once.
    void expire();
    // The clock was set while the timer ran.
    void clockWasSet();

    bool m_active = false;
    // Waiting on a manual clock rather than the system's.
    bool m_tracked = false;
    QDateTime m_deadline;
#ifdef __linux__
    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
#else
    QTimer m_poll;
#endif
};

} // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "WallClockTimer.h"

#include "Clock.h"

#ifdef __linux__
#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

#ifndef TFD_TIMER_CANCEL_ON_SET
#define TFD_TIMER_CANCEL_ON_SET (1 << 1)
#endif
#endif

namespace platform {

#ifdef __linux__

WallClockTimer::WallClockTimer(QObject* parent) : QObject(parent) {
    m_fd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd < 0) return; // then it never fires; nothing on Linux since 2.6.27 lacks it
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &WallClockTimer::onReadable);
}

WallClockTimer::~WallClockTimer() {
    if (m_tracked) manualClock()->untrack(this);
    if (m_fd >= 0) close(m_fd);
}

void WallClockTimer::arm() {
    if (m_fd < 0) return;
    const qint64 ms = m_deadline.toMSecsSinceEpoch();
    itimerspec expiry{};
    // An absolute expiry of zero would disarm the timer; one nanosecond after the epoch has
    // passed anyway, which is what a deadline in the past means.
    expiry.it_value.tv_sec = ms > 0 ? ms / 1000 : 0;
    expiry.it_value.tv_nsec = ms > 0 ? (ms % 1000) * 1000000 : 1;
    timerfd_settime(m_fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &expiry, nullptr);
}

void WallClockTimer::disarm() {
    if (m_fd < 0) return;
    const itimerspec off{};
    timerfd_settime(m_fd, 0, &off, nullptr);
}

void WallClockTimer::onReadable() {
    std::uint64_t expirations = 0;
    const ssize_t n = read(m_fd, &expirations, sizeof expirations);
    if (n < 0 && errno == ECANCELED) {
        clockWasSet();
        return;
    }
    if (n != sizeof expirations) return;
    expire();
}

#else

// Elsewhere a one-second poll of the clock stands in for the system's absolute timer.
WallClockTimer::WallClockTimer(QObject* parent) : QObject(parent) {
    m_poll.setInterval(1000);
    connect(&m_poll, &QTimer::timeout, this, &WallClockTimer::onReadable);
}

WallClockTimer::~WallClockTimer() {
    if (m_tracked) manualClock()->untrack(this);
}

void WallClockTimer::arm() {
    m_poll.start();
}

void WallClockTimer::disarm() {
    m_poll.stop();
}

void WallClockTimer::onReadable() {
    if (QDateTime::currentDateTimeUtc() >= m_deadline) expire();
}

#endif

void WallClockTimer::start(const QDateTime& when) {
    m_deadline = when;
    m_active = true;
    if (ManualClock* clock = manualClock())
        clock->track(this);
    else
        arm();
}

void WallClockTimer::stop() {
    m_active = false;
    if (m_tracked)
        manualClock()->untrack(this);
    else
        disarm();
}

void WallClockTimer::expire() {
    if (!m_active) return;
    stop();
    emit timeout();
}

void WallClockTimer::clockWasSet() {
    stop();
    emit clockChanged();
}

} // namespace platform

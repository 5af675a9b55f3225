// SPDX-License-Identifier: GPL-3.0-or-later
#include "Clock.h"

#include "WallClockTimer.h"

#include <QCoreApplication>

#include <algorithm>
#include <stdexcept>

namespace platform {

namespace {

ManualClock* inForce = nullptr;

} // namespace

ManualClock* manualClock() {
    return inForce;
}

QDateTime nowUtc() {
    return inForce ? inForce->now() : QDateTime::currentDateTimeUtc();
}

QDateTime nowLocal() {
    return nowUtc().toLocalTime();
}

QDate today() {
    return nowLocal().date();
}

ManualClock::ManualClock(const QDateTime& startUtc) : m_now(startUtc.toUTC()) {
    if (inForce) throw std::logic_error("a manual clock is already in force");
    inForce = this;
}

ManualClock::~ManualClock() {
    for (WallClockTimer* timer : m_timers) timer->m_tracked = false;
    inForce = nullptr;
}

void ManualClock::track(WallClockTimer* timer) {
    if (std::find(m_timers.begin(), m_timers.end(), timer) == m_timers.end())
        m_timers.push_back(timer);
    timer->m_tracked = true;
}

void ManualClock::untrack(WallClockTimer* timer) {
    std::erase(m_timers, timer);
    timer->m_tracked = false;
}

WallClockTimer* ManualClock::dueBy(const QDateTime& limit) const {
    WallClockTimer* soonest = nullptr;
    for (WallClockTimer* timer : m_timers)
        if (timer->isActive() && timer->deadline() <= limit &&
            (!soonest || timer->deadline() < soonest->deadline()))
            soonest = timer;
    return soonest;
}

void ManualClock::moveTo(const QDateTime& when) {
    m_now = when.toUTC();
    if (moved) moved(m_now);
}

void ManualClock::settle() {
    // Twice: what the first round posts (a deferred show, a queued call) runs in the second.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    while (WallClockTimer* due = dueBy(m_now)) {
        due->expire();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
}

void ManualClock::runTo(const QDateTime& when) {
    settle();
    while (WallClockTimer* due = dueBy(when)) {
        if (due->deadline() > m_now) moveTo(due->deadline());
        due->expire();
        settle();
    }
    if (when > m_now) moveTo(when);
    settle();
}

void ManualClock::sleepUntil(const QDateTime& when) {
    moveTo(when);
    settle();
}

void ManualClock::set(const QDateTime& when) {
    moveTo(when);
    const std::vector<WallClockTimer*> running = m_timers;
    for (WallClockTimer* timer : running)
        if (std::find(m_timers.begin(), m_timers.end(), timer) != m_timers.end() &&
            timer->isActive())
            timer->clockWasSet();
    settle();
}

} // namespace platform

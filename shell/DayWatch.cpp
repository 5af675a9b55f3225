// SPDX-License-Identifier: GPL-3.0-or-later
#include "DayWatch.h"

#include "Clock.h"
#include "WallClockTimer.h"

DayWatch::DayWatch(QObject* parent) : QObject(parent) {
    midnightTimer = new platform::WallClockTimer(this);
    midnightTimer->setObjectName("midnightTimer");
    connect(midnightTimer, &platform::WallClockTimer::timeout, this, &DayWatch::newDay);
    connect(midnightTimer, &platform::WallClockTimer::clockChanged, this, &DayWatch::newDay);
    // The date, and the zone's offset, are checked at every turn of the minute for the changes
    // no timer reports.
    minuteTimer = new platform::WallClockTimer(this);
    minuteTimer->setObjectName("minuteTimer");
    connect(minuteTimer, &platform::WallClockTimer::timeout, this, &DayWatch::checkClock);
    connect(minuteTimer, &platform::WallClockTimer::clockChanged, this, &DayWatch::checkClock);
}

void DayWatch::start() {
    m_today = platform::today();
    m_utcOffset = platform::nowLocal().offsetFromUtc();
    armMidnight();
    armMinute();
}

void DayWatch::clockChanged() {
    newDay();
}

void DayWatch::newDay() {
    emit dayChanged();
    m_today = platform::today();
    m_utcOffset = platform::nowLocal().offsetFromUtc();
    armMidnight();
}

void DayWatch::armMidnight() {
    midnightTimer->start(QDateTime(platform::today().addDays(1), QTime(0, 0)));
}

void DayWatch::checkClock() {
    // A change of the system's time zone moves local midnight without setting the clock.
    const QDateTime now = platform::nowLocal();
    if (now.date() != m_today || now.offsetFromUtc() != m_utcOffset)
        newDay();
    else
        emit minuteTurned();
    armMinute();
}

void DayWatch::armMinute() {
    // At the turn of the minute, so the wait in the tooltip is never a minute behind.
    const QDateTime now = platform::nowUtc();
    minuteTimer->start(now.addMSecs(60'000 - now.toMSecsSinceEpoch() % 60'000));
}

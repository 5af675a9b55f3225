// SPDX-License-Identifier: GPL-3.0-or-later
// The alarms: one timer for whichever comes first of the next prayer's alarm (its reminder, its
// notice, its call to prayer) and the next reminder of the user's own events; what each says,
// on the desktop's notifications or in the toast; and the call to prayer's player. It reads
// the settings it is given whenever it schedules, so a change of them needs only a call to
// followSettings.
//
//     Alarms alarms(settings);
//     connect(&alarms, &Alarms::toastAsked, ...);   // where the desktop takes no notices
//     alarms.followSettings();                      // the player's file, the first alarm
#pragma once

#include "AlarmNotices.h"
#include "AlarmSchedule.h"
#include "OwnEvents.h"
#include "Settings.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <vector>

class AudioPlayer;
class QFileSystemWatcher;
class QTimer;
namespace platform {
class DesktopNotifications;
class WallClockTimer;
} // namespace platform

// The clock the prayer times are on: with a zone of 0 the system's own clock, summer time and
// all; any other zone as given, standard time all year.
QDateTime prayerClock(const QDateTime& utc, double timeZone);
// The five prayers' minutes of a day, on the prayer clock.
PrayerMinutes prayerMinutesOf(QDate day, const Settings& settings);
ClockTime clockTimeOf(const QTime& time);

class Alarms final : public QObject {
    Q_OBJECT
public:
    // `settings` is read at every scheduling and every alarm, and must outlive this.
    explicit Alarms(const Settings& settings, QObject* parent = nullptr);

    // The settings changed: the call to prayer's file, and the next alarm.
    void followSettings();
    void scheduleNextAlarm();
    // The timer's deadline came: what is due is said (and played), and the next alarm is set.
    void alarmDue();
    // Says what an alarm says: in the desktop's notifications where the settings choose them
    // and a service takes them, the prayer's with the call to prayer's stop while it plays;
    // else, and whatever the service does not take, in the toast (toastAsked).
    void announce(const std::vector<AlarmNotice>& notices, bool callToPrayerPlays);
    void stopCallToPrayer();
    bool callToPrayerPlays() const;

    // The prayer the alarm timer is set for, and whether for its reminder; written only when the
    // timer is set.
    std::uint16_t alarmPrayer = 0;
    bool alarmIsReminder = false;

    AudioPlayer* callToPrayerPlayer = nullptr;
    platform::DesktopNotifications* desktopNotices = nullptr;
    platform::WallClockTimer* alarmTimer = nullptr;

signals:
    void toastAsked(const QStringList& lines);
    void callToPrayerPlaying(bool playing);
    // The system's clock was set while an alarm waited: the day may have changed too.
    void clockChanged();

private:
    // The minute of the day, on the prayer clock, of the prayer of the alarm due at `due` (UTC).
    int prayerMinuteAt(const QDateTime& due, bool reminder) const;
    void callToPrayerEnded();
    // The user's own events as the package holds them now; none when it cannot be read.
    std::vector<events::OwnEvent> ownEvents();
    void watchOwnEvents();

    const Settings& m_settings;
    // Where the alarm timer's deadline stands for each kind of alarm: the prayer alarm's and
    // the user's reminders' (UTC; invalid when there is none).
    QDateTime m_prayerDue;
    QDateTime m_ownRemindersDue;
    QFileSystemWatcher* m_ownWatch = nullptr;
    QTimer* m_ownChanged = nullptr;
    // The minutes of the alarms given last, oldest first.
    std::deque<QDateTime> m_announced;
};

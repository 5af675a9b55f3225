// SPDX-License-Identifier: GPL-3.0-or-later
#include "Alarms.h"

#include "AudioPlayer.h"
#include "Clock.h"
#include "DesktopNotifications.h"
#include "ErrorReport.h"
#include "PrayTimeLib.h"
#include "WallClockTimer.h"

#include <QFileSystemWatcher>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

namespace {

// An alarm whose minute passed while the machine slept is not sounded on waking: a call to
// prayer an hour late is worse than none.
constexpr qint64 kLateAlarmLimitMs = 60 * 1000;

// The alarms of more than a day (five prayers and five reminders) are remembered as given, so
// that a clock set back by up to a day repeats none of them.
constexpr std::size_t kAnnouncedKept = 16;

// The key of the action that stops the call to prayer, on the prayer's desktop notice.
const QString kStopCallToPrayer = QStringLiteral("stop-call-to-prayer");

// The quiet after a change of the user's events before the alarm is set again.
constexpr int kOwnEventsSettleMs = 300;

dateRec dateOf(const QDate& d) {
    return {static_cast<std::uint16_t>(d.year()), static_cast<std::uint16_t>(d.month()),
            static_cast<std::uint16_t>(d.day())};
}

} // namespace

ClockTime clockTimeOf(const QTime& t) {
    return {t.hour(), t.minute(), t.second()};
}

QDateTime prayerClock(const QDateTime& utc, double timeZone) {
    return timeZone == 0 ? utc.toLocalTime() : utc.toOffsetFromUtc(qRound(timeZone * 3600));
}

PrayerMinutes prayerMinutesOf(QDate day, const Settings& s) {
    prTimesStr times;
    calcPrayTimes(static_cast<std::uint16_t>(day.year()), static_cast<std::uint16_t>(day.month()),
                  static_cast<std::uint16_t>(day.day()), s.latitude, s.longitude, s.timeZone, true,
                  times);
    return {prayerMinute(times.fajr), prayerMinute(times.dohr), prayerMinute(times.asr),
            prayerMinute(times.maghrib), prayerMinute(times.isha)};
}

Alarms::Alarms(const Settings& settings, QObject* parent) : QObject(parent), m_settings(settings) {
    callToPrayerPlayer = new AudioPlayer(this);
    callToPrayerPlayer->setObjectName("callToPrayerPlayer");
    connect(callToPrayerPlayer, &AudioPlayer::playedToEnd, this, &Alarms::callToPrayerEnded);
    connect(callToPrayerPlayer, &AudioPlayer::playingChanged, this, &Alarms::callToPrayerPlaying);

    desktopNotices = new platform::DesktopNotifications(this);
    desktopNotices->setObjectName("desktopNotices");
    connect(desktopNotices, &platform::DesktopNotifications::refused, this,
            [this](const QList<platform::DesktopNotice>& notices) {
                QStringList lines;
                for (const platform::DesktopNotice& notice : notices) lines << notice.title;
                if (!lines.isEmpty()) emit toastAsked(lines);
            });
    connect(desktopNotices, &platform::DesktopNotifications::actionInvoked, this,
            [this](const QString& key) {
                if (key == kStopCallToPrayer) stopCallToPrayer();
            });
    // However the call to prayer ends, a stop on the desktop would stop nothing.
    connect(callToPrayerPlayer, &AudioPlayer::closed, desktopNotices,
            [this] { desktopNotices->withdraw(kStopCallToPrayer); });

    alarmTimer = new platform::WallClockTimer(this);
    alarmTimer->setObjectName("alarmTimer");
    connect(alarmTimer, &platform::WallClockTimer::timeout, this, &Alarms::alarmDue);
    connect(alarmTimer, &platform::WallClockTimer::clockChanged, this, &Alarms::clockChanged);

    // An event added, changed or deleted by daylune-cli moves the alarm at once.
    // A write touches the folder and the file several times; the alarm is set once, after it.
    m_ownChanged = new QTimer(this);
    m_ownChanged->setSingleShot(true);
    m_ownChanged->setInterval(kOwnEventsSettleMs);
    connect(m_ownChanged, &QTimer::timeout, this, &Alarms::scheduleNextAlarm);
    m_ownWatch = new QFileSystemWatcher(this);
    connect(m_ownWatch, &QFileSystemWatcher::directoryChanged, m_ownChanged,
            qOverload<>(&QTimer::start));
    connect(m_ownWatch, &QFileSystemWatcher::fileChanged, m_ownChanged,
            qOverload<>(&QTimer::start));
}

void Alarms::followSettings() {
    callToPrayerPlayer->fileName = QString::fromStdString(m_settings.azanFile);
    scheduleNextAlarm();
}

bool Alarms::callToPrayerPlays() const {
    return callToPrayerPlayer->isPlaying();
}

std::vector<events::OwnEvent> Alarms::ownEvents() {
    // Read anew at every scheduling and every alarm, so that an event changed or deleted since,
    // here or by daylune-cli, is never announced. A package that cannot be read is said once.
    try {
        return events::readOwnEvents(events::ownPackagePath());
    } catch (const std::exception& error) {
        reportErrorOnce(QString::fromUtf8(error.what()));
        return {};
    }
}

void Alarms::watchOwnEvents() {
    // The package, its folder, and before they are made the nearest folder above them that
    // is there: its change brings the next one to be watched.
    const std::filesystem::path file = events::ownPackagePath();
    if (file.empty()) return;
    for (std::filesystem::path path = file; !path.empty(); path = path.parent_path()) {
        std::error_code ec;
        const bool there = std::filesystem::exists(path, ec);
        const QString name = QString::fromStdU16String(path.u16string());
        if (there && !m_ownWatch->files().contains(name) &&
            !m_ownWatch->directories().contains(name))
            m_ownWatch->addPath(name);
        if (there && path != file) break;
        if (path == path.parent_path()) break;
    }
}

void Alarms::scheduleNextAlarm() {
    const Settings& settings = m_settings;
    alarmTimer->stop();
    m_prayerDue = {};
    m_ownRemindersDue = {};
    const QDateTime nowUtc = platform::nowUtc();

    bool anyOn = false;
    for (int p = 0; p < 5; ++p) anyOn = anyOn || settings.playAzan[p] || settings.notifyPrayer[p];
    // The times are the clock's of their day; the clock is read on that same clock, so an
    // alarm is neither early nor late while summer time is on.
    const QDateTime there = prayerClock(nowUtc, settings.timeZone);
    const ClockTime now = clockTimeOf(there.time());
    if (const auto next =
            anyOn ? nextAlarm(prayerMinutesOf(there.date(), settings), settings.playAzan,
                              settings.notifyPrayer, now, settings.reminderMinutes)
                  : std::nullopt) {
        alarmPrayer = next->prayer;
        alarmIsReminder = next->reminder;
        // A minute on the clock, not a count of minutes from now: on the night the clock jumps
        // for summer time the count would be an hour off. A minute the jump skips comes at the
        // jump.
        const AlarmClockTime at = alarmClockTime(now, *next);
        QDateTime due = there;
        due.setDate(there.date().addDays(at.dayOffset));
        due.setTime(QTime(at.minute / 60, at.minute % 60));
        m_prayerDue = due.toUTC();
    }
    // The player is started a minute ahead of a call to prayer, not at start.
    callToPrayerPlayer->prepareFor(
        m_prayerDue.isValid() && !alarmIsReminder && settings.playAzan[alarmPrayer] ? m_prayerDue
                                                                                    : QDateTime());

    // The user's reminders are on the system's clock, where their days are.
    watchOwnEvents();
    const QDateTime local = nowUtc.toLocalTime();
    if (const auto next = events::nextReminders(ownEvents(), dateOf(local.date()),
                                                local.time().hour() * 60 + local.time().minute())) {
        const QDateTime due(local.date().addDays(next->at.dayOffset),
                            QTime(next->at.minute / 60, next->at.minute % 60));
        m_ownRemindersDue = due.toUTC();
    }

    // One timer, for whichever comes first; both, when they fall at the same minute.
    QDateTime first = m_prayerDue;
    if (m_ownRemindersDue.isValid() && (!first.isValid() || m_ownRemindersDue < first))
        first = m_ownRemindersDue;
    if (first.isValid()) alarmTimer->start(first);
}

void Alarms::alarmDue() {
    const Settings& settings = m_settings;
    const QDateTime due = alarmTimer->deadline();
    const bool slept = due.msecsTo(platform::nowUtc()) > kLateAlarmLimitMs;
    // A clock set back brings the alarms of the hour it repeats round again (a reminder and
    // its prayer, say); each is given once.
    const bool given = std::find(m_announced.begin(), m_announced.end(), due) != m_announced.end();
    const std::uint16_t p = alarmPrayer;
    if (!slept && !given) {
        if (m_announced.size() == kAnnouncedKept) m_announced.pop_front();
        m_announced.push_back(due);
        try {
            AlarmDue alarm;
            alarm.day = dateOf(due.toLocalTime().date());
            bool callToPrayerPlays = false;
            QString callToPrayerError;
            if (due == m_prayerDue) {
                alarm.prayer = PrayerDue{p, prayerMinuteAt(due, alarmIsReminder), alarmIsReminder};
                if (!alarmIsReminder && settings.playAzan[p]) {
                    // Said after the notices: a call to prayer that cannot play takes neither
                    // the notification nor the reminders of the same minute with it.
                    try {
                        callToPrayerPlayer->open();
                        callToPrayerPlayer->play();
                        callToPrayerPlays = true;
                    } catch (const std::exception& error) {
                        callToPrayerError = QString::fromUtf8(error.what());
                    }
                }
            }
            if (due == m_ownRemindersDue) {
                // Asked again now: only events that still have a reminder at this minute.
                const QDateTime at = due.toLocalTime();
                alarm.ownEvents = events::remindersAt(ownEvents(), dateOf(at.date()),
                                                      at.time().hour() * 60 + at.time().minute());
            }
            announce(alarmNotices(alarm, settings), callToPrayerPlays);
            if (!callToPrayerError.isEmpty()) reportError(callToPrayerError);
        } catch (const std::exception& error) {
            // Said here, not thrown: the timer's signal frames are Qt's, and the next alarm is
            // set all the same.
            reportError(QString::fromUtf8(error.what()));
        }
    }
    scheduleNextAlarm();
}

int Alarms::prayerMinuteAt(const QDateTime& due, bool reminder) const {
    // The prayer's own minute, on the day it falls on (a reminder before midnight is for the
    // next day's prayer); the alarm's minute where the sun gives no time that day.
    const QDateTime prayer = prayerClock(
        due.addSecs(reminder ? m_settings.reminderMinutes * 60 : 0), m_settings.timeZone);
    const std::optional<int> minute = prayerMinutesOf(prayer.date(), m_settings)[alarmPrayer];
    return minute.value_or(prayer.time().hour() * 60 + prayer.time().minute());
}

void Alarms::announce(const std::vector<AlarmNotice>& notices, bool callToPrayerPlays) {
    if (notices.empty()) return;
    if (!m_settings.desktopNotifications) {
        QStringList lines;
        for (const AlarmNotice& notice : notices) lines << QString::fromStdString(notice.title);
        emit toastAsked(lines);
        return;
    }
    QList<platform::DesktopNotice> sent;
    for (const AlarmNotice& notice : notices) {
        platform::DesktopNotice desktop{
            QString::fromStdString(notice.title), QString::fromStdString(notice.body), {}, {}};
        if (callToPrayerPlays && notice.kind == NoticeKind::prayer) {
            desktop.actionKey = kStopCallToPrayer;
            desktop.actionLabel = QString::fromUtf8(kStopCallToPrayerLabel);
        }
        sent << desktop;
    }
    desktopNotices->send(sent);
}

void Alarms::callToPrayerEnded() {
    // Released as soon as the call to prayer has played to its end.
    if (!callToPrayerPlayer->isPlaying()) callToPrayerPlayer->close();
}

void Alarms::stopCallToPrayer() {
    callToPrayerPlayer->stop();
    callToPrayerPlayer->close();
}

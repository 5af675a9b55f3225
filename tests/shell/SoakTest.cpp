// SPDX-License-Identifier: GPL-3.0-or-later
// A month of alarms in seconds: the tray program's windows as the program makes them, the main
// window's scheduler, its wall-clock timers, the toast and the call to prayer (into a sound
// server that plays into nothing), driven through 30 days on a manual clock. On the way: a
// suspend of 3 hours across a prayer, the clock set back an hour, the system's zone changed
// from Tehran to Berlin, Berlin's night of summer time (when Tehran's dawn falls in the hour the
// clock skips), and midnight at the turn of the Jalali year with the month view open. The user's
// own events remind on the same timer: one every Jalali month, one changed and one deleted while
// the program runs.
//
// Every alarm must come once, at the minute the day's times show, and none at any other time.
#include "AlarmSchedule.h"
#include "Alarms.h"
#include "AudioPlayer.h"
#include "Clock.h"
#include "JalaliLib.h"
#include "OwnEvents.h"
#include "PrayTimeLib.h"
#include "ProgramWindows.h"
#include "TempDir.h"
#include "TrayPresence.h"
#include "WallClockTimer.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

struct Alarm {
    QDateTime due; // UTC
    std::string text;
    bool callToPrayer = false;
    friend bool operator==(const Alarm&, const Alarm&) = default;
};

std::ostream& operator<<(std::ostream& out, const Alarm& alarm) {
    return out << alarm.due.toString(Qt::ISODate).toStdString() << ' ' << alarm.text
               << (alarm.callToPrayer ? " + call to prayer" : "");
}

void useZone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
}

constexpr int kReminderMinutes = 10;
constexpr std::array kCallToPrayer{true, false, false, true, false};

// What a user who reads the day's times in the day details expects: at each prayer's minute on
// the clock of the zone in force, its notification (and the call to prayer where chosen), and
// ten minutes before it the reminder. `zoneAt` gives the zone in force at an instant.
std::vector<Alarm> expectedAlarms(QDate first, QDate last, const Settings& settings,
                                  const std::function<const char*(const QDateTime&)>& zoneAt) {
    std::map<QDateTime, Alarm> alarms;
    for (const char* zone : {"Asia/Tehran", "Europe/Berlin"}) {
        useZone(zone);
        for (QDate day = first; day <= last; day = day.addDays(1)) {
            prTimesStr times;
            calcPrayTimes(std::uint16_t(day.year()), std::uint16_t(day.month()),
                          std::uint16_t(day.day()), settings.latitude, settings.longitude, 0, false,
                          times);
            const std::string* shown[] = {&times.fajr, &times.dohr, &times.asr, &times.maghrib,
                                          &times.isha};
            for (std::uint16_t p = 0; p < 5; ++p) {
                const QTime minute = QTime::fromString(QString::fromStdString(*shown[p]), "HH:mm");
                EXPECT_TRUE(minute.isValid()) << *shown[p];
                const QDateTime at = QDateTime(day, minute).toUTC();
                if (std::string(zoneAt(at)) != zone) continue;
                alarms[at] = {at, notificationText(settings.notifyMessage, p), kCallToPrayer[p]};
                const QDateTime before = at.addSecs(-60 * kReminderMinutes);
                alarms[before] = {before, reminderText(kReminderMinutes, p, Digits::persian),
                                  false};
            }
        }
    }
    std::vector<Alarm> list;
    for (const auto& [at, alarm] : alarms) list.push_back(alarm);
    return list;
}

// Runs the event loop in real time until `done`, at most `ms`.
bool runUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

QDateTime local(const char* zone, QDate day, QTime time) {
    return QDateTime(day, time, QTimeZone(zone)).toUTC();
}

} // namespace

TEST(Soak, AMonthOfAlarms) {
    const ScopedEnv zone("TZ", "Asia/Tehran");
    tzset();
    // The first instant of the run, and the moment the system's zone becomes Berlin's.
    const QDateTime start = local("Asia/Tehran", QDate(2027, 3, 5), QTime(0, 0, 30));
    const QDateTime end = start.addDays(30);
    const QDateTime zoneChange = local("Asia/Tehran", QDate(2027, 3, 12), QTime(12, 0));
    const auto zoneAt = [&](const QDateTime& at) {
        return at < zoneChange ? "Asia/Tehran" : "Europe/Berlin";
    };

    // The user's events, in their package before the program starts.
    const std::filesystem::path own = events::ownPackagePath();
    ASSERT_FALSE(own.empty());
    std::filesystem::remove(own);
    const auto event = [](const char* title, events::Repeat repeat, int month, int day,
                          int remindAt, int daysBefore) {
        events::OwnEvent e;
        e.title = title;
        e.repeat = repeat;
        e.month = month;
        e.day = day;
        e.remindMinute = remindAt;
        e.daysBefore = daysBefore;
        return e;
    };
    const events::OwnEvent rent = event("اجاره", events::Repeat::monthly, 0, 14, 9 * 60, 0);
    events::OwnEvent visit = event("دیدار", events::Repeat::yearly, 1, 3, 8 * 60, 0);
    const events::OwnEvent dropped = event("لغو شده", events::Repeat::yearly, 1, 5, 10 * 60, 1);
    events::addOwnEvent(own, rent);
    visit.id = events::addOwnEvent(own, visit);
    const std::int64_t droppedId = events::addOwnEvent(own, dropped);

    platform::ManualClock clock(start);
    clock.moved = [](const QDateTime& now) { setFixedNow(std::time_t(now.toSecsSinceEpoch())); };
    clock.moved(start);

    ProgramWindows windows;
    MainWindow& main = windows.main.window;
    Toast& toast = windows.toast();
    MonthView& view = windows.monthView();
    main.settings.latitude = 35.69;
    main.settings.longitude = 51.42;
    main.settings.timeZone = 0;
    // The method the days below were chosen for: Jafari's dawn in Tehran falls in the hour
    // Berlin's clock skips on 28 March.
    main.settings.prayMethod = 0;
    main.settings.prayMethodSaved = true;
    main.settings.reminderMinutes = kReminderMinutes;
    main.settings.notifyPrayer = {true, true, true, true, true};
    main.settings.playAzan = kCallToPrayer;
    main.settings.azanFile = DAYLUNE_AZAN_MP3;
    main.alarms->callToPrayerPlayer->fileName = DAYLUNE_AZAN_MP3;
    applyPrayerSettings(main.settings);
    main.alarms->scheduleNextAlarm();

    // What the user met at each alarm: the toast's text, and whether the call to prayer began
    // to play. Both are over long before the next alarm: the toast is hidden here, as its own
    // timer hides it seconds later, and the call to prayer is heard for a moment and stopped
    // from the menu (a stop while the player is still starting can hang Qt 6.4's player).
    std::vector<Alarm> given;
    QObject::connect(main.alarms->alarmTimer, &platform::WallClockTimer::timeout, [&] {
        const bool shown = toast.isVisible();
        bool playing = false;
        if (main.alarms->callToPrayerPlayer->isOpen()) {
            playing = runUntil([&] { return main.alarms->callToPrayerPlayer->isPlaying(); }, 5000);
            runUntil([] { return false; }, 200);
            emit main.tray->trayMenu->aboutToShow();
            main.tray->stopCallToPrayerAction->trigger();
        }
        if (shown || playing)
            given.push_back({platform::nowUtc(),
                             shown ? toast.messageText->text().toStdString() : std::string(),
                             playing});
        toast.hide();
    });

    std::vector<Alarm> expected =
        expectedAlarms(start.date().addDays(-1), end.date().addDays(1), main.settings, zoneAt);
    useZone("Asia/Tehran");
    const auto drop = [&](const QDateTime& from, const QDateTime& to) {
        std::erase_if(expected, [&](const Alarm& a) { return a.due > from && a.due <= to; });
    };
    // The rent on the 14th of Esfand and of Farvardin at 9, the visit (moved from 8 to 8:30 on
    // 22 March) on 3 Farvardin; the event deleted on 22 March would have reminded on the 24th.
    const auto ownAlarm = [](const QDateTime& at, const events::OwnEvent& e) {
        return Alarm{at, events::reminderText(e, Digits::persian), false};
    };
    visit.remindMinute = 8 * 60 + 30;
    for (const Alarm& a :
         {ownAlarm(local("Asia/Tehran", QDate(2027, 3, 5), QTime(9, 0)), rent),
          ownAlarm(local("Europe/Berlin", QDate(2027, 4, 3), QTime(9, 0)), rent),
          ownAlarm(local("Europe/Berlin", QDate(2027, 3, 23), QTime(8, 30)), visit)})
        expected.insert(
            std::upper_bound(expected.begin(), expected.end(), a,
                             [](const Alarm& x, const Alarm& y) { return x.due < y.due; }),
            a);
    drop(QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc()), start);
    drop(end, end.addDays(5));
    const auto prayerAt = [&](QDate day, std::uint16_t prayer) {
        for (const Alarm& a : expected)
            if (QDateTime(a.due).toLocalTime().date() == day &&
                a.text == notificationText(main.settings.notifyMessage, prayer))
                return a.due;
        ADD_FAILURE() << "no alarm for prayer " << prayer << " on " << day.toString().toStdString();
        return QDateTime();
    };

    // Three ordinary days, then asleep from an hour before dhohr to two hours after it: dhohr
    // and its reminder pass unheard, as an alarm hours late would be worse than none.
    clock.runTo(local("Asia/Tehran", QDate(2027, 3, 8), QTime(0, 0)));
    const QDateTime dhohr = prayerAt(QDate(2027, 3, 8), 1);
    clock.runTo(dhohr.addSecs(-3600));
    clock.sleepUntil(dhohr.addSecs(2 * 3600));
    drop(dhohr.addSecs(-3600), dhohr.addSecs(2 * 3600));

    // A minute after asr the clock is set back an hour: asr and its reminder come round on the
    // clock again, and are not given a second time.
    const QDateTime asr = prayerAt(QDate(2027, 3, 10), 2);
    clock.runTo(asr.addSecs(60));
    clock.set(asr.addSecs(60 - 3600));
    clock.runTo(asr.addSecs(120));

    // The system's zone becomes Berlin's at noon on 12 March; the program notices at the next
    // turn of the minute.
    clock.runTo(zoneChange);
    useZone("Europe/Berlin");

    // Midnight at Nowruz with the month view open: the view moves on to the new year's month.
    clock.runTo(local("Europe/Berlin", QDate(2027, 3, 20), QTime(23, 58)));
    main.tray->showMonthViewAction->trigger();
    ASSERT_TRUE(view.isVisible());
    EXPECT_EQ(view.viewDate, (dateRec{1405, 12, 29}));
    clock.runTo(local("Europe/Berlin", QDate(2027, 3, 21), QTime(0, 1)));
    EXPECT_EQ(view.viewDate, (dateRec{1406, 1, 1}));
    view.hide();

    // On 22 March the visit's reminder moves to 8:30 and the other event goes, as the user's
    // dialog or daylune-cli does it while the program runs.
    clock.runTo(local("Europe/Berlin", QDate(2027, 3, 22), QTime(12, 0)));
    ASSERT_TRUE(events::changeOwnEvent(own, visit));
    ASSERT_TRUE(events::removeOwnEvent(own, droppedId));
    runUntil([] { return false; }, 600);

    // On 28 March Berlin's clock skips from 2:00 to 3:00, the hour of Tehran's dawn there: dawn
    // is given at its instant, which the clock shows after the jump.
    const QDateTime jumpDawn = prayerAt(QDate(2027, 3, 28), 0);
    EXPECT_EQ(jumpDawn.toLocalTime().time().hour(), 3) << jumpDawn.toString().toStdString();

    clock.runTo(end);

    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(given.size(), expected.size());
    // Both lists are in time order; the first difference says most.
    for (std::size_t i = 0; i < std::min(given.size(), expected.size()); ++i) {
        ASSERT_EQ(given[i].text, expected[i].text)
            << "alarm " << i << " of " << expected.size() << ": given " << given[i] << ", expected "
            << expected[i];
        EXPECT_LE(qAbs(given[i].due.secsTo(expected[i].due)), 2)
            << given[i] << " / " << expected[i];
        EXPECT_EQ(given[i].callToPrayer, expected[i].callToPrayer) << given[i];
    }
    setFixedNow(std::nullopt);
    std::filesystem::remove(own);
}

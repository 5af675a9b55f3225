// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindow.h"
#include "Alarms.h"
#include "Splash.h"
#include "TrayPresence.h"

#include "AudioPlayer.h"
#include "FixedToday.h"
#include "GuideWindow.h"
#include "JalaliLib.h"
#include "OwnEvents.h"
#include "PrayTimeLib.h"
#include "ProgramPaths.h"
#include "ProgramWindows.h"
#include "TempDir.h"
#include "Toast.h"
#include "TrayBalloon.h"
#include "TrayIcon.h"
#include "WallClockTimer.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>

namespace {

// The main window and the toast as the program makes them, with the settings of the file
// beside the test program (none: the defaults).
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        theToast = &toast;
        theMainWindow = &window;
    }
    void TearDown() override {
        toast.hide();
        theToast = nullptr;
        theMainWindow = nullptr;
    }
    void onlyPrayer(bool notify, bool play) {
        window.settings.notifyPrayer = {notify, notify, notify, notify, notify};
        window.settings.playAzan = {play, play, play, play, play};
        window.alarms->scheduleNextAlarm();
    }
    Toast toast;
    MainWindow window;
};

} // namespace

TEST_F(MainWindowTest, TrayMenuItemsInOrder) {
    const QList<QAction*> items = window.tray->trayMenu->actions();
    const char* names[] = {"showMonthViewAction",    "todaysTimesAction", "alarmsSeparator",
                           "stopCallToPrayerAction", "optionsAction",     "aboutAction",
                           "exitSeparator",          "exitAction"};
    const char* captions[] = {"نمایش تقویم", "ساعات شرعی امروز", "", "توقف پخش اذان",
                              "تنظیمات",     "درباره",           "", "خروج"};
    ASSERT_EQ(items.size(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(items[i]->objectName().toStdString(), names[i]);
        EXPECT_EQ(items[i]->text().toStdString(), captions[i]);
    }
    EXPECT_TRUE(window.tray->showMonthViewAction->font().bold());
    EXPECT_TRUE(window.tray->alarmsSeparator->isSeparator() &&
                window.tray->exitSeparator->isSeparator());
    EXPECT_EQ(window.tray->trayMenu->layoutDirection(), Qt::RightToLeft);
}

// The stop item shows only while the call to prayer plays.
TEST_F(MainWindowTest, StopItemHiddenWhileNothingPlays) {
    window.tray->stopCallToPrayerAction->setVisible(true);
    emit window.tray->trayMenu->aboutToShow();
    EXPECT_FALSE(window.tray->stopCallToPrayerAction->isVisible());
}

// It shows with the call to prayer and goes with it also in a menu that is never asked to
// refresh before it opens, as a tray over D-Bus may hold it.
TEST_F(MainWindowTest, StopItemFollowsThePlayer) {
    EXPECT_FALSE(window.tray->stopCallToPrayerAction->isVisible());
    window.alarms->callToPrayerPlayer->fileName = DAYLUNE_AZAN_MP3;
    window.settings.reminderMinutes = 0;
    onlyPrayer(false, true);
    window.alarms->alarmDue();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return window.tray->stopCallToPrayerAction->isVisible(); }, 5000))
        << "no stop item while the call to prayer plays";
    window.tray->stopCallToPrayerAction->trigger();
    EXPECT_FALSE(window.alarms->callToPrayerPlayer->isPlaying());
    EXPECT_FALSE(window.tray->stopCallToPrayerAction->isVisible());
}

TEST_F(MainWindowTest, SplashAndItsHider) {
    EXPECT_EQ(window.splash->size(), QSize(238, 121));
    EXPECT_EQ(window.splash->windowTitle(), "Daylune");
    EXPECT_EQ(window.splash->versionLbl->text().toStdString(), "\u200FDaylune نسخهٔ ۰.۱");
    EXPECT_EQ(window.splash->hideTimer->interval(), 5000);
    EXPECT_TRUE(window.splash->hideTimer->isActive());
    window.splash->show();
    window.splash->hideTimer->setInterval(0);
    QApplication::processEvents();
    EXPECT_FALSE(window.splash->isVisible());
    // Never shown again, the splash's panel is let go.
    EXPECT_EQ(window.splash->splashPanel, nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window.splash->findChild<QFrame*>("splashPanel"), nullptr);
}

TEST_F(MainWindowTest, BalloonAndIconShowToday) {
    EXPECT_EQ(window.todayBalloon(), balloonText(todayGregorian(), Digits::persian));
    const dateRec g = todayGregorian();
    window.settings.trayCalendar = 'G';
    window.refreshTrayIcon();
    const QImage drawn = window.tray->trayIcon->icon().pixmap(16, 16).toImage().convertToFormat(
        QImage::Format_ARGB32);
    EXPECT_EQ(drawn, trayIconImage(QString::fromStdString(toPersianDigits(std::to_string(g.day))),
                                   QApplication::palette()));
}

// A click on the icon shows "امروز" over today's three dates for up to ten seconds, in one
// balloon window that every click shows again; a click on the balloon or Escape puts it away
// sooner. A tray that does
// not say where its icon is (none here) has it beside the taskbar's clock end: the screen's
// bottom-right corner when there is no taskbar.
TEST_F(MainWindowTest, ClickShowsTodaysBalloon) {
    TrayBalloon* balloon = window.tray->balloon;
    emit window.tray->trayIcon->activated(QSystemTrayIcon::Trigger);
    ASSERT_TRUE(balloon->isVisible());
    EXPECT_EQ(balloon->titleLbl->text().toStdString(), "امروز");
    EXPECT_EQ(balloon->textLbl->text(), balloonForDisplay(window.todayBalloon()));
    EXPECT_EQ(balloon->frameGeometry().bottomRight(),
              QGuiApplication::primaryScreen()->geometry().bottomRight());
    EXPECT_TRUE(balloon->hideTimer->isActive());
    EXPECT_TRUE(balloon->hideTimer->isSingleShot());
    EXPECT_EQ(balloon->hideTimer->interval(), 10000);

    emit window.tray->trayIcon->activated(QSystemTrayIcon::Trigger);
    const auto balloons = [] {
        int count = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            count += qobject_cast<TrayBalloon*>(w) != nullptr;
        return count;
    };
    EXPECT_EQ(balloons(), 1);
    balloon->hideTimer->start(0);
    QApplication::processEvents();
    EXPECT_FALSE(balloon->isVisible()) << "still there when its time is up";

    emit window.tray->trayIcon->activated(QSystemTrayIcon::Trigger);
    ASSERT_TRUE(balloon->isVisible());
    QTest::mouseClick(balloon, Qt::LeftButton);
    EXPECT_FALSE(balloon->isVisible()) << "still there after a click on it";

    emit window.tray->trayIcon->activated(QSystemTrayIcon::Trigger);
    QTest::keyClick(balloon, Qt::Key_Escape);
    EXPECT_FALSE(balloon->isVisible()) << "still there after Escape";
    EXPECT_FALSE(balloon->hideTimer->isActive());
    // The focus going elsewhere needs a window manager: TrayX11Test.
}

// The tray's today is the local day: at 00:30 on 1 Farvardin 1403 in Tehran (UTC+3:30), where
// the UTC date is still 19 March, the icon shows the 1st, the 20th or the 9th of Ramadan (by
// Iran's lunar months), and the balloon 1 Farvardin 1403.
TEST_F(MainWindowTest, TrayTodayIsTheLocalDay) {
    const FixedToday nowruz("Asia/Tehran", 1710882000);
    const struct {
        char calendar;
        const char* text;
    } kCases[] = {{'J', "۱"}, {'G', "۲۰"}, {'H', "۹"}};
    for (const auto& c : kCases) {
        window.settings.trayCalendar = c.calendar;
        window.refreshTrayIcon();
        const QImage drawn = window.tray->trayIcon->icon().pixmap(16, 16).toImage().convertToFormat(
            QImage::Format_ARGB32);
        EXPECT_EQ(drawn, trayIconImage(QString::fromUtf8(c.text), QApplication::palette()))
            << c.calendar;
    }
    window.setTodayBalloon();
    EXPECT_TRUE(window.todayBalloon().startsWith("۱ فروردین ۱۴۰۳"))
        << window.todayBalloon().toStdString();
    EXPECT_EQ(window.todayBalloon(), balloonText({2024, 3, 20}, Digits::persian));
}

// With the default settings (the call to prayer on for all five) an alarm is always set, for
// a moment within the next day.
TEST_F(MainWindowTest, DefaultsSetAnAlarm) {
    ASSERT_TRUE(window.alarms->alarmTimer->isActive());
    const qint64 wait =
        QDateTime::currentDateTimeUtc().msecsTo(window.alarms->alarmTimer->deadline());
    EXPECT_GT(wait, 0);
    EXPECT_LE(wait, 24LL * 60 * 60 * 1000);
    EXPECT_LE(window.alarms->alarmPrayer, 4);
    EXPECT_EQ(window.alarms->alarmTimer->deadline().toLocalTime().time().second(), 0);
    EXPECT_FALSE(window.alarms->alarmIsReminder) << "no reminder by default";
}

TEST_F(MainWindowTest, AllAlarmsOffStopsTheTimer) {
    onlyPrayer(false, false);
    EXPECT_FALSE(window.alarms->alarmTimer->isActive());
}

// The alarm shows the prayer's name in the user's message, and sets the following alarm.
TEST_F(MainWindowTest, AlarmShowsTheToastAndGoesOn) {
    window.settings.notifyMessage = "وقت <time> است.";
    onlyPrayer(true, false);
    ASSERT_TRUE(window.alarms->alarmTimer->isActive());
    const std::uint16_t prayer = window.alarms->alarmPrayer;
    const QString names[] = {"صبح", "ظهر", "عصر", "مغرب", "عشا"};
    window.alarms->alarmDue();
    EXPECT_TRUE(toast.isVisible());
    EXPECT_EQ(toast.messageText->text(), "وقت  " + names[prayer] + "  است.");
    EXPECT_TRUE(window.alarms->alarmTimer->isActive());
    EXPECT_FALSE(window.alarms->callToPrayerPlayer->isOpen())
        << "played with the call to prayer off";
}

// With a zone of 0 the alarm is at a prayer's minute on the clock the user sees, also where
// summer time is on (Sydney in December), not an hour off on standard time.
TEST_F(MainWindowTest, AlarmIsAtAPrayersMinuteOnTheLocalClock) {
    for (const char* zone : {"Australia/Sydney", "Asia/Tehran", "Europe/Berlin"}) {
        ScopedEnv tz("TZ", zone);
        tzset();
        window.settings.latitude = -33.87;
        window.settings.longitude = 151.21;
        window.settings.timeZone = 0;
        window.settings.reminderMinutes = 0;
        onlyPrayer(true, false);
        ASSERT_TRUE(window.alarms->alarmTimer->isActive()) << zone;
        const QDateTime due = window.alarms->alarmTimer->deadline().toLocalTime();
        std::set<int> prayerMinutes;
        for (const QDate day : {due.date(), due.date().addDays(-1)}) {
            prTimesStr times;
            calcPrayTimes(static_cast<std::uint16_t>(day.year()),
                          static_cast<std::uint16_t>(day.month()),
                          static_cast<std::uint16_t>(day.day()), -33.87, 151.21, 0, true, times);
            for (const std::string& field :
                 {times.fajr, times.dohr, times.asr, times.maghrib, times.isha})
                prayerMinutes.insert(std::stoi(field));
        }
        EXPECT_EQ(due.time().second(), 0) << zone;
        EXPECT_TRUE(prayerMinutes.count(due.time().hour() * 60 + due.time().minute()))
            << zone << ": the alarm is at " << due.toString().toStdString();
    }
    tzset();
}

// The reminder says how long until the prayer, and neither plays nor says the prayer's own text.
TEST_F(MainWindowTest, ReminderShowsItsOwnText) {
    window.settings.reminderMinutes = 10;
    onlyPrayer(true, true);
    window.alarms->alarmPrayer = 1;
    window.alarms->alarmIsReminder = true;
    window.alarms->alarmDue();
    EXPECT_TRUE(toast.isVisible());
    EXPECT_EQ(toast.messageText->text().toStdString(), "۱۰ دقیقه تا وقت ظهر مانده است.");
    EXPECT_FALSE(window.alarms->callToPrayerPlayer->isOpen())
        << "the call to prayer comes at the time itself";
    EXPECT_TRUE(window.alarms->alarmTimer->isActive());
}

// The icon's tooltip names the day in words and the next prayer with the wait.
TEST_F(MainWindowTest, ToolTipSaysTheDayAndTheNextPrayer) {
    const QString tip = window.tray->trayIcon->toolTip();
    const dateRec today = todayJalali();
    EXPECT_TRUE(tip.contains(QString::fromUtf8(jalaliMonthName(today.month).data(),
                                               jalaliMonthName(today.month).size())))
        << tip.toStdString();
    EXPECT_TRUE(tip.contains("دیگر")) << tip.toStdString();
    EXPECT_TRUE(tip.contains("—")) << tip.toStdString();
}

// F1 is answered for as long as the program runs, in any of its windows: also once the splash,
// the window a shortcut would belong to, is hidden for good. It opens the Persian user guide in
// the program's one guide window.
TEST_F(MainWindowTest, HelpOpensTheGuideInEveryWindowAfterTheSplash) {
    if (*DAYLUNE_WEB_PAGE) GTEST_SKIP() << "the build names a web page";
    window.splash->show();
    window.splash->hideTimer->setInterval(0);
    QApplication::processEvents();
    ASSERT_FALSE(window.splash->isVisible());
    QWidget other;
    other.show();
    other.activateWindow();
    QApplication::processEvents();

    const auto guides = [] {
        QList<GuideWindow*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* guide = qobject_cast<GuideWindow*>(w); guide && guide->isVisible())
                found << guide;
        return found;
    };
    QTest::keyClick(&other, Qt::Key_F1);
    ASSERT_EQ(guides().size(), 1) << "F1 went unanswered";
    const QString text = guides().front()->guideText->toPlainText();
    EXPECT_TRUE(text.startsWith("راهنمای Daylune")) << text.left(80).toStdString();
    EXPECT_TRUE(std::filesystem::is_regular_file(platform::userGuideFile()));
    // Asked again: the same window comes forward.
    QTest::keyClick(&other, Qt::Key_F1);
    EXPECT_EQ(guides().size(), 1);
    guides().front()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

// The error reports on screen, and closes them.
QStringList takeErrorReports() {
    QStringList texts;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "errorReport" && w->isVisible()) {
            texts << static_cast<QMessageBox*>(w)->text();
            w->close();
        }
    QApplication::processEvents();
    return texts;
}

} // namespace

// A call to prayer that cannot play is an error for the user, reported by the alarm itself
// (nothing is thrown into Qt's frames), and the next alarm is still set. The notification of the
// same minute shows all the same.
TEST_F(MainWindowTest, FailedCallToPrayerKeepsTheChain) {
    for (const bool notify : {false, true}) {
        SCOPED_TRACE(notify ? "notification on" : "notification off");
        // A window of its own each: an alarm's minute is given once.
        MainWindow alarmed;
        toast.hide();
        alarmed.alarms->callToPrayerPlayer->fileName = "/nonexistent/azan.mp3";
        alarmed.settings.notifyPrayer = {notify, notify, notify, notify, notify};
        alarmed.settings.playAzan = {true, true, true, true, true};
        alarmed.alarms->scheduleNextAlarm();
        ASSERT_TRUE(alarmed.alarms->alarmTimer->isActive());
        EXPECT_NO_THROW(alarmed.alarms->alarmDue());
        const QStringList reports = takeErrorReports();
        ASSERT_EQ(reports.size(), 1);
        EXPECT_TRUE(reports[0].contains("azan.mp3")) << reports[0].toStdString();
        EXPECT_TRUE(alarmed.alarms->alarmTimer->isActive());
        EXPECT_EQ(toast.isVisible(), notify);
    }
}

// The tests run against a settings file and user folders of their own, never the daylune.ini
// beside the built programs, where a saved option would change their results.
TEST(OwnSettings, TheMainWindowReadsTheTestsOwnFile) {
    const std::filesystem::path own = settingsFilePath();
    ASSERT_NE(own.parent_path(), platform::programDir()) << "the settings beside the programs";
    writeBytes(own, "[PROGRAM]\r\ntry display=G\r\n");
    {
        Toast toast;
        theToast = &toast;
        MainWindow window;
        theToast = nullptr;
        EXPECT_EQ(window.settingsFile, own);
        EXPECT_EQ(window.settings.trayCalendar, 'G');
    }
    std::filesystem::remove(own);
    for (const std::filesystem::path& dir : {platform::userConfigDir(), platform::userDataDir()})
        EXPECT_EQ(dir.string().rfind(own.parent_path().string(), 0), 0u) << dir;
}

// A settings file that exists but cannot be read (a folder of that name, which not even root
// reads as a file) counts as empty: the defaults with the icon, the menu and the alarm, and the
// failure reported once. The file is left as it was.
TEST(MainWindowStart, UnreadableSettingsLeaveTheDefaultsInForce) {
    TempDir dir;
    const std::filesystem::path file = dir / "daylune.ini";
    std::filesystem::create_directory(file);
    writeBytes(file / "kept", "x");
    Toast toast;
    theToast = &toast;
    {
        MainWindow window(file);
        EXPECT_EQ(window.settings, Settings{});
        EXPECT_FALSE(window.tray->trayIcon->icon().isNull());
        EXPECT_TRUE(window.tray->trayIcon->isVisible());
        EXPECT_EQ(window.tray->trayIcon->contextMenu(), window.tray->trayMenu);
        EXPECT_TRUE(window.alarms->alarmTimer->isActive()) << "no alarm with the defaults";
        const QStringList reports = takeErrorReports();
        ASSERT_EQ(reports.size(), 1);
        EXPECT_TRUE(reports[0].contains(QString::fromStdString(file.string())))
            << reports[0].toStdString();
    }
    theToast = nullptr;
    EXPECT_EQ(readBytes(file / "kept"), "x");
}

// Values out of their range (a file edited by hand, or by another program) read as their
// defaults, and the user hears of them once, in one report that names each.
TEST(MainWindowStart, ValuesOutOfRangeAreTheDefaultsAndReportedOnce) {
    TempDir dir;
    const std::filesystem::path file = dir / "daylune.ini";
    writeBytes(file, "[LOCATION]\nlatitude=1e308\ntime zone=99999\n[CALC]\nmethod=99\n"
                     "[PROGRAM]\ntry display=G\n");
    Toast toast;
    theToast = &toast;
    {
        MainWindow window(file);
        EXPECT_EQ(window.settings.latitude, Settings{}.latitude);
        EXPECT_EQ(window.settings.timeZone, 0);
        EXPECT_EQ(window.settings.prayMethod, kTehranMethod) << "not the default place's method";
        EXPECT_EQ(window.settings.trayCalendar, 'G');
        const QStringList reports = takeErrorReports();
        ASSERT_EQ(reports.size(), 1);
        for (const char* said : {"latitude=1e308", "time zone=99999", "method=99"})
            EXPECT_TRUE(reports[0].contains(said)) << reports[0].toStdString();
    }
    theToast = nullptr;
    EXPECT_NE(readBytes(file).find("latitude=1e308"), std::string::npos) << "the file was changed";
}

// A file that names no method computes with its place's, in the alarms as everywhere; one that
// names it keeps it wherever the place is.
TEST(MainWindowStart, WithoutASavedMethodThePlacesMethodIsInForce) {
    TempDir dir;
    const std::filesystem::path file = dir / "daylune.ini";
    const struct {
        const char* text;
        std::uint16_t method;
    } kFiles[] = {
        {"", kTehranMethod},
        {"[LOCATION]\nlatitude=21.4225\nlongitude=39.8262\ntime zone=3\n", 4},
        {"[LOCATION]\nlatitude=21.4225\nlongitude=39.8262\n[CALC]\nmethod=0\n", 0},
    };
    for (const auto& f : kFiles) {
        writeBytes(file, f.text);
        MainWindow window(file);
        EXPECT_EQ(window.settings.prayMethod, f.method) << f.text;
        EXPECT_EQ(prayTimeEngine().methodIndex, f.method) << f.text;
        EXPECT_TRUE(takeErrorReports().isEmpty()) << f.text;
    }
}

// The user's own events that cannot be read (a folder where the package should be, a link to a
// file that is gone) are said by every reader, the alarms, the month view and the day details,
// and said once in the run.
TEST(MainWindowStart, UnreadableOwnEventsAreSaidOnceByEveryReader) {
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    } kCases[] = {
        {"a folder", [](auto& file) { std::filesystem::create_directories(file); }},
        {"a link to nothing",
         [](auto& file) {
             std::filesystem::create_directories(file.parent_path());
             std::filesystem::create_symlink(file.parent_path() / "gone.s3db", file);
         }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const TempDir data;
        const ScopedEnv dataHome("XDG_DATA_HOME", data.path().string());
        const std::filesystem::path file = events::ownPackagePath();
        c.make(file);
        takeErrorReports();
        ProgramWindows windows;
        MainWindow& window = windows.main.window;
        window.settings.notifyPrayer = {};
        window.settings.playAzan = {};
        window.alarms->scheduleNextAlarm();
        window.showTodaysMonth();
        windows.monthView().nextMonthButton->click();
        window.tray->todaysTimesAction->trigger();
        ASSERT_TRUE(windows.details().isVisible());
        windows.details().hide();
        windows.monthView().hide();
        const QStringList reports = takeErrorReports();
        ASSERT_EQ(reports.size(), 1) << reports.join("\n|").toStdString();
        EXPECT_TRUE(reports[0].contains(QString::fromStdString(file.string())))
            << reports[0].toStdString();
    }
}

// A reminder of the user's own comes from the same timer, at its minute on the local clock, with
// the event's title; one changed or deleted after the timer was set is not given.
TEST_F(MainWindowTest, OwnRemindersShareTheAlarmTimer) {
    const TempDir data;
    const ScopedEnv dataHome("XDG_DATA_HOME", data.path().string());
    const std::filesystem::path file = events::ownPackagePath();
    window.settings.notifyPrayer = {};
    window.settings.playAzan = {};
    window.alarms->scheduleNextAlarm();
    EXPECT_FALSE(window.alarms->alarmTimer->isActive()) << "nothing to wait for";

    // Two minutes ahead, so that the minute has not begun while the test runs.
    const QDateTime at = QDateTime::currentDateTime().addSecs(120);
    events::OwnEvent visit;
    visit.title = "دیدار با دکتر";
    visit.calendar = events::EventCalendar::gregorian;
    visit.repeat = events::Repeat::once;
    visit.year = at.date().year();
    visit.month = at.date().month();
    visit.day = at.date().day();
    visit.remindMinute = at.time().hour() * 60 + at.time().minute();
    visit.id = events::addOwnEvent(file, visit);
    window.alarms->scheduleNextAlarm();
    ASSERT_TRUE(window.alarms->alarmTimer->isActive());
    EXPECT_EQ(window.alarms->alarmTimer->deadline(),
              QDateTime(at.date(), QTime(at.time().hour(), at.time().minute())).toUTC());

    window.alarms->alarmDue();
    EXPECT_TRUE(toast.isVisible());
    EXPECT_EQ(toast.messageText->text().toStdString(), "دیدار با دکتر");
    EXPECT_FALSE(window.alarms->callToPrayerPlayer->isOpen()) << "a reminder made a sound";
    toast.hide();
    // Fired again for the same minute (the clock set back): given once.
    window.alarms->alarmDue();
    EXPECT_FALSE(toast.isVisible()) << "the same reminder was given twice";

    // Set, then moved by another program before it fires: nothing at the old minute; and then
    // deleted: nothing at the new one.
    ASSERT_TRUE(events::removeOwnEvent(file, visit.id));
    const QDateTime later = at.addSecs(60);
    visit.day = later.date().day();
    visit.month = later.date().month();
    visit.year = later.date().year();
    visit.remindMinute = later.time().hour() * 60 + later.time().minute();
    visit.id = events::addOwnEvent(file, visit);
    window.alarms->scheduleNextAlarm();
    ASSERT_EQ(window.alarms->alarmTimer->deadline(),
              QDateTime(later.date(), QTime(later.time().hour(), later.time().minute())).toUTC());
    visit.remindMinute = *visit.remindMinute + 1;
    ASSERT_TRUE(events::changeOwnEvent(file, visit));
    window.alarms->alarmDue();
    EXPECT_FALSE(toast.isVisible()) << "a changed event was announced at its old minute";
    ASSERT_TRUE(window.alarms->alarmTimer->isActive()) << "the changed reminder was not set";
    ASSERT_TRUE(events::removeOwnEvent(file, visit.id));
    window.alarms->alarmDue();
    EXPECT_FALSE(toast.isVisible()) << "a deleted event was announced";
}

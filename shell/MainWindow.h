// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the splash at start, then the hub that lives behind the tray icon. It holds
// the settings in memory, draws the tray icon, keeps the balloon text and runs the prayer
// alarms (the timer and the audio player).
#pragma once

#include "AlarmNotices.h"
#include "JalaliLib.h"
#include "OwnEvents.h"
#include "ProgramHub.h"
#include "Settings.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class AudioPlayer;
class QAction;
class QFileSystemWatcher;
class QFrame;
class QLabel;
class QMenu;
class QSystemTrayIcon;
class QTimer;
class MonthView;
class DayDetailsDialog;
class Toast;
class TrayBalloon;
class TrayStandIn;
class AboutDialog;
class OptionsDialog;
namespace platform {
class DesktopNotifications;
class WallClockTimer;
} // namespace platform

class MainWindow final : public QWidget, public ProgramHub {
    Q_OBJECT
public:
    // Loads the settings of `file` while it is made.
    explicit MainWindow(std::filesystem::path file = settingsFilePath(), QWidget* parent = nullptr);
    ~MainWindow() override;

    // Filled only by loadSettings; other windows read it.
    Settings settings;
    // The file loadSettings reads and the options dialog writes.
    std::filesystem::path settingsFile;
    // The prayer the alarm timer is set for, and whether for its reminder; written only when the
    // timer is set.
    std::uint16_t alarmPrayer = 0;
    bool alarmIsReminder = false;

    // Reads the settings file and applies it: the prayer engine, the tray icon, the alarm.
    void loadSettings();
    void refreshTrayIcon();
    void drawTrayIcon(std::uint16_t jalaliDay, std::uint16_t gregorianDay, std::uint16_t hijriDay);
    void setTodayBalloon();
    // The tray icon's tooltip: today's date in words and the next prayer, with the wait.
    void refreshToolTip();
    QString todayBalloon() const { return m_balloonText; }
    // The one alarm timer, for the next prayer alarm or the next reminder of the user's own
    // events, whichever comes first.
    void scheduleNextAlarm();
    void PrayTimeTimerTimer();
    // Says what an alarm says: in the desktop's notifications where the settings choose them
    // and a service takes them, the prayer's with the call to prayer's stop while it plays;
    // else, and whatever the service does not take, in the toast.
    void announce(const std::vector<AlarmNotice>& notices, bool callToPrayerPlays);
    void MediaPlayer1Notify();
    // A later start of the program asked this one to show itself.
    void showRunningInstance();
    // The day details of `day` (Jalali), unless the details of a day are showing already (then
    // the user is told so, and false).
    bool showDayDetails(dateRec day);

    // What the dialogs ask of the program.
    const Settings& settingsInForce() const override { return settings; }
    std::filesystem::path settingsPath() const override { return settingsFile; }
    QString callToPrayerFile() const override;
    void settingsChanged() override { loadSettings(); }
    void ownEventsChanged() override;

    // The tray's ways to the month view, the day details, the options dialog and the about
    // window, and what losing the focus does.
    void showCalendarClick();
    void N6Click();
    void N3Click();
    void N5Click();
    void tryCtrlDblClick();
    // The program as a whole lost the focus to another program.
    void ApplicationEvents1Deactivate();

    // The month view, the day details and the toast are made when first needed, by whoever wires
    // the program's windows (ProgramWindows); until then their program-wide references are
    // null. Where a maker is not set, the reference is expected set already (a test's windows).
    struct WindowMakers {
        std::function<void()> monthView;
        std::function<void()> dayDetails;
        std::function<void()> toast;
    } makeWindows;

    // The splash's panel and its labels; gone (null) once the splash is hidden.
    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* versionLbl = nullptr;
    QLabel* Image1 = nullptr;
    AudioPlayer* MediaPlayer1 = nullptr;
    QTimer* Hider = nullptr;
    platform::WallClockTimer* PrayTimeTimer = nullptr;
    QMenu* TryPopup = nullptr;
    QAction* N2 = nullptr;
    QAction* N6 = nullptr;
    QAction* N4 = nullptr;
    QAction* stopAzan = nullptr;
    QAction* N3 = nullptr;
    QAction* N5 = nullptr;
    QAction* N1 = nullptr;
    QAction* Exit1 = nullptr;
    QSystemTrayIcon* tryCtrl = nullptr;
    // Where the alarms' notices go first (announce).
    platform::DesktopNotifications* desktopNotices = nullptr;
    // The tray icon's balloon, shown by tryCtrlClick.
    TrayBalloon* balloon = nullptr;
    // The window that stands in for the icon while the desktop has no tray; none otherwise.
    TrayStandIn* standIn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    // Answers a request for help (F1) in any window of the program.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void HiderTimer();
    void ApplicationEvents1Help();
    void TryPopupPopup();
    void tryCtrlClick();
    void stopAzanClick();
    void Exit1Click();

    MonthView& monthView();
    DayDetailsDialog& dayDetails();
    Toast& toast();
    void showToast(const QStringList& lines);
    // The minute of the day, on the prayer clock, of the prayer of the alarm due at `due` (UTC).
    int prayerMinuteAt(const QDateTime& due, bool reminder) const;
    // The user reached for the tray (the balloon, the menu, the stand-in): the windows the next
    // click may show are made now, while the balloon or the menu is on screen, so that the first
    // click that shows them waits for no making.
    void prepareWindows();

    void buildSplash();
    void buildTrayMenu();
    void createTrayIcon();
    void watchForLateTray();
    // No tray came within the wait after start: the stand-in window shows, and says why once.
    void showStandIn();
    // The day changed, or the clock or its zone did: today's icon, balloon and alarms again.
    void refreshToday();
    void armNewDay();
    void checkClock();
    void armClockCheck();

    // The user's own events as the package holds them now; none when it cannot be read.
    std::vector<events::OwnEvent> ownEvents();
    void watchOwnEvents();

    // Where the alarm timer's deadline stands for each kind of alarm: the prayer alarm's and
    // the user's reminders' (UTC; invalid when there is none).
    QDateTime m_prayerDue;
    QDateTime m_ownRemindersDue;
    QFileSystemWatcher* m_ownWatch = nullptr;
    QTimer* m_ownChanged = nullptr;
    QString m_balloonText;
    platform::WallClockTimer* m_newDay = nullptr;
    platform::WallClockTimer* m_clockCheck = nullptr;
    QTimer* m_trayWatch = nullptr;
    QTimer* m_noTrayWait = nullptr;
    // The day number the icon shows, for the stand-in.
    QString m_iconText;
    bool m_toldNoTray = false;
    // The options and the about window, made the first time the menu asks for them: the first
    // seconds after start need neither.
    std::unique_ptr<OptionsDialog> m_options;
    std::unique_ptr<AboutDialog> m_about;
    int m_utcOffset = 0;
    QDate m_today;
    // The minutes of the alarms given last, oldest first.
    std::deque<QDateTime> m_announced;
    // True while the day details opened by N6Click are on screen: they follow a new day.
    bool m_detailsShowToday = false;
};

// The one main window of the program, created first at start.
extern MainWindow* theMainWindow;

// SPDX-License-Identifier: GPL-3.0-or-later
// The program behind the tray icon. It holds the settings in force, makes the parts that each
// do one job (the splash, the tray presence, the alarms, the day watch) and connects them to
// one another and to the windows a command shows; it draws, schedules and watches nothing
// itself.
#pragma once

#include "JalaliLib.h"
#include "Settings.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

class AboutDialog;
class Alarms;
class DayDetailsDialog;
class DayWatch;
class MonthView;
class OptionsDialog;
class Splash;
class Toast;
class TrayPresence;

class MainWindow final : public QObject {
    Q_OBJECT
public:
    // Loads the settings of `file` while it is made.
    explicit MainWindow(std::filesystem::path file = settingsFilePath(), QObject* parent = nullptr);
    ~MainWindow() override;

    // Filled only by loadSettings; other windows read it.
    Settings settings;
    // The file loadSettings reads and the options dialog writes.
    std::filesystem::path settingsFile;

    // Reads the settings file and applies it: the prayer engine, the tray icon, the alarm.
    void loadSettings();
    void refreshTrayIcon();
    void drawTrayIcon(std::uint16_t jalaliDay, std::uint16_t gregorianDay, std::uint16_t hijriDay);
    void setTodayBalloon();
    // The tray icon's tooltip: today's date in words and the next prayer, with the wait.
    void refreshToolTip();
    QString todayBalloon() const;
    // A later start of the program asked this one to show itself.
    void showRunningInstance();
    // The day details of `day` (Jalali), unless the details of a day are showing already (then
    // the user is told so, and false).
    bool showDayDetails(dateRec day);

    // The user's own events were changed in a window: the month view and the alarms follow.
    void followOwnEvents();

    // What the tray's commands show.
    void showMonthView();
    void showTodaysMonth();
    void showTodaysDetails();
    void showOptions();
    void showAbout();
    // The program as a whole lost the focus to another program.
    void programLostFocus();

    // The month view, the day details and the toast are made when first needed, by whoever wires
    // the program's windows (ProgramWindows); until then their program-wide references are
    // null. Where a maker is not set, the reference is expected set already (a test's windows).
    struct WindowMakers {
        std::function<void()> monthView;
        std::function<void()> dayDetails;
        std::function<void()> toast;
    } makeWindows;

    // The parts, made with this and gone with it.
    std::unique_ptr<Splash> splash;
    TrayPresence* tray = nullptr;
    Alarms* alarms = nullptr;
    DayWatch* dayWatch = nullptr;

protected:
    // Answers a request for help (F1) in any window of the program.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void exitProgram();
    MonthView& monthView();
    DayDetailsDialog& dayDetails();
    Toast& toast();
    void showToast(const QStringList& lines);
    // The user reached for the tray (the balloon, the menu, the stand-in): the windows the next
    // click may show are made now, while the balloon or the menu is on screen, so that the first
    // click that shows them waits for no making.
    void prepareWindows();
    // The day changed, or the clock or its zone did: today's icon, balloon and alarms again.
    void refreshToday();

    // The options and the about window, made the first time the menu asks for them: the first
    // seconds after start need neither.
    std::unique_ptr<OptionsDialog> m_options;
    std::unique_ptr<AboutDialog> m_about;
    // True while the day details opened by showTodaysDetails are on screen: they follow a new
    // day.
    bool m_detailsShowToday = false;
};

// The one main window of the program, created first at start.
extern MainWindow* theMainWindow;

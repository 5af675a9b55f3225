// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindow.h"

#include "AboutDialog.h"
#include "Alarms.h"
#include "Clock.h"
#include "DateText.h"
#include "DayDetailsDialog.h"
#include "DayWatch.h"
#include "ErrorReport.h"
#include "HelpText.h"
#include "HijriCalendar.h"
#include "MonthView.h"
#include "OptionsDialog.h"
#include "PlaceMethod.h"
#include "PrayTimeLib.h"
#include "RegionalSettings.h"
#include "Reported.h"
#include "ShownText.h"
#include "Splash.h"
#include "Toast.h"
#include "TrayIcon.h"
#include "TrayPresence.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

#include <stdexcept>
#include <utility>

MainWindow* theMainWindow = nullptr;

namespace {

// The project's web page, which F1 opens; until the project has one, the user guide installed
// with the program stands in.
constexpr const char* kWebPage = DAYLUNE_WEB_PAGE;

// Said over the reason when the settings file exists but cannot be read.
constexpr const char* kUnreadableSettings =
    "فایل تنظیمات خوانده نشد؛ "
    "Daylune با تنظیمات پیش‌فرض کار می‌کند "
    "و آن فایل را تغییر نمی‌دهد.\n";
// Said over the values of the settings file that were out of their range, or not numbers.
constexpr const char* kRefusedSettings =
    "این مقدارهای فایل تنظیمات پذیرفته نشد "
    "و Daylune به جای آن‌ها پیش‌فرض را به کار می‌برد؛ "
    "با ذخیرهٔ تنظیمات، همین پیش‌فرض‌ها در فایل نوشته "
    "می‌شود.\n";

// The date in words and the next prayer, on the prayer clock.
QString todayToolTip(const Settings& settings) {
    const dateRec jalali = todayJalali();
    const dateRec gregorian = todayGregorian();
    QString tip = QString::fromStdString(std::string(persianWeekdayName(gregorian)) + ' ' +
                                         inDigits(std::to_string(jalali.day), settings.digits) +
                                         ' ' + std::string(jalaliMonthName(jalali.month)) + ' ' +
                                         inDigits(std::to_string(jalali.year), settings.digits));
    const QDateTime there = prayerClock(platform::nowUtc(), settings.timeZone);
    const PrayerMinutes tomorrow = prayerMinutesOf(there.date().addDays(1), settings);
    if (const auto coming = comingPrayer(prayerMinutesOf(there.date(), settings),
                                         clockTimeOf(there.time()), tomorrow[0]))
        tip += '\n' + QString::fromStdString(comingPrayerText(*coming, settings.digits));
    return QString::fromStdString(isolatedLines(tip.toStdString()));
}

} // namespace

MainWindow::MainWindow(std::filesystem::path file, QObject* parent)
    : QObject(parent), settingsFile(std::move(file)) {
    setObjectName("mainWindow");
    splash = std::make_unique<Splash>();
    alarms = new Alarms(settings, this);
    tray = new TrayPresence(this);
    dayWatch = new DayWatch(this);

    connect(tray, &TrayPresence::monthViewAsked, this, &MainWindow::showMonthView);
    connect(tray, &TrayPresence::todaysMonthAsked, this, &MainWindow::showTodaysMonth);
    connect(tray, &TrayPresence::todaysDetailsAsked, this, &MainWindow::showTodaysDetails);
    connect(tray, &TrayPresence::optionsAsked, this, &MainWindow::showOptions);
    connect(tray, &TrayPresence::aboutAsked, this, &MainWindow::showAbout);
    connect(tray, &TrayPresence::exitAsked, this, &MainWindow::exitProgram);
    connect(tray, &TrayPresence::approached, this, &MainWindow::prepareWindows);
    connect(tray, &TrayPresence::stopCallToPrayerAsked, alarms, &Alarms::stopCallToPrayer);
    // Kept as the player goes, too: a tray that holds the menu over D-Bus may show it without
    // asking first, and would show the item as it was when the menu was last opened.
    connect(alarms, &Alarms::callToPrayerPlaying, tray, &TrayPresence::setCallToPrayerPlaying);
    connect(tray, &TrayPresence::approached, this,
            [this] { tray->setCallToPrayerPlaying(alarms->callToPrayerPlays()); });
    connect(alarms, &Alarms::toastAsked, this, &MainWindow::showToast);
    connect(alarms, &Alarms::clockChanged, dayWatch, &DayWatch::clockChanged);
    connect(dayWatch, &DayWatch::dayChanged, this, &MainWindow::refreshToday);
    connect(dayWatch, &DayWatch::minuteTurned, this, &MainWindow::refreshToolTip);

    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationInactive) programLostFocus();
            });
    // Help is asked for in any of the program's windows for as long as it runs; a shortcut of
    // one window would go with it.
    qApp->installEventFilter(this);

    // Whatever else goes wrong while loading leaves the defaults in force; the program goes on.
    try {
        loadSettings();
    } catch (const std::exception& error) {
        reportError(QString::fromUtf8(error.what()));
    }
    dayWatch->start();
}

MainWindow::~MainWindow() {
    // While the settings they read are still here, and the alarms (whose player tells the tray
    // as it closes) before the tray.
    delete alarms;
    delete tray;
    delete dayWatch;
    if (theOptions == m_options.get()) theOptions = nullptr;
    if (theAbout == m_about.get()) theAbout = nullptr;
}

void MainWindow::loadSettings() {
    // A file that exists but cannot be read counts as empty, as a missing one does: the defaults
    // go into force with the icon, the menu and the alarms, and the user hears of it once. The
    // file itself stays as it is; a save over it refuses (writeSettings).
    QString unreadable;
    std::vector<std::string> refused;
    try {
        settings = readSettings(settingsFile, platform::decimalSeparator(), &refused);
    } catch (const std::runtime_error& error) {
        settings = Settings{};
        unreadable = QString::fromUtf8(error.what());
    }
    // A file that names no method computes with its place's; without the place list the
    // default method stays, and the user hears why.
    QString noPlaceMethod;
    try {
        places::methodFollowsPlace(settings);
    } catch (const std::exception& error) {
        noPlaceMethod = QString::fromUtf8(error.what());
    }
    applyPrayerSettings(settings);
    setShownDigits(settings.digits);
    // A lunar table file that does not read leaves the built-in table in force.
    for (const std::string& error : applyHijriSettings(settings))
        reportError(QString::fromStdString(error));
    // In the digits just chosen.
    setTodayBalloon();
    // The mark makes the line right to left, though it begins with the Latin name.
    splash->showVersion(shown("\u200FDaylune نسخهٔ 0.1"));
    refreshTrayIcon();
    refreshToolTip();
    alarms->followSettings();
    if (!unreadable.isEmpty()) reportError(QString::fromUtf8(kUnreadableSettings) + unreadable);
    if (!noPlaceMethod.isEmpty()) reportError(noPlaceMethod);
    if (!refused.empty()) {
        QString lines = QString::fromUtf8(kRefusedSettings);
        for (const std::string& line : refused) lines += '\n' + QString::fromStdString(line);
        reportError(lines);
    }
}

void MainWindow::refreshTrayIcon() {
    const dateRec gregorian = todayGregorian();
    const dateRec hijri = hijriDayOf(gregorian).date;
    const dateRec jalali = todayJalali();
    drawTrayIcon(jalali.day, gregorian.day, hijri.day);
}

void MainWindow::drawTrayIcon(std::uint16_t jalaliDay, std::uint16_t gregorianDay,
                              std::uint16_t hijriDay) {
    tray->showDay(
        trayIconText(jalaliDay, gregorianDay, hijriDay, settings.trayCalendar, settings.digits));
}

void MainWindow::setTodayBalloon() {
    tray->setBalloonText(balloonText(todayGregorian(), settings.digits));
}

QString MainWindow::todayBalloon() const {
    return tray->balloonText();
}

void MainWindow::refreshToolTip() {
    // Read when the pointer rests on the icon; the day watch's turn of the minute keeps it
    // current.
    tray->setToolTip(todayToolTip(settings));
}

void MainWindow::showToast(const QStringList& lines) {
    if (lines.isEmpty()) return;
    toast().messageText->setText(lines.join('\n'));
    toast().show();
}

void MainWindow::refreshToday() {
    refreshTrayIcon();
    refreshToolTip();
    setTodayBalloon();
    alarms->scheduleNextAlarm();
    const dateRec today = todayJalali();
    if (theMonthView) theMonthView->followToday(today);
    if (m_detailsShowToday && theDayDetails->detailsDate != today) {
        theDayDetails->detailsDate = today;
        runReported(theDayDetails, &DayDetailsDialog::fillDay);
    }
}

void MainWindow::showRunningInstance() {
    tray->showRunningInstance();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::HelpContents)) {
        // One guide window for every request: asking again brings it forward. It is a window
        // of its own, so the alarms and the other windows go on.
        showHelp(kWebPage);
        return true; // handled; no window below sees the key
    }
    return QObject::eventFilter(watched, event);
}

void MainWindow::showMonthView() {
    monthView().bringForward();
}

void MainWindow::showTodaysMonth() {
    monthView().viewDate = todayJalali();
    monthView().bringForward();
}

bool MainWindow::showDayDetails(dateRec day) {
    if (refuseWhileDetailsShowing()) return false;
    dayDetails().detailsDate = day;
    dayDetails().bringForward();
    return true;
}

MonthView& MainWindow::monthView() {
    if (!theMonthView && makeWindows.monthView) makeWindows.monthView();
    return *theMonthView;
}

DayDetailsDialog& MainWindow::dayDetails() {
    if (!theDayDetails && makeWindows.dayDetails) makeWindows.dayDetails();
    return *theDayDetails;
}

Toast& MainWindow::toast() {
    if (!theToast && makeWindows.toast) makeWindows.toast();
    return *theToast;
}

void MainWindow::prepareWindows() {
    if (makeWindows.monthView) monthView();
    if (makeWindows.dayDetails) dayDetails();
}

void MainWindow::followOwnEvents() {
    if (theMonthView) theMonthView->refill();
    alarms->scheduleNextAlarm();
}

void MainWindow::showTodaysDetails() {
    const dateRec g = todayGregorian();
    if (!showDayDetails(gregorianToJalali(g.year, g.month, g.day))) return;
    // Until the dialog ends, however it ends.
    m_detailsShowToday = true;
    connect(
        theDayDetails, &QDialog::finished, this, [this] { m_detailsShowToday = false; },
        Qt::SingleShotConnection);
}

void MainWindow::showOptions() {
    if (!theOptions) {
        m_options = std::make_unique<OptionsDialog>(settings, settingsFile);
        theOptions = m_options.get();
        connect(theOptions, &OptionsDialog::settingsSaved, this, &MainWindow::loadSettings);
    }
    theOptions->show();
    theOptions->raise();
    theOptions->activateWindow();
}

void MainWindow::showAbout() {
    if (!theAbout) {
        m_about = std::make_unique<AboutDialog>();
        theAbout = m_about.get();
    }
    theAbout->show();
    theAbout->raise();
    theAbout->activateWindow();
}

void MainWindow::programLostFocus() {
    if (theMonthView) theMonthView->fadeAndHide();
    // The about window has no buttons: a click elsewhere is how it is dismissed.
    if (theAbout && theAbout->isVisible()) theAbout->hide();
}

void MainWindow::exitProgram() {
    // Not quit(): that asks the windows first, and the tray's stand-in refuses to close.
    QApplication::exit(0);
}

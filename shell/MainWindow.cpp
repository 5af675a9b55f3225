// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindow.h"

#include "AboutDialog.h"
#include "AlarmSchedule.h"
#include "AudioPlayer.h"
#include "Clock.h"
#include "DateText.h"
#include "DayDetailsDialog.h"
#include "DesktopNotifications.h"
#include "ErrorReport.h"
#include "Faces.h"
#include "HelpText.h"
#include "HijriCalendar.h"
#include "JalaliLib.h"
#include "MonthView.h"
#include "OptionsDialog.h"
#include "OwnEvents.h"
#include "PlaceMethod.h"
#include "PrayTimeLib.h"
#include "RegionalSettings.h"
#include "Reported.h"
#include "ShownText.h"
#include "Toast.h"
#include "TrayBalloon.h"
#include "TrayIcon.h"
#include "TrayStandIn.h"
#include "WallClockTimer.h"

#include <QApplication>
#include <QFileSystemWatcher>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QShowEvent>
#include <QSystemTrayIcon>
#include <QTimer>

#include <stdexcept>
#include <utility>

MainWindow* theMainWindow = nullptr;

namespace {

// The project's web page, which F1 opens; until the project has one, the user guide installed
// with the program stands in.
constexpr const char* kWebPage = DAYLUNE_WEB_PAGE;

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

// The window that shows a tray icon may come after us (a desktop still starting up).
constexpr int kTrayWatchMs = 1000;
// How long a desktop that is starting up is given to bring its tray before the stand-in window
// shows.
constexpr int kNoTrayWaitMs = 3000;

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

// The clock the prayer times are on: with a zone of 0 the system's own clock, summer time and
// all; any other zone as given, standard time all year.
QDateTime prayerClock(const QDateTime& utc, double timeZone) {
    return timeZone == 0 ? utc.toLocalTime() : utc.toOffsetFromUtc(qRound(timeZone * 3600));
}

// The five prayers' minutes of a day, on the prayer clock.
PrayerMinutes prayerMinutesOf(QDate day, const Settings& s) {
    prTimesStr times;
    calcPrayTimes(static_cast<std::uint16_t>(day.year()), static_cast<std::uint16_t>(day.month()),
                  static_cast<std::uint16_t>(day.day()), s.latitude, s.longitude, s.timeZone, true,
                  times);
    return {prayerMinute(times.fajr), prayerMinute(times.dohr), prayerMinute(times.asr),
            prayerMinute(times.maghrib), prayerMinute(times.isha)};
}

dateRec dateOf(const QDate& d) {
    return {static_cast<std::uint16_t>(d.year()), static_cast<std::uint16_t>(d.month()),
            static_cast<std::uint16_t>(d.day())};
}

ClockTime clockTimeOf(const QTime& t) {
    return {t.hour(), t.minute(), t.second()};
}

QPixmap splashPicture() {
    QPixmap picture(50, 96);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath moon;
    moon.addEllipse(QRectF(3, 26, 44, 44));
    QPainterPath bite;
    bite.addEllipse(QRectF(15, 20, 40, 40));
    painter.fillPath(moon.subtracted(bite), QColor(0x2f, 0x5d, 0x8a));
    return picture;
}

} // namespace

MainWindow::MainWindow(std::filesystem::path file, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), settingsFile(std::move(file)) {
    setObjectName("mainWindow");
    setWindowTitle("Daylune");
    setFixedSize(238, 121);
    move(554, 380);
    setLayoutDirection(Qt::RightToLeft);
    setFont(interfaceFont(11));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    buildSplash();

    MediaPlayer1 = new AudioPlayer(this);
    MediaPlayer1->setObjectName("MediaPlayer1");
    connect(MediaPlayer1, &AudioPlayer::playedToEnd, this, &MainWindow::MediaPlayer1Notify);

    desktopNotices = new platform::DesktopNotifications(this);
    desktopNotices->setObjectName("desktopNotices");
    connect(desktopNotices, &platform::DesktopNotifications::refused, this,
            [this](const QList<platform::DesktopNotice>& notices) {
                QStringList lines;
                for (const platform::DesktopNotice& notice : notices) lines << notice.title;
                showToast(lines);
            });
    connect(desktopNotices, &platform::DesktopNotifications::actionInvoked, this,
            [this](const QString& key) {
                if (key == kStopCallToPrayer) stopAzanClick();
            });
    // However the call to prayer ends, a stop on the desktop would stop nothing.
    connect(MediaPlayer1, &AudioPlayer::closed, desktopNotices,
            [this] { desktopNotices->withdraw(kStopCallToPrayer); });

    Hider = new QTimer(this);
    Hider->setObjectName("Hider");
    Hider->setInterval(5000);
    connect(Hider, &QTimer::timeout, this, &MainWindow::HiderTimer);
    Hider->start();

    PrayTimeTimer = new platform::WallClockTimer(this);
    PrayTimeTimer->setObjectName("PrayTimeTimer");
    connect(PrayTimeTimer, &platform::WallClockTimer::timeout, this,
            &MainWindow::PrayTimeTimerTimer);
    connect(PrayTimeTimer, &platform::WallClockTimer::clockChanged, this,
            &MainWindow::refreshToday);

    // An event added, changed or deleted by daylune-cli moves the alarm at once.
    // A write touches the folder and the file several times; the alarm is set once, after it.
    m_ownChanged = new QTimer(this);
    m_ownChanged->setSingleShot(true);
    m_ownChanged->setInterval(kOwnEventsSettleMs);
    connect(m_ownChanged, &QTimer::timeout, this, &MainWindow::scheduleNextAlarm);
    m_ownWatch = new QFileSystemWatcher(this);
    connect(m_ownWatch, &QFileSystemWatcher::directoryChanged, m_ownChanged,
            qOverload<>(&QTimer::start));
    connect(m_ownWatch, &QFileSystemWatcher::fileChanged, m_ownChanged,
            qOverload<>(&QTimer::start));

    m_newDay = new platform::WallClockTimer(this);
    connect(m_newDay, &platform::WallClockTimer::timeout, this, &MainWindow::refreshToday);
    connect(m_newDay, &platform::WallClockTimer::clockChanged, this, &MainWindow::refreshToday);
    // The date, and the zone's offset, are checked at every turn of the minute for the changes
    // no timer reports.
    m_clockCheck = new platform::WallClockTimer(this);
    connect(m_clockCheck, &platform::WallClockTimer::timeout, this, &MainWindow::checkClock);
    connect(m_clockCheck, &platform::WallClockTimer::clockChanged, this, &MainWindow::checkClock);

    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationInactive) ApplicationEvents1Deactivate();
            });

    // Help is asked for in any of the program's windows for as long as it runs; a shortcut of
    // this window would go with the splash, which is hidden for good.
    qApp->installEventFilter(this);

    buildTrayMenu();
    createTrayIcon();
    balloon = new TrayBalloon(this);
    watchForLateTray();

    FormCreate();
}

MainWindow::~MainWindow() {
    // A window of its own, for its taskbar entry: not one of this window's children.
    delete standIn;
    if (theOptions == m_options.get()) theOptions = nullptr;
    if (theAbout == m_about.get()) theAbout = nullptr;
}

void MainWindow::buildSplash() {
    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(0, 0, 238, 121);
    Panel1->setFrameShape(QFrame::Box);
    Panel1->setFrameShadow(QFrame::Plain);

    Label1 = new QLabel("Daylune", Panel1);
    Label1->setObjectName("Label1");
    Label1->setGeometry(0, 9, 177, 66);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(calligraphyFont(29));

    // Its text follows the digits of the settings, read after the splash is made.
    versionLbl = new QLabel(Panel1);
    versionLbl->setObjectName("versionLbl");
    versionLbl->setGeometry(32, 81, 106, 26);
    versionLbl->setAlignment(Qt::AlignCenter);
    versionLbl->setWordWrap(true);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName("Image1");
    Image1->setGeometry(183, 11, 50, 96);
    Image1->setPixmap(splashPicture());
}

void MainWindow::buildTrayMenu() {
    TryPopup = new QMenu(this);
    TryPopup->setObjectName("TryPopup");
    TryPopup->setLayoutDirection(Qt::RightToLeft);
    const auto item = [this](const char* name, const QString& caption) {
        QAction* action = TryPopup->addAction(caption);
        action->setObjectName(name);
        return action;
    };
    N2 = item("N2", "نمایش تقویم");
    QFont bold = N2->font();
    bold.setBold(true);
    N2->setFont(bold);
    N6 = item("N6", "ساعات شرعی امروز");
    N4 = TryPopup->addSeparator();
    N4->setObjectName("N4");
    stopAzan = item("stopAzan", "توقف پخش اذان");
    N3 = item("N3", "تنظیمات");
    N5 = item("N5", "درباره");
    N1 = TryPopup->addSeparator();
    N1->setObjectName("N1");
    Exit1 = item("Exit1", "خروج");

    connect(TryPopup, &QMenu::aboutToShow, this, &MainWindow::TryPopupPopup);
    // Kept as the player goes, too: a tray that holds the menu over D-Bus may show it without
    // asking first, and would show the item as it was when the menu was last opened.
    stopAzan->setVisible(false);
    connect(MediaPlayer1, &AudioPlayer::playingChanged, stopAzan, &QAction::setVisible);
    connect(N2, &QAction::triggered, this, &MainWindow::showCalendarClick);
    connect(N6, &QAction::triggered, this, &MainWindow::N6Click);
    connect(stopAzan, &QAction::triggered, this, &MainWindow::stopAzanClick);
    connect(N3, &QAction::triggered, this, &MainWindow::N3Click);
    connect(N5, &QAction::triggered, this, &MainWindow::N5Click);
    connect(Exit1, &QAction::triggered, this, &MainWindow::Exit1Click);
}

void MainWindow::createTrayIcon() {
    const QIcon icon = tryCtrl ? tryCtrl->icon() : QIcon();
    const QString tip = tryCtrl ? tryCtrl->toolTip() : QString("Daylune");
    delete tryCtrl;
    tryCtrl = new QSystemTrayIcon(this);
    tryCtrl->setObjectName("tryCtrl");
    tryCtrl->setToolTip(tip);
    tryCtrl->setContextMenu(TryPopup);
    connect(tryCtrl, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger) tryCtrlClick();
                if (reason == QSystemTrayIcon::DoubleClick) tryCtrlDblClick();
            });
    // Shown once it has a picture: the first is drawn by loadSettings.
    if (icon.isNull()) return;
    tryCtrl->setIcon(icon);
    tryCtrl->show();
}

void MainWindow::watchForLateTray() {
    if (QSystemTrayIcon::isSystemTrayAvailable()) return;
    // Made before any tray existed, the icon may have bound itself to a way of showing that the
    // tray which comes later does not offer: it is made again once a tray is there, and the
    // stand-in goes.
    m_trayWatch = new QTimer(this);
    m_trayWatch->setInterval(kTrayWatchMs);
    connect(m_trayWatch, &QTimer::timeout, this, [this] {
        if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
        m_trayWatch->stop();
        m_noTrayWait->stop();
        createTrayIcon();
        delete standIn;
        standIn = nullptr;
    });
    m_trayWatch->start();
    m_noTrayWait = new QTimer(this);
    m_noTrayWait->setSingleShot(true);
    m_noTrayWait->setInterval(kNoTrayWaitMs);
    connect(m_noTrayWait, &QTimer::timeout, this, [this] {
        if (!QSystemTrayIcon::isSystemTrayAvailable()) showStandIn();
    });
    m_noTrayWait->start();
}

void MainWindow::showStandIn() {
    if (!standIn) {
        standIn = new TrayStandIn(TryPopup);
        standIn->setAttribute(Qt::WA_QuitOnClose, false);
        connect(standIn, &TrayStandIn::clicked, this, &MainWindow::tryCtrlDblClick);
        connect(standIn, &TrayStandIn::approached, this, &MainWindow::prepareWindows);
    }
    standIn->setDay(m_iconText);
    standIn->setToolTip(tryCtrl->toolTip());
    standIn->showNormal();
    standIn->raise();
    if (m_toldNoTray) return;
    m_toldNoTray = true;
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Daylune"),
                                QString::fromUtf8(kNoTrayMessage), QMessageBox::Ok, standIn);
    box->setObjectName("noTrayMessage");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setLayoutDirection(Qt::RightToLeft);
    box->show();
}

void MainWindow::FormCreate() {
    // Whatever else goes wrong while loading leaves the defaults in force; the program goes on.
    try {
        loadSettings();
    } catch (const std::exception& error) {
        reportError(QString::fromUtf8(error.what()));
    }
    m_today = platform::today();
    m_utcOffset = platform::nowLocal().offsetFromUtc();
    armNewDay();
    armClockCheck();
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
    MediaPlayer1->fileName = QString::fromStdString(settings.azanFile);
    // In the digits just chosen.
    setTodayBalloon();
    // The mark makes the line right to left, though it begins with the Latin name.
    if (versionLbl) versionLbl->setText(shown("\u200FDaylune نسخهٔ 0.1"));
    refreshTrayIcon();
    refreshToolTip();
    scheduleNextAlarm();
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
    m_iconText =
        trayIconText(jalaliDay, gregorianDay, hijriDay, settings.trayCalendar, settings.digits);
    tryCtrl->setIcon(trayIcon(trayIconImage(m_iconText, QApplication::palette())));
    tryCtrl->show();
    if (standIn) standIn->setDay(m_iconText);
}

void MainWindow::setTodayBalloon() {
    m_balloonText = balloonText(todayGregorian(), settings.digits);
}

std::vector<events::OwnEvent> MainWindow::ownEvents() {
    // Read anew at every scheduling and every alarm, so that an event changed or deleted since,
    // here or by daylune-cli, is never announced. A package that cannot be read is said once.
    try {
        return events::readOwnEvents(events::ownPackagePath());
    } catch (const std::exception& error) {
        reportErrorOnce(QString::fromUtf8(error.what()));
        return {};
    }
}

void MainWindow::watchOwnEvents() {
    // The package, its folder, and before they are made the nearest folder above them that
    // is there: its change brings the next one to be watched.
    const std::filesystem::path file = events::ownPackagePath();
    if (file.empty()) return;
    for (std::filesystem::path path = file; !path.empty(); path = path.parent_path()) {
        std::error_code ec;
        const bool there = std::filesystem::exists(path, ec);
        const QString name = QString::fromStdString(path.string());
        if (there && !m_ownWatch->files().contains(name) &&
            !m_ownWatch->directories().contains(name))
            m_ownWatch->addPath(name);
        if (there && path != file) break;
        if (path == path.parent_path()) break;
    }
}

void MainWindow::scheduleNextAlarm() {
    PrayTimeTimer->stop();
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
    MediaPlayer1->prepareFor(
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
    if (first.isValid()) PrayTimeTimer->start(first);
}

void MainWindow::PrayTimeTimerTimer() {
    const QDateTime due = PrayTimeTimer->deadline();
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
                        MediaPlayer1->open();
                        MediaPlayer1->play();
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

int MainWindow::prayerMinuteAt(const QDateTime& due, bool reminder) const {
    // The prayer's own minute, on the day it falls on (a reminder before midnight is for the
    // next day's prayer); the alarm's minute where the sun gives no time that day.
    const QDateTime prayer =
        prayerClock(due.addSecs(reminder ? settings.reminderMinutes * 60 : 0), settings.timeZone);
    const std::optional<int> minute = prayerMinutesOf(prayer.date(), settings)[alarmPrayer];
    return minute.value_or(prayer.time().hour() * 60 + prayer.time().minute());
}

void MainWindow::announce(const std::vector<AlarmNotice>& notices, bool callToPrayerPlays) {
    if (notices.empty()) return;
    if (!settings.desktopNotifications) {
        QStringList lines;
        for (const AlarmNotice& notice : notices) lines << QString::fromStdString(notice.title);
        showToast(lines);
        return;
    }
    QList<platform::DesktopNotice> sent;
    for (const AlarmNotice& notice : notices) {
        platform::DesktopNotice desktop{
            QString::fromStdString(notice.title), QString::fromStdString(notice.body), {}, {}};
        if (callToPrayerPlays && notice.kind == NoticeKind::prayer) {
            desktop.actionKey = kStopCallToPrayer;
            desktop.actionLabel = stopAzan->text();
        }
        sent << desktop;
    }
    desktopNotices->send(sent);
}

void MainWindow::showToast(const QStringList& lines) {
    if (lines.isEmpty()) return;
    toast().messageText->setText(lines.join('\n'));
    toast().show();
}

void MainWindow::refreshToolTip() {
    // The date in words and the next prayer, on the prayer clock; the tooltip is read when the
    // pointer rests on the icon, and the minute check keeps it current.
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
    tryCtrl->setToolTip(QString::fromStdString(isolatedLines(tip.toStdString())));
    if (standIn) standIn->setToolTip(tryCtrl->toolTip());
}

void MainWindow::MediaPlayer1Notify() {
    // Released as soon as the call to prayer has played to its end.
    if (!MediaPlayer1->isPlaying()) MediaPlayer1->close();
}

void MainWindow::refreshToday() {
    refreshTrayIcon();
    refreshToolTip();
    setTodayBalloon();
    scheduleNextAlarm();
    const dateRec today = todayJalali();
    if (theMonthView) theMonthView->followToday(today);
    if (m_detailsShowToday && theDayDetails->detailsDate != today) {
        theDayDetails->detailsDate = today;
        runReported(theDayDetails, &DayDetailsDialog::fillDay);
    }
    m_today = platform::today();
    m_utcOffset = platform::nowLocal().offsetFromUtc();
    armNewDay();
}

void MainWindow::armNewDay() {
    m_newDay->start(QDateTime(platform::today().addDays(1), QTime(0, 0)));
}

void MainWindow::checkClock() {
    // A change of the system's time zone moves local midnight without setting the clock.
    const QDateTime now = platform::nowLocal();
    if (now.date() != m_today || now.offsetFromUtc() != m_utcOffset)
        refreshToday();
    else
        refreshToolTip();
    armClockCheck();
}

void MainWindow::armClockCheck() {
    // At the turn of the minute, so the wait in the tooltip is never a minute behind.
    const QDateTime now = platform::nowUtc();
    m_clockCheck->start(now.addMSecs(60'000 - now.toMSecsSinceEpoch() % 60'000));
}

void MainWindow::showRunningInstance() {
    // Without a tray there is no balloon to point at the icon: the stand-in and the month view
    // come forward.
    if (standIn) {
        showStandIn();
        showCalendarClick();
        return;
    }
    tryCtrlClick();
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void MainWindow::FormShow() {
    raise();
}

void MainWindow::HiderTimer() {
    hide();
    // Nothing shows the splash again, so there is nothing left to hide, and its picture and the
    // calligraphic face of its title need not stay in memory for the rest of the run.
    Hider->stop();
    if (Panel1) {
        Panel1->deleteLater();
        Panel1 = nullptr;
        Label1 = nullptr;
        versionLbl = nullptr;
        Image1 = nullptr;
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::HelpContents)) {
        ApplicationEvents1Help();
        return true; // handled; no window below sees the key
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::ApplicationEvents1Help() {
    // One guide window for every request: asking again brings it forward. It is a window of
    // its own, so the alarms and the other windows go on.
    showHelp(kWebPage);
}

void MainWindow::TryPopupPopup() {
    prepareWindows();
    stopAzan->setVisible(MediaPlayer1->isPlaying());
}

void MainWindow::tryCtrlClick() {
    // Long enough to read three dates; a click elsewhere or Escape puts it away sooner.
    balloon->showMessage("امروز", balloonForDisplay(m_balloonText), tryCtrl->geometry(), 10000);
    // A double click is a click first: the month view is made before the second one comes.
    QTimer::singleShot(0, this, &MainWindow::prepareWindows);
}

void MainWindow::tryCtrlDblClick() {
    monthView().bringForward();
}

void MainWindow::showCalendarClick() {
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

QString MainWindow::callToPrayerFile() const {
    return MediaPlayer1->fileName;
}

void MainWindow::ownEventsChanged() {
    if (theMonthView) theMonthView->refill();
    scheduleNextAlarm();
}

void MainWindow::N6Click() {
    const dateRec g = todayGregorian();
    if (!showDayDetails(gregorianToJalali(g.year, g.month, g.day))) return;
    // Until the dialog ends, however it ends.
    m_detailsShowToday = true;
    connect(
        theDayDetails, &QDialog::finished, this, [this] { m_detailsShowToday = false; },
        Qt::SingleShotConnection);
}

void MainWindow::N3Click() {
    if (!theOptions) {
        m_options = std::make_unique<OptionsDialog>(*this);
        theOptions = m_options.get();
    }
    theOptions->show();
    theOptions->raise();
    theOptions->activateWindow();
}

void MainWindow::N5Click() {
    if (!theAbout) {
        m_about = std::make_unique<AboutDialog>();
        theAbout = m_about.get();
    }
    theAbout->show();
    theAbout->raise();
    theAbout->activateWindow();
}

void MainWindow::ApplicationEvents1Deactivate() {
    if (theMonthView) theMonthView->fadeAndHide();
    // The about window has no buttons: a click elsewhere is how it is dismissed.
    if (theAbout && theAbout->isVisible()) theAbout->hide();
}

void MainWindow::stopAzanClick() {
    MediaPlayer1->stop();
    MediaPlayer1->close();
}

void MainWindow::Exit1Click() {
    // Not quit(): that asks the windows first, and the tray's stand-in refuses to close.
    QApplication::exit(0);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "TrayPresence.h"

#include "AlarmNotices.h"
#include "TrayBalloon.h"
#include "TrayIcon.h"
#include "TrayStandIn.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

// The window that shows a tray icon may come after us (a desktop still starting up).
constexpr int kTrayWatchMs = 1000;
// How long a desktop that is starting up is given to bring its tray before the stand-in window
// shows.
constexpr int kNoTrayWaitMs = 3000;
// Long enough to read three dates; a click elsewhere or Escape puts it away sooner.
constexpr int kBalloonMs = 10000;

} // namespace

TrayPresence::TrayPresence(QObject* parent) : QObject(parent) {
    buildMenu();
    createIcon();
    // A window of its own, on top: not one of the program's other windows.
    balloon = new TrayBalloon();
    watchForLateTray();
}

TrayPresence::~TrayPresence() {
    // The icon first: it holds the menu.
    delete trayIcon;
    delete m_standIn;
    delete balloon;
    delete trayMenu;
}

void TrayPresence::buildMenu() {
    trayMenu = new QMenu();
    trayMenu->setObjectName("trayMenu");
    trayMenu->setLayoutDirection(Qt::RightToLeft);
    const auto item = [this](const char* name, const QString& caption) {
        QAction* action = trayMenu->addAction(caption);
        action->setObjectName(name);
        return action;
    };
    showMonthViewAction = item("showMonthViewAction", "نمایش تقویم");
    QFont bold = showMonthViewAction->font();
    bold.setBold(true);
    showMonthViewAction->setFont(bold);
    todaysTimesAction = item("todaysTimesAction", "ساعات شرعی امروز");
    alarmsSeparator = trayMenu->addSeparator();
    alarmsSeparator->setObjectName("alarmsSeparator");
    stopCallToPrayerAction =
        item("stopCallToPrayerAction", QString::fromUtf8(kStopCallToPrayerLabel));
    optionsAction = item("optionsAction", "تنظیمات");
    aboutAction = item("aboutAction", "درباره");
    exitSeparator = trayMenu->addSeparator();
    exitSeparator->setObjectName("exitSeparator");
    exitAction = item("exitAction", "خروج");

    connect(trayMenu, &QMenu::aboutToShow, this, &TrayPresence::approached);
    stopCallToPrayerAction->setVisible(false);
    connect(showMonthViewAction, &QAction::triggered, this, &TrayPresence::todaysMonthAsked);
    connect(todaysTimesAction, &QAction::triggered, this, &TrayPresence::todaysDetailsAsked);
    connect(stopCallToPrayerAction, &QAction::triggered, this,
            &TrayPresence::stopCallToPrayerAsked);
    connect(optionsAction, &QAction::triggered, this, &TrayPresence::optionsAsked);
    connect(aboutAction, &QAction::triggered, this, &TrayPresence::aboutAsked);
    connect(exitAction, &QAction::triggered, this, &TrayPresence::exitAsked);
}

void TrayPresence::createIcon() {
    const QIcon icon = trayIcon ? trayIcon->icon() : QIcon();
    const QString tip = trayIcon ? trayIcon->toolTip() : QString("Daylune");
    delete trayIcon;
    trayIcon = new QSystemTrayIcon(this);
    trayIcon->setObjectName("trayIcon");
    trayIcon->setToolTip(tip);
    trayIcon->setContextMenu(trayMenu);
    connect(trayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger) showBalloon();
                if (reason == QSystemTrayIcon::DoubleClick) emit monthViewAsked();
            });
    // Shown once it has a picture: the first comes with the settings.
    if (icon.isNull()) return;
    trayIcon->setIcon(icon);
    trayIcon->show();
}

void TrayPresence::watchForLateTray() {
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
        createIcon();
        delete m_standIn;
        m_standIn = nullptr;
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

void TrayPresence::showStandIn() {
    if (!m_standIn) {
        m_standIn = new TrayStandIn(trayMenu);
        m_standIn->setAttribute(Qt::WA_QuitOnClose, false);
        connect(m_standIn, &TrayStandIn::clicked, this, &TrayPresence::monthViewAsked);
        connect(m_standIn, &TrayStandIn::approached, this, &TrayPresence::approached);
    }
    m_standIn->setDay(m_dayText);
    m_standIn->setToolTip(trayIcon->toolTip());
    m_standIn->showNormal();
    m_standIn->raise();
    if (m_toldNoTray) return;
    m_toldNoTray = true;
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Daylune"),
                                QString::fromUtf8(kNoTrayMessage), QMessageBox::Ok, m_standIn);
    box->setObjectName("noTrayMessage");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setLayoutDirection(Qt::RightToLeft);
    box->show();
}

void TrayPresence::showDay(const QString& dayText) {
    m_dayText = dayText;
    trayIcon->setIcon(::trayIcon(trayIconImage(m_dayText, QApplication::palette())));
    trayIcon->show();
    if (m_standIn) m_standIn->setDay(m_dayText);
}

void TrayPresence::setToolTip(const QString& tip) {
    trayIcon->setToolTip(tip);
    if (m_standIn) m_standIn->setToolTip(tip);
}

QString TrayPresence::toolTip() const {
    return trayIcon->toolTip();
}

void TrayPresence::setBalloonText(const QString& text) {
    m_balloonText = text;
}

void TrayPresence::showBalloon() {
    balloon->showMessage("امروز", balloonForDisplay(m_balloonText), trayIcon->geometry(),
                         kBalloonMs);
    // A double click is a click first: the windows it may show are made before the second one
    // comes.
    QTimer::singleShot(0, this, &TrayPresence::approached);
}

void TrayPresence::setCallToPrayerPlaying(bool playing) {
    stopCallToPrayerAction->setVisible(playing);
}

void TrayPresence::showRunningInstance() {
    // Without a tray there is no balloon to point at the icon: the stand-in and the month view
    // come forward.
    if (m_standIn) {
        showStandIn();
        emit todaysMonthAsked();
        return;
    }
    showBalloon();
}

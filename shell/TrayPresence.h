// SPDX-License-Identifier: GPL-3.0-or-later
// The program's presence in the tray: the icon with today's day, its tooltip and menu, the
// balloon a click shows, and the window that stands in for the icon while the desktop has no
// tray. It draws and tells; what a command does is connected by whoever makes it.
//
//     TrayPresence tray;
//     connect(&tray, &TrayPresence::optionsAsked, &options, &OptionsDialog::show);
//     tray.showDay(trayIconText(...));   // the icon shows from the first picture on
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QTimer;
class TrayBalloon;
class TrayStandIn;

class TrayPresence final : public QObject {
    Q_OBJECT
public:
    explicit TrayPresence(QObject* parent = nullptr);
    ~TrayPresence() override;

    // The icon's picture: the day number (or numbers) it shows.
    void showDay(const QString& dayText);
    void setToolTip(const QString& tip);
    QString toolTip() const;
    // What the next click's balloon says under "امروز".
    void setBalloonText(const QString& text);
    QString balloonText() const { return m_balloonText; }
    // The balloon over the icon, as a click shows it.
    void showBalloon();
    // The menu's stop item shows only while the call to prayer plays.
    void setCallToPrayerPlaying(bool playing);
    // A later start of the program asked to see this one: the balloon, or without a tray the
    // stand-in and the month view (monthViewAsked).
    void showRunningInstance();
    // True while the stand-in shows in place of the icon.
    bool standsIn() const { return m_standIn != nullptr; }

    QMenu* trayMenu = nullptr;
    QAction* showMonthViewAction = nullptr;
    QAction* todaysTimesAction = nullptr;
    QAction* alarmsSeparator = nullptr;
    QAction* stopCallToPrayerAction = nullptr;
    QAction* optionsAction = nullptr;
    QAction* aboutAction = nullptr;
    QAction* exitSeparator = nullptr;
    QAction* exitAction = nullptr;
    QSystemTrayIcon* trayIcon = nullptr;
    TrayBalloon* balloon = nullptr;

    TrayStandIn* standIn() const { return m_standIn; }

signals:
    // A double click on the icon, a click on the stand-in: the month view as it was left.
    void monthViewAsked();
    // The menu's "نمایش تقویم": the month view on today's month.
    void todaysMonthAsked();
    void todaysDetailsAsked();
    void stopCallToPrayerAsked();
    void optionsAsked();
    void aboutAsked();
    void exitAsked();
    // The user reached for the tray (the balloon, the menu, the stand-in): a window may be
    // asked for next.
    void approached();

private:
    void buildMenu();
    void createIcon();
    void watchForLateTray();
    // No tray came within the wait after start: the stand-in window shows, and says why once.
    void showStandIn();

    QString m_balloonText;
    // The day number the icon shows, for the stand-in.
    QString m_dayText;
    QTimer* m_trayWatch = nullptr;
    QTimer* m_noTrayWait = nullptr;
    TrayStandIn* m_standIn = nullptr;
    bool m_toldNoTray = false;
};

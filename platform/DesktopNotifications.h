// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's own notifications: the notices go where the desktop keeps its notices (the
// notification centres of GNOME and KDE, the notification daemons of Xfce and Cinnamon), with
// their history, their Do Not Disturb and their place on the screen. On the free desktops that
// is the notification service on the session bus (org.freedesktop.Notifications); the Windows
// build has no body for the system's notifications yet, so there every notice comes back.
//
//     platform::DesktopNotifications desktop;
//     QObject::connect(&desktop, &platform::DesktopNotifications::refused, &toast, &Toast::say);
//     desktop.send({{"وقت ظهر است.", "ظهر ۱۲:۰۶", "stop", "توقف پخش اذان"}});
//     // ... the call to prayer ended: its notice, whose stop means nothing now, goes
//     desktop.withdraw("stop");
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace platform {

struct DesktopNotice {
    QString title; // one line
    QString body;
    // An action the notice offers: a key of the caller's and its label; none when the key is
    // empty. A notice with an action stays until the action is taken, the user closes it or
    // the caller withdraws it. A service that shows no actions is sent the notice without.
    QString actionKey;
    QString actionLabel;
};

class DesktopNotifications final : public QObject {
    Q_OBJECT
public:
    explicit DesktopNotifications(QObject* parent = nullptr);
    ~DesktopNotifications() override;

    // Hands the notices to the desktop's service, each as a notice of its own, under the
    // program's name and icon, of normal urgency. Those it does not take come back by refused,
    // together: at once when there is no session bus, else when the service has answered, or
    // failed to within a few seconds (none on the bus, none that the bus can start).
    void send(const QList<DesktopNotice>& notices);
    // Closes the notices sent with the action `key`, also those still on their way.
    void withdraw(const QString& key);

signals:
    void refused(const QList<platform::DesktopNotice>& notices);
    // The user took the action `key` of a notice sent by this object.
    void actionInvoked(const QString& key);

private:
    struct Service;
    std::unique_ptr<Service> m_service;
};

} // namespace platform

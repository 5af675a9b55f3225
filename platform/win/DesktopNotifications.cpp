// SPDX-License-Identifier: GPL-3.0-or-later
// Not yet the system's notifications: every notice comes back, and the program's own toast
// shows it.
#include "DesktopNotifications.h"

namespace platform {

struct DesktopNotifications::Service {};

DesktopNotifications::DesktopNotifications(QObject* parent) : QObject(parent) {}

DesktopNotifications::~DesktopNotifications() = default;

void DesktopNotifications::send(const QList<DesktopNotice>& notices) {
    if (!notices.isEmpty()) emit refused(notices);
}

void DesktopNotifications::withdraw(const QString&) {}

} // namespace platform

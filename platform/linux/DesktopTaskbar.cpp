// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopTaskbar.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

namespace platform {

DesktopTaskbar findDesktopTaskbar() {
    DesktopTaskbar found;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return found;
    const QRect whole = primary->geometry();
    const QRect available = primary->availableGeometry();
    found.screenOrigin = {whole.left(), whole.top()};
    found.screen = {whole.width(), whole.height()};
    const ScreenRect workArea{available.left() - whole.left(), available.top() - whole.top(),
                              available.left() - whole.left() + available.width(),
                              available.top() - whole.top() + available.height()};
    found.taskbar = taskbarFromWorkArea(found.screen, workArea);
    return found;
}

} // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "Placement.h"

#include "DesktopTaskbar.h"

#include <QWidget>

void placeBesideTaskbar(QWidget& window) {
    const platform::DesktopTaskbar desktop = platform::findDesktopTaskbar();
    const QSize outer = window.frameGeometry().size();
    const auto corner = platform::placeBesideTaskbar({outer.width(), outer.height()},
                                                     desktop.taskbar, desktop.screen);
    if (corner) window.move(desktop.screenOrigin.x + corner->x, desktop.screenOrigin.y + corner->y);
}

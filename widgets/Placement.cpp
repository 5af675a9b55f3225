// SPDX-License-Identifier: GPL-3.0-or-later
#include "Placement.h"

#include "DesktopTaskbar.h"

#include <QWidget>

void placeBesideTaskbar(QWidget& window) {
    const platform::DesktopTaskbar desktop = platform::findDesktopTaskbar();
    // A frameless window is placed by its own rectangle, without the frame margins that move()
    // and frameGeometry() go through: those are Qt's reading of the window manager's tree,
    // which can be caught mid-change while the window goes from hidden to shown (a month view
    // once stood 207 pixels past the screen's edge that way), and such a window has none.
    const bool frameless = window.windowFlags().testFlag(Qt::FramelessWindowHint);
    const QSize outer = frameless ? window.size() : window.frameGeometry().size();
    const auto corner = platform::placeBesideTaskbar({outer.width(), outer.height()},
                                                     desktop.taskbar, desktop.screen);
    if (!corner) return;
    const QPoint at(desktop.screenOrigin.x + corner->x, desktop.screenOrigin.y + corner->y);
    if (frameless)
        window.setGeometry(QRect(at, outer));
    else
        window.move(at);
}

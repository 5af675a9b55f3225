// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowSystem.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

void platform::flushWindowSystem() {
#if QT_CONFIG(xcb)
    if (!qGuiApp) return;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The offscreen platform answers as X11 too, without a connection.
    if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr) xcb_flush(connection);
#endif
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopTaskbar.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <windows.h>

namespace platform {

DesktopTaskbar findDesktopTaskbar() {
    DesktopTaskbar found;
    found.screen = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr)) {
        RECT r{};
        if (GetWindowRect(tray, &r))
            found.taskbar = ScreenRect{int(r.left), int(r.top), int(r.right), int(r.bottom)};
    }
    return found;
}

} // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopTaskbar.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

#include <windows.h>

namespace platform {

namespace {

// Windows gives rectangles in device pixels; Qt places windows in its own, which differ by the
// screen's scale (1.5 at 150 %).
int toQt(LONG devicePixels, double scale) {
    return int(std::lround(double(devicePixels) / scale));
}

} // namespace

DesktopTaskbar findDesktopTaskbar() {
    DesktopTaskbar found;
    // The primary monitor is the one whose top-left corner is the desktop's origin.
    const HMONITOR monitor = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info)) return found;
    const QScreen* primary = QGuiApplication::primaryScreen();
    const double scale = primary ? primary->devicePixelRatio() : 1.0;
    const RECT whole = info.rcMonitor;
    // Qt keeps a screen's corner in device pixels and scales only what lies inside it.
    found.screenOrigin = {int(whole.left), int(whole.top)};
    found.screen = {toQt(whole.right - whole.left, scale), toQt(whole.bottom - whole.top, scale)};
    const auto onScreen = [&](const RECT& r) {
        return ScreenRect{toQt(r.left - whole.left, scale), toQt(r.top - whole.top, scale),
                          toQt(r.right - whole.left, scale), toQt(r.bottom - whole.top, scale)};
    };

    // The shell's taskbar, where it is shown on this monitor.
    const HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
    RECT bar{};
    RECT overlap{};
    if (tray && IsWindowVisible(tray) && GetWindowRect(tray, &bar) &&
        IntersectRect(&overlap, &bar, &whole)) {
        found.taskbar = onScreen(bar);
        return found;
    }
    // No taskbar of the shell's here (another shell, the taskbar on another monitor, or wine
    // on an X desktop, whose panels Windows sees only as what they take from the work area).
    found.taskbar = taskbarFromWorkArea(found.screen, onScreen(info.rcWork));
    return found;
}

} // namespace platform

#include "DesktopTaskbar.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#ifdef _WIN32
#include <windows.h>
#endif

namespace platform {

DesktopTaskbar findDesktopTaskbar() {
    DesktopTaskbar found;
#ifdef _WIN32
    found.screen = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr)) {
        RECT r{};
        if (GetWindowRect(tray, &r))
            found.taskbar = ScreenRect{int(r.left), int(r.top), int(r.right), int(r.bottom)};
    }
#else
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
#endif
    return found;
}

} // namespace platform

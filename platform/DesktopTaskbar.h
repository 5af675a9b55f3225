// SPDX-License-Identifier: GPL-3.0-or-later
// Finds the taskbar of the primary screen, for placeBesideTaskbar (Taskbar.h).
#pragma once

#include "Taskbar.h"

#include <optional>

namespace platform {

struct DesktopTaskbar {
    ScreenPoint screenOrigin;          // the primary screen's top-left corner on the desktop
    ScreenSize screen;                 // the primary screen's size
    std::optional<ScreenRect> taskbar; // in the primary screen's own coordinates
};

// On X11 the taskbar is the band that panels take from the primary screen (its geometry less
// the window manager's work area, which it derives from the panels' struts, read anew at each
// call); on
// Windows it is the "Shell_TrayWnd" window. Needs a QGuiApplication.
DesktopTaskbar findDesktopTaskbar();

} // namespace platform

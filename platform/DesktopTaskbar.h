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
// call). On Windows it is the shell's "Shell_TrayWnd" window where that is shown on the primary
// monitor, else the band the monitor's work area leaves out; Windows' device pixels are turned
// into Qt's by the screen's scale. Needs a QGuiApplication.
DesktopTaskbar findDesktopTaskbar();

} // namespace platform

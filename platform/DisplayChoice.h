// SPDX-License-Identifier: GPL-3.0-or-later
// Which of Qt's window-system platforms the tray program asks for. On a Wayland desktop that
// also runs XWayland (WAYLAND_DISPLAY and DISPLAY both set) it is X11: there a program may place
// its own windows, and the month view and the toast stand beside the panel's clock end, where
// Wayland leaves every window where the compositor puts it. What the user set in
// QT_QPA_PLATFORM is kept. On Windows Qt's own choice always: there is only one.
//
//     qtPlatformFor(nullptr, "wayland-0", ":0")  // "xcb"
//     qtPlatformFor(nullptr, nullptr, ":0")      // "" (Qt's own choice: X11 is all there is)
#pragma once

#include <string>

namespace platform {

// The platform to ask Qt for, or "" to leave Qt its own choice. Each argument is the variable's
// value, or null when it is not set; an empty value counts as not set.
std::string qtPlatformFor(const char* qpaPlatform, const char* waylandDisplay,
                          const char* x11Display);

// A Wayland desktop without XWayland, and no platform asked for: the program can start only
// through Qt's own Wayland platform, which Debian ships apart (qt6-wayland).
bool onlyWayland(const char* qpaPlatform, const char* waylandDisplay, const char* x11Display);

} // namespace platform

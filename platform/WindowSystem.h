// SPDX-License-Identifier: GPL-3.0-or-later
// Talking to the window system outside Qt's own rhythm.
#pragma once

namespace platform {

// Sends what Qt has queued for the window system now. On X11 Qt buffers its requests and
// sends them when the next event arrives from the server; a change of a window property made
// from a timer (a fade's opacity steps) while nothing happens on the desktop would otherwise
// sit in the buffer until something else (hiding the window) sends it. Elsewhere, and without
// a QGuiApplication, it does nothing.
void flushWindowSystem();

} // namespace platform

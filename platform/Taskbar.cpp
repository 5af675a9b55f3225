// SPDX-License-Identifier: GPL-3.0-or-later
#include "Taskbar.h"

namespace platform {

std::optional<ScreenPoint> placeBesideTaskbar(ScreenSize window, std::optional<ScreenRect> taskbar,
                                              ScreenSize screen) {
    const int sw = screen.width, sh = screen.height, w = window.width, h = window.height;
    if (!taskbar) return ScreenPoint{sw - w, sh - h};
    const ScreenRect r = *taskbar;
    if (r.bottom == sh && r.left == 0 && r.right == sw) return ScreenPoint{sw - w, r.top - h};
    if (r.right == sw && r.top == 0 && r.bottom == sh) return ScreenPoint{r.left - w, sh - h};
    if (r.left == 0 && r.top == 0 && r.right == sw) return ScreenPoint{sw - w, r.bottom};
    if (r.top == 0 && r.left == 0 && r.bottom == sh) return ScreenPoint{r.right, sh - h};
    return std::nullopt;
}

std::optional<ScreenRect> taskbarFromWorkArea(ScreenSize screen, ScreenRect workArea) {
    const int sw = screen.width, sh = screen.height;
    if (workArea.bottom < sh) return ScreenRect{0, workArea.bottom, sw, sh};
    if (workArea.right < sw) return ScreenRect{workArea.right, 0, sw, sh};
    if (workArea.top > 0) return ScreenRect{0, 0, sw, workArea.top};
    if (workArea.left > 0) return ScreenRect{0, 0, workArea.left, sh};
    return std::nullopt;
}

} // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
// Where a small window goes so that it sits beside the taskbar's clock end.
//
// Pure arithmetic over the primary screen, in that screen's own coordinates (origin at its
// top-left corner); finding the taskbar is the system's part (DesktopTaskbar.h).
//
//     // 1920 x 1080 screen, taskbar along the bottom from y = 1040:
//     placeBesideTaskbar({229, 300}, ScreenRect{0, 1040, 1920, 1080}, {1920, 1080}); // {1691, 740}
#pragma once

#include <optional>

namespace platform {

struct ScreenPoint {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(ScreenPoint, ScreenPoint) = default;
};

struct ScreenSize {
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(ScreenSize, ScreenSize) = default;
};

// A rectangle as the system's window rectangles give it: right and bottom lie one past the last
// pixel, so a full-width taskbar has right == screen width.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend constexpr bool operator==(ScreenRect, ScreenRect) = default;
};

// The new top-left corner of a window of outer size `window`: beside a taskbar that lies flush
// against a whole edge of the screen, or in the bottom-right corner when there is no taskbar.
// No value when a taskbar exists but lies against no whole edge (hidden, partly off screen):
// the window keeps its position.
std::optional<ScreenPoint> placeBesideTaskbar(ScreenSize window, std::optional<ScreenRect> taskbar,
                                              ScreenSize screen);

// The taskbar as the band that panels take from the screen: the difference between the screen
// and its work area. When panels take from several edges, the first of bottom, right, top and
// left wins. No value when the work area is the whole screen.
std::optional<ScreenRect> taskbarFromWorkArea(ScreenSize screen, ScreenRect workArea);

} // namespace platform

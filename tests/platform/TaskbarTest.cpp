// SPDX-License-Identifier: GPL-3.0-or-later
#include "Taskbar.h"

#include <gtest/gtest.h>

#include <optional>

using platform::placeBesideTaskbar;
using platform::ScreenPoint;
using platform::ScreenRect;
using platform::ScreenSize;
using platform::taskbarFromWorkArea;

namespace {

constexpr ScreenSize kScreen{1920, 1080};
constexpr ScreenSize kWindow{229, 300};

} // namespace

TEST(PlaceBesideTaskbar, EveryEdgeAndTheFallbacks) {
    const struct {
        const char* name;
        std::optional<ScreenRect> taskbar;
        std::optional<ScreenPoint> corner;
    } cases[] = {
        {"bottom", ScreenRect{0, 1040, 1920, 1080}, ScreenPoint{1691, 740}},
        {"left, 60 wide", ScreenRect{0, 0, 60, 1080}, ScreenPoint{60, 780}},
        {"right, 60 wide", ScreenRect{1860, 0, 1920, 1080}, ScreenPoint{1631, 780}},
        {"top, 40 high", ScreenRect{0, 0, 1920, 40}, ScreenPoint{1691, 40}},
        {"no taskbar: bottom-right corner", std::nullopt, ScreenPoint{1691, 780}},
        {"auto-hidden, partly off screen", ScreenRect{0, 1078, 1920, 1118}, std::nullopt},
        {"bottom but short of the right edge", ScreenRect{0, 1040, 1900, 1080}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placeBesideTaskbar(kWindow, c.taskbar, kScreen), c.corner) << c.name;
}

// A taskbar spanning the whole screen matches the rows in their order: bottom first.
TEST(PlaceBesideTaskbar, FirstMatchingRowDecides) {
    EXPECT_EQ(placeBesideTaskbar(kWindow, ScreenRect{0, 0, 1920, 1080}, kScreen),
              (ScreenPoint{1691, -300}));
}

TEST(TaskbarFromWorkArea, TheBandPanelsTakeFromTheScreen) {
    const struct {
        const char* name;
        ScreenRect workArea;
        std::optional<ScreenRect> taskbar;
    } cases[] = {
        {"bottom panel", {0, 0, 1920, 1040}, ScreenRect{0, 1040, 1920, 1080}},
        {"right panel", {0, 0, 1860, 1080}, ScreenRect{1860, 0, 1920, 1080}},
        {"top panel", {0, 30, 1920, 1080}, ScreenRect{0, 0, 1920, 30}},
        {"left panel", {48, 0, 1920, 1080}, ScreenRect{0, 0, 48, 1080}},
        {"top and bottom: bottom wins", {0, 30, 1920, 1040}, ScreenRect{0, 1040, 1920, 1080}},
        {"no panel", {0, 0, 1920, 1080}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(taskbarFromWorkArea(kScreen, c.workArea), c.taskbar) << c.name;
}

// What the two give together is what the month view and the toast get on a desktop.
TEST(TaskbarFromWorkArea, LeadsBesideTheClockEnd) {
    const auto bottom = taskbarFromWorkArea(kScreen, {0, 0, 1920, 1040});
    EXPECT_EQ(placeBesideTaskbar(kWindow, bottom, kScreen), (ScreenPoint{1691, 740}));
    const auto left = taskbarFromWorkArea(kScreen, {60, 0, 1920, 1080});
    EXPECT_EQ(placeBesideTaskbar(kWindow, left, kScreen), (ScreenPoint{60, 780}));
}

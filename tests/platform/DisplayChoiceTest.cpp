// SPDX-License-Identifier: GPL-3.0-or-later
#include "DisplayChoice.h"

#include <gtest/gtest.h>

#include <array>

namespace {

struct Case {
    const char* what;
    const char* qpa;
    const char* wayland;
    const char* x11;
    const char* chosen;
    bool onlyWayland = false;
};

// Through XWayland whenever there is one, the user's own choice always, and Qt's choice where
// there is only one display to choose.
constexpr std::array kCases = {
    Case{"Wayland with XWayland", nullptr, "wayland-0", ":0", "xcb"},
    Case{"X11 alone", nullptr, nullptr, ":0", ""},
    Case{"Wayland without XWayland", nullptr, "wayland-0", nullptr, "", true},
    Case{"the user's choice on Wayland with XWayland", "wayland", "wayland-0", ":0", ""},
    Case{"an empty choice counts as none", "", "wayland-0", ":0", "xcb"},
    Case{"an empty WAYLAND_DISPLAY counts as none", nullptr, "", ":0", ""},
    Case{"an empty DISPLAY counts as none", nullptr, "wayland-0", "", "", true},
    Case{"no display at all", nullptr, nullptr, nullptr, ""},
};

#ifndef _WIN32
TEST(DisplayChoice, XWaylandWhereThereIsOneAndTheUsersChoiceAlways) {
    for (const Case& c : kCases)
        EXPECT_EQ(platform::qtPlatformFor(c.qpa, c.wayland, c.x11), c.chosen) << c.what;
}

TEST(DisplayChoice, OnlyWaylandWhenNoXAndNoChoice) {
    for (const Case& c : kCases)
        EXPECT_EQ(platform::onlyWayland(c.qpa, c.wayland, c.x11), c.onlyWayland) << c.what;
}
#else
// Under wine a Windows program sees the Linux desktop's variables; Windows' Qt has no xcb.
TEST(DisplayChoice, WindowsLeavesQtItsOwnWhateverTheVariablesSay) {
    for (const Case& c : kCases) {
        EXPECT_EQ(platform::qtPlatformFor(c.qpa, c.wayland, c.x11), "") << c.what;
        EXPECT_FALSE(platform::onlyWayland(c.qpa, c.wayland, c.x11)) << c.what;
    }
}
#endif

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "DisplayChoice.h"

// Windows has one window system. DISPLAY and WAYLAND_DISPLAY there are another system's (wine
// passes on the Linux desktop's): asking Qt for xcb would find no such platform.
#ifdef _WIN32
std::string platform::qtPlatformFor(const char*, const char*, const char*) {
    return {};
}

bool platform::onlyWayland(const char*, const char*, const char*) {
    return false;
}
#else
namespace {

bool isSet(const char* value) {
    return value && *value;
}

} // namespace

std::string platform::qtPlatformFor(const char* qpaPlatform, const char* waylandDisplay,
                                    const char* x11Display) {
    if (isSet(qpaPlatform)) return {};
    if (isSet(waylandDisplay) && isSet(x11Display)) return "xcb";
    return {};
}

bool platform::onlyWayland(const char* qpaPlatform, const char* waylandDisplay,
                           const char* x11Display) {
    return !isSet(qpaPlatform) && isSet(waylandDisplay) && !isSet(x11Display);
}
#endif

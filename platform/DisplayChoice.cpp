// SPDX-License-Identifier: GPL-3.0-or-later
#include "DisplayChoice.h"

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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegionalSettings.h"

#include <windows.h>

namespace platform {

std::string decimalSeparator() {
    wchar_t wide[8] = {};
    const int n = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, wide, 8);
    if (n <= 1) return ".";
    char utf8[32] = {};
    const int m = WideCharToMultiByte(CP_UTF8, 0, wide, n - 1, utf8, sizeof utf8, nullptr, nullptr);
    return m > 0 ? std::string(utf8, m) : std::string(".");
}

} // namespace platform

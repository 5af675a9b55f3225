// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegionalSettings.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <mutex>
#include <string_view>

namespace platform {

namespace {

bool isValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t length = b < 0x80                ? 1
                                   : b >= 0xC2 && b < 0xE0 ? 2
                                   : b >= 0xE0 && b < 0xF0 ? 3
                                   : b >= 0xF0 && b < 0xF5 ? 4
                                                           : 0;
        if (length == 0 || i + length > s.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

std::string loadDecimalSeparator() {
    locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (numeric == static_cast<locale_t>(nullptr)) return ".";
    std::string separator = nl_langinfo_l(RADIXCHAR, numeric);
    freelocale(numeric);
    // The separator is in the numeric locale's own code set. The locales whose separator is not
    // ASCII (ps_AF, ...) are UTF-8 ones; bytes that are not UTF-8 cannot go into our texts, and
    // the point is the one separator every reader accepts.
    if (separator.empty() || !isValidUtf8(separator)) return ".";
    return separator;
}

} // namespace

std::string decimalSeparator() {
    // Loading a locale takes tens of microseconds, more than the rest of reading the settings
    // file; the answer changes only with the variables that choose the locale.
    static std::mutex mutex;
    static std::string key;
    static std::string separator;
    std::string currentKey;
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG", "LOCPATH"}) {
        const char* v = std::getenv(name);
        currentKey += v ? v : "\x01"; // tells an unset variable from an empty one
        currentKey += '\0';
    }
    const std::lock_guard lock(mutex);
    if (currentKey != key || separator.empty()) {
        separator = loadDecimalSeparator();
        key = std::move(currentKey);
    }
    return separator;
}

} // namespace platform

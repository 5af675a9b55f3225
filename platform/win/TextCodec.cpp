// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextCodec.h"

#include <algorithm>
#include <stdexcept>

#include <windows.h>

namespace platform {

namespace {

bool isAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return (c & 0x80) == 0; });
}

constexpr UINT kCodePage = 1256;

std::optional<std::wstring> toWide(std::string_view s, UINT codePage) {
    if (s.empty()) return std::wstring();
    const int n =
        MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, s.data(), int(s.size()), nullptr, 0);
    if (n <= 0) return std::nullopt;
    std::wstring wide(std::size_t(n), L'\0');
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, s.data(), int(s.size()), wide.data(), n);
    return wide;
}

} // namespace

std::string cp1256ToUtf8(std::string_view bytes) {
    if (isAscii(bytes)) return std::string(bytes);
    const std::wstring wide = toWide(bytes, kCodePage).value_or(std::wstring());
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string out(std::size_t(n > 0 ? n : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::optional<std::string> utf8ToCp1256(std::string_view text) {
    if (isAscii(text)) return std::string(text);
    const std::optional<std::wstring> wide = toWide(text, CP_UTF8);
    if (!wide) return std::nullopt;
    // Without WC_NO_BEST_FIT_CHARS Windows would quietly put the Arabic yeh for a Persian one.
    BOOL usedDefault = FALSE;
    const int n = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide->data(),
                                      int(wide->size()), nullptr, 0, nullptr, &usedDefault);
    if (n <= 0 || usedDefault) return std::nullopt;
    std::string out(std::size_t(n), '\0');
    WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide->data(), int(wide->size()),
                        out.data(), n, nullptr, &usedDefault);
    if (usedDefault) return std::nullopt;
    return out;
}

} // namespace platform

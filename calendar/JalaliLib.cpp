// SPDX-License-Identifier: GPL-3.0-or-later
#include "JalaliLib.h"

#include <ctime>

namespace {

std::optional<std::time_t> fixedNow;

} // namespace

void setFixedNow(std::optional<std::time_t> now) {
    fixedNow = now;
}

dateRec todayGregorian() {
    const std::time_t now = fixedNow.value_or(std::time(nullptr));
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return {static_cast<std::uint16_t>(local.tm_year + 1900),
            static_cast<std::uint16_t>(local.tm_mon + 1),
            static_cast<std::uint16_t>(local.tm_mday)};
}

dateRec todayJalali() {
    const dateRec g = todayGregorian();
    return gregorianToJalali(g.year, g.month, g.day);
}

std::string toPersianDigits(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            // U+06F0 + digit in UTF-8 is 0xDB 0xB0+digit.
            out += static_cast<char>(0xDB);
            out += static_cast<char>(0xB0 + (c - '0'));
        } else {
            out += c;
        }
    }
    return out;
}

std::string toLatinDigits(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        // U+06F0..U+06F9 is 0xDB 0xB0..0xB9 in UTF-8, U+0660..U+0669 is 0xD9 0xA0..0xA9.
        if (lead == 0xDB && next >= 0xB0 && next <= 0xB9) {
            out += static_cast<char>('0' + (next - 0xB0));
            ++i;
        } else if (lead == 0xD9 && next >= 0xA0 && next <= 0xA9) {
            out += static_cast<char>('0' + (next - 0xA0));
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string inDigits(std::string_view text, Digits digits) {
    return digits == Digits::persian ? toPersianDigits(text) : toLatinDigits(text);
}

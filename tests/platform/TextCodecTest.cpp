// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextCodec.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCodec, EveryByteOfCodePage1256RoundTrips) {
    for (int b = 0; b < 0x100; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string utf8 = platform::cp1256ToUtf8(byte);
        EXPECT_EQ(platform::utf8ToCp1256(utf8), byte) << "byte " << b;
    }
}

TEST(TextCodec, KnownCharacters) {
    const struct {
        const char* utf8;
        std::optional<std::string> cp1256;
    } kCases[] = {
        {"", ""},
        {"plain", "plain"},
        {"وقت <time> است.", "\xE6\xDE\xCA <time> \xC7\xD3\xCA."},
        {"پچژگک", "\x81\x8D\x8E\x90\x98"},
        {"ي", "\xED"},              // Arabic yeh U+064A
        {"\u200C", "\x9D"},         // zero-width non-joiner
        {"ی", std::nullopt},        // Persian yeh U+06CC
        {"\xD9\xAB", std::nullopt}, // Arabic decimal separator U+066B
        {"۱", std::nullopt},        // Persian digit one U+06F1
        {"\xFF", std::nullopt},     // not UTF-8
        {"\xD9", std::nullopt},     // a cut sequence
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(platform::utf8ToCp1256(c.utf8), c.cp1256) << c.utf8;
        if (c.cp1256) {
            EXPECT_EQ(platform::cp1256ToUtf8(*c.cp1256), c.utf8);
        }
    }
}

TEST(TextCodec, WellFormedUtf8) {
    const struct {
        const char* bytes;
        bool utf8;
    } kCases[] = {
        {"", true},
        {"plain", true},
        {"وقت <time> است.", true},
        {"\xF0\x9F\x8C\x99", true},      // U+1F319, four bytes
        {"\xF4\x8F\xBF\xBF", true},      // U+10FFFF, the last
        {"\xE6\xDE\xCA", false},         // code page 1256: three lead bytes
        {"\xD8\x81", true},              // code page 1256 "طپ", and also U+0601
        {"\xD9", false},                 // cut short
        {"\xE2\x80", false},             // cut short
        {"\x80", false},                 // a continuation byte alone
        {"\xC0\xAF", false},             // overlong "/"
        {"\xE0\x80\xAF", false},         // overlong "/"
        {"\xED\xA0\x80", false},         // a surrogate
        {"\xF4\x90\x80\x80", false},     // above U+10FFFF
        {"\xF8\x88\x80\x80\x80", false}, // five bytes
        {"\xD9x", false},                // a lead byte without its continuation
    };
    for (const auto& c : kCases) EXPECT_EQ(platform::isUtf8(c.bytes), c.utf8) << c.bytes;
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextCodec.h"

#include <algorithm>
#include <stdexcept>

#include <iconv.h>

namespace platform {

namespace {

bool isAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return (c & 0x80) == 0; });
}

// One whole conversion; nothing when iconv stops at a character it cannot convert, or when it
// would have to replace one (a non-reversible conversion).
std::optional<std::string> convert(const char* to, const char* from, std::string_view in,
                                   std::size_t outCapacity) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out(outCapacity, '\0');
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    if (rc != static_cast<std::size_t>(-1)) {
        const std::size_t flush = iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
        if (flush == static_cast<std::size_t>(-1)) rc = flush;
    }
    iconv_close(cd);
    if (rc != 0 || inLeft != 0) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace

std::string cp1256ToUtf8(std::string_view bytes) {
    if (isAscii(bytes)) return std::string(bytes);
    // A character of the code page takes at most three bytes in UTF-8 (U+200C, U+20AC, ...).
    std::optional<std::string> utf8 = convert("UTF-8", "CP1256", bytes, bytes.size() * 3);
    if (!utf8) throw std::runtime_error("this system has no converter for code page 1256");
    return std::move(*utf8);
}

std::optional<std::string> utf8ToCp1256(std::string_view text) {
    if (isAscii(text)) return std::string(text);
    return convert("CP1256", "UTF-8", text, text.size());
}

} // namespace platform

#include "TextCodec.h"

#include <algorithm>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace platform {

namespace {

bool isAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return (c & 0x80) == 0; });
}

#ifdef _WIN32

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

#else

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

#endif

} // namespace

#ifdef _WIN32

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

#else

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

#endif

bool isUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t continuations = 0; // [1, 3]
        char32_t c = 0;                // [0, 0x1FFFFF] while it is put together
        char32_t smallest = 0;         // what fewer bytes could not hold
        if ((lead & 0xE0) == 0xC0) {
            continuations = 1, c = lead & 0x1F, smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            continuations = 2, c = lead & 0x0F, smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            continuations = 3, c = lead & 0x07, smallest = 0x10000;
        } else {
            return false;
        }
        if (bytes.size() - i <= continuations) return false;
        for (std::size_t k = 1; k <= continuations; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            c = (c << 6) | (next & 0x3F);
        }
        if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += continuations + 1;
    }
    return true;
}

} // namespace platform

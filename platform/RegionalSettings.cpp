#include "RegionalSettings.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <algorithm>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>
#endif

namespace platform {

#ifdef _WIN32

std::string shortGregorianMonthName(int month) {
    if (month < 1 || month > 12) return {};
    wchar_t wide[80] = {};
    const int n =
        GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT,
                        static_cast<LCTYPE>(LOCALE_SABBREVMONTHNAME1 + month - 1), wide, 80);
    if (n <= 1) return {};
    char utf8[320] = {};
    const int m = WideCharToMultiByte(CP_UTF8, 0, wide, n - 1, utf8, sizeof utf8, nullptr, nullptr);
    return std::string(utf8, m > 0 ? m : 0);
}

#else

namespace {

// The locale's own code set may not be UTF-8 (a legacy fa_IR.ISIRI-3342, say).
std::string toUtf8(const char* text) {
    const char* codeset = nl_langinfo(CODESET);
    const std::string input(text);
    const bool ascii =
        std::all_of(input.begin(), input.end(), [](char c) { return (c & 0x80) == 0; });
    if (ascii || strcmp(codeset, "UTF-8") == 0) return input;
    iconv_t cd = iconv_open("UTF-8", codeset);
    if (cd == reinterpret_cast<iconv_t>(-1)) return input;
    std::string out(input.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (rc == static_cast<size_t>(-1)) return input;
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace

std::string shortGregorianMonthName(int month) {
    if (month < 1 || month > 12) return {};
    return toUtf8(nl_langinfo(static_cast<nl_item>(ABMON_1 + month - 1)));
}

#endif

} // namespace platform

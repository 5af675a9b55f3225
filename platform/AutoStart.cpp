#include "AutoStart.h"

#include "AtomicFile.h"
#include "ProgramPaths.h"

#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace platform {

#ifdef _WIN32

namespace {

constexpr const wchar_t* kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const wchar_t* kValueName = L"Daylune";

} // namespace

void setAutoStart() {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return;
    const std::wstring program = programPath().wstring();
    RegSetValueExW(key, kValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(program.c_str()),
                   DWORD((program.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

void clearAutoStart() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key) !=
        ERROR_SUCCESS)
        return;
    if (RegQueryValueExW(key, kValueName, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS)
        RegDeleteValueW(key, kValueName);
    RegCloseKey(key);
}

bool hasAutoStart() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    const bool exists =
        RegQueryValueExW(key, kValueName, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(key);
    return exists;
}

#else

fs::path autoStartEntryPath() {
    return userConfigDir() / "autostart" / "daylune.desktop";
}

std::string desktopExecValue(const fs::path& program) {
    std::string quoted = "\"";
    for (const char c : program.string()) {
        switch (c) {
        case '"':
        case '`':
        case '$':
        case '\\':
            quoted += '\\', quoted += c;
            break;
        case '%':
            quoted += "%%";
            break;
        default:
            quoted += c;
        }
    }
    quoted += '"';
    // The Exec value is a string value like any other, so its own escapes come on top.
    std::string value;
    for (const char c : quoted) {
        switch (c) {
        case '\\':
            value += "\\\\";
            break;
        case '\n':
            value += "\\n";
            break;
        case '\t':
            value += "\\t";
            break;
        case '\r':
            value += "\\r";
            break;
        default:
            value += c;
        }
    }
    return value;
}

void setAutoStart() {
    const fs::path entry = autoStartEntryPath();
    if (entry.is_relative()) return;
    const std::string text = "[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Daylune\n"
                             "Exec=" +
                             desktopExecValue(programPath()) +
                             "\n"
                             "Terminal=false\n";
    std::error_code ec;
    fs::create_directories(entry.parent_path(), ec);
    try {
        writeFileAtomically(entry, text);
    } catch (const std::exception&) {
        // Like a Run key that cannot be opened: nothing written, nothing reported.
    }
}

void clearAutoStart() {
    const fs::path entry = autoStartEntryPath();
    if (entry.is_relative()) return;
    std::error_code ec;
    fs::remove(entry, ec);
}

bool hasAutoStart() {
    const fs::path entry = autoStartEntryPath();
    std::error_code ec;
    return !entry.is_relative() && fs::exists(fs::symlink_status(entry, ec));
}

#endif

} // namespace platform

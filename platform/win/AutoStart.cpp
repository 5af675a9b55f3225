// SPDX-License-Identifier: GPL-3.0-or-later
#include "AutoStart.h"

#include "AtomicFile.h"
#include "ProgramPaths.h"

#include <system_error>

#include <windows.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr const wchar_t* kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const wchar_t* kValueName = L"Daylune";

} // namespace

void setAutoStart() {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return;
    // Quoted: unquoted, C:\Users\Ali Rezaei\...\daylune.exe would have Windows try
    // C:\Users\Ali.exe first.
    const std::wstring program = L'"' + programPath().wstring() + L'"';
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

bool desktopStartsProgramsAtLogin() {
    return true;
}

} // namespace platform

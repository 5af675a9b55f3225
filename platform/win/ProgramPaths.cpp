// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramPaths.h"

#include <cstdlib>
#include <system_error>

#include <shlobj.h>
#include <windows.h>

namespace fs = std::filesystem;

namespace platform {

fs::path programPath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (n == 0) return {};
        if (n < buffer.size()) {
            buffer.resize(n);
            return fs::path(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

fs::path userConfigDir() {
    PWSTR folder = nullptr;
    fs::path dir;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder) == S_OK)
        dir = fs::path(folder);
    CoTaskMemFree(folder);
    return dir;
}

fs::path settingsFileFromEnvironment() {
    const wchar_t* file = _wgetenv(L"DAYLUNE_SETTINGS");
    return file && *file ? fs::path(file) : fs::path();
}

fs::path userDataDir() {
    const wchar_t* appData = _wgetenv(L"APPDATA");
    if (!appData || !*appData) return {};
    return fs::path(appData) / "Daylune";
}

fs::path privateRuntimeDir() {
    const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
    if (!local || !*local) return {};
    return fs::path(local) / "Daylune";
}

bool isWritableDir(const fs::path& dir) {
    // Access rights on Windows are lists, not mode bits: the only sure test is to try.
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return false;
    const fs::path probe = dir / (L".daylune-probe-" + std::to_wstring(GetCurrentProcessId()));
    const HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

} // namespace platform

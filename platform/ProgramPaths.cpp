#include "ProgramPaths.h"

#include <cstdlib>
#include <system_error>

#ifdef _WIN32
#include <shlobj.h>
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace platform {

#ifdef _WIN32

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

#else

fs::path programPath() {
    std::error_code ec;
    fs::path path = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : path;
}

namespace {

fs::path homeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home);
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir)
        return fs::path(pw->pw_dir);
    return {};
}

// The XDG base directory rules ignore a relative or empty value.
fs::path xdgDir(const char* variable, const fs::path& fallbackUnderHome) {
    if (const char* xdg = std::getenv(variable); xdg && *xdg == '/') return fs::path(xdg);
    const fs::path home = homeDir();
    return home.empty() ? fs::path() : home / fallbackUnderHome;
}

} // namespace

fs::path settingsFileFromEnvironment() {
    const char* file = std::getenv("DAYLUNE_SETTINGS");
    return file && *file ? fs::path(file) : fs::path();
}

fs::path userConfigDir() {
    return xdgDir("XDG_CONFIG_HOME", ".config");
}

fs::path userDataDir() {
    const fs::path data = xdgDir("XDG_DATA_HOME", fs::path(".local") / "share");
    return data.empty() ? data : data / "daylune";
}

fs::path privateRuntimeDir() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        const fs::path dir(runtime);
        if (dir.is_absolute()) return dir;
    }
    const fs::path cache = xdgDir("XDG_CACHE_HOME", ".cache");
    if (cache.empty()) return {};
    const fs::path dir = cache / "daylune" / "run";
    std::error_code ec;
    fs::create_directories(dir.parent_path(), ec);
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return {};
    // Not a link, and ours: a folder someone else made under that name is not private.
    struct stat st {};
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) return {};
    if ((st.st_mode & 0777) != 0700 && chmod(dir.c_str(), 0700) != 0) return {};
    return dir;
}

bool isWritableDir(const fs::path& dir) {
    std::error_code ec;
    if (dir.empty() || !fs::is_directory(dir, ec)) return false;
    // Creating a file needs write and search permission on the folder.
    return faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

#endif

fs::path programDir() {
    static const fs::path dir = programPath().parent_path();
    return dir;
}

fs::path programDataDirFor(const fs::path& dir) {
    std::error_code ec;
    if (dir.empty() || fs::is_directory(dir / "DB", ec)) return dir;
    if (dir.filename() == "bin") {
        const fs::path installed = dir.parent_path() / "share" / "daylune";
        if (fs::is_directory(installed, ec)) return installed;
    }
    return dir;
}

fs::path programDataDir() {
    return programDataDirFor(programDir());
}

fs::path userGuideFileFor(const fs::path& dir) {
    const fs::path data = programDataDirFor(dir);
    // <prefix>/share/daylune: the documentation lies under <prefix>/share/doc, as a desktop's
    // packages keep it.
    if (data != dir) return data.parent_path() / "doc" / "daylune" / "README.md";
    return data / "README.md";
}

fs::path userGuideFile() {
    return userGuideFileFor(programDir());
}

} // namespace platform

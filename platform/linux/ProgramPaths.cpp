// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramPaths.h"

#include <cstdlib>
#include <system_error>

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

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
    // The session's folder only when it is what the session promises: a folder of this user's
    // that no one else may write into, where nobody could put a socket of that name first.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        const fs::path dir(runtime);
        struct stat st {};
        if (dir.is_absolute() && lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
            st.st_uid == geteuid() && (st.st_mode & 022) == 0)
            return dir;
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

} // namespace platform

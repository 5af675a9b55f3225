// SPDX-License-Identifier: GPL-3.0-or-later
// What every system shares: the folders found from the program's own place.
#include "ProgramPaths.h"

#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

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

namespace {

// A part's file: beside the program where it stands there, else installed below <prefix>/lib.
fs::path programPartFileFor(const fs::path& dir, const fs::path& file) {
    std::error_code ec;
    if (fs::exists(dir / file, ec) || dir.filename() != "bin") return dir / file;
    return dir.parent_path() / "lib" / "daylune" / file;
}

} // namespace

fs::path programModuleFileFor(const fs::path& dir, std::string_view name) {
#ifdef _WIN32
    return programPartFileFor(dir, std::string(name) + ".dll");
#else
    return programPartFileFor(dir, "lib" + std::string(name) + ".so");
#endif
}

fs::path programModuleFile(std::string_view name) {
    return programModuleFileFor(programDir(), name);
}

fs::path programHelperFileFor(const fs::path& dir, std::string_view name) {
#ifdef _WIN32
    return programPartFileFor(dir, std::string(name) + ".exe");
#else
    return programPartFileFor(dir, std::string(name));
#endif
}

fs::path programHelperFile(std::string_view name) {
    return programHelperFileFor(programDir(), name);
}

fs::path userGuideFileFor(const fs::path& dir) {
    const fs::path data = programDataDirFor(dir);
    // <prefix>/share/daylune: the documentation lies under <prefix>/share/doc, as a desktop's
    // packages keep it.
    if (data != dir) return data.parent_path() / "doc" / "daylune" / "guide-fa.md";
    return data / "guide-fa.md";
}

fs::path userGuideFile() {
    return userGuideFileFor(programDir());
}

fs::path pathFromUtf8(std::string_view text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

std::string utf8FromPath(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace platform

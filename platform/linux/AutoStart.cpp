// SPDX-License-Identifier: GPL-3.0-or-later
#include "AutoStart.h"

#include <cstdlib>

#include "AtomicFile.h"
#include "ProgramPaths.h"

#include <system_error>

namespace fs = std::filesystem;

namespace platform {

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

bool desktopStartsProgramsAtLogin() {
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    return desktop && *desktop;
}

} // namespace platform

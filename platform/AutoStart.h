// SPDX-License-Identifier: GPL-3.0-or-later
// Starting Daylune with the desktop session.
//
// On Linux an XDG autostart entry, $XDG_CONFIG_HOME/autostart/daylune.desktop, that runs the
// program by its full path; on Windows the value "Daylune" under the current user's key
// Software\Microsoft\Windows\CurrentVersion\Run holding the program's full path in double
// quotes (the installer writes the same when its start at login is chosen). In both the
// entry's presence alone means "starts with the desktop"; what it holds is never compared.
//
// None of the three reports a failure: a folder or key that cannot be opened or written means
// nothing is written or deleted, and hasAutoStart() answers false.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Points the entry at the running program file.
void setAutoStart();
void clearAutoStart();
bool hasAutoStart();

// Whether the desktop starts the programs of its autostart list at login at all. On Linux the
// desktops that follow the freedesktop.org autostart rules name themselves in
// XDG_CURRENT_DESKTOP; a bare window manager names none and starts nothing. Windows always does.
bool desktopStartsProgramsAtLogin();

#ifndef _WIN32
// The autostart entry's file.
std::filesystem::path autoStartEntryPath();

// The value of a desktop entry's Exec key that runs `program` without arguments: the path in
// double quotes with the characters that quoting does not protect escaped, "%" doubled (it
// opens a field code), then the escapes of a string value applied on top.
std::string desktopExecValue(const std::filesystem::path& program);
#endif

} // namespace platform

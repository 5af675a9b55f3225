// SPDX-License-Identifier: GPL-3.0-or-later
// Where the running program, its data and the user's own files live.
//
// A program runs either from its own folder (the build tree, a portable folder that also holds
// its data: a `DB` folder next to it) or installed under a prefix, with its data in
// <prefix>/share/daylune. The user's own files live in the XDG folders, so they can be added to
// without administrator rights:
//
//     /usr/bin/daylune      programDir() = /usr/bin, programDataDir() = /usr/share/daylune
//     ~/Daylune/daylune     programDir() = programDataDir() = ~/Daylune
//     programDataDir() / "DB" / "events"   // the packages that ship with Daylune
//     userDataDir() / "events"             // packages the user added
//     userGuideFile()                      // /usr/share/doc/daylune/guide-fa.md
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The running program file's full path, as the system reports it; empty if it cannot tell.
std::filesystem::path programPath();

// The folder of the running program file. Empty when the system cannot say.
std::filesystem::path programDir();

// The folder of the program's own data (Sound/, DB/events/), programDataDirFor(programDir()).
std::filesystem::path programDataDir();

// The data folder of a program that lies in programFolder: programFolder itself when a `DB`
// folder stands in it (a build tree, a portable folder), else <prefix>/share/daylune when
// programFolder is <prefix>/bin and that folder exists (an installed program), else
// programFolder.
std::filesystem::path programDataDirFor(const std::filesystem::path& programFolder);

// The file of one of the program's parts that are loaded only when first needed (the internet's
// transfer), so that a program that never needs them does not carry their libraries: lib<name>.so
// (<name>.dll on Windows) in programFolder when it stands there (a build tree, a portable folder),
// else in <prefix>/lib/daylune when programFolder is <prefix>/bin. Whether that file exists is the
// caller's to find out.
std::filesystem::path programModuleFileFor(const std::filesystem::path& programFolder,
                                           std::string_view name);
std::filesystem::path programModuleFile(std::string_view name);

// The file of one of the programs that the program runs for a task of its own (the call to
// prayer's player), found as programModuleFileFor finds a part: <name> (<name>.exe on Windows)
// in programFolder when it stands there, else in <prefix>/lib/daylune.
std::filesystem::path programHelperFileFor(const std::filesystem::path& programFolder,
                                           std::string_view name);
std::filesystem::path programHelperFile(std::string_view name);

// The Persian user guide that ships with the program, guide-fa.md: <prefix>/share/doc/daylune for
// an installed program, else beside its data (the build tree, a portable folder).
std::filesystem::path userGuideFile();
std::filesystem::path userGuideFileFor(const std::filesystem::path& programFolder);

// The settings file that $DAYLUNE_SETTINGS names, for a run that must leave the user's own
// alone (the tests, a script); empty when the variable is unset or empty.
std::filesystem::path settingsFileFromEnvironment();

// The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute path, else
// ~/.config (on Windows the roaming application data folder).
std::filesystem::path userConfigDir();

// The user's Daylune data folder: $XDG_DATA_HOME/daylune, or ~/.local/share/daylune when
// XDG_DATA_HOME is unset, empty or not absolute (%APPDATA%\Daylune on Windows). Empty when no
// home folder is known. It is not created here.
std::filesystem::path userDataDir();

// A folder only this user can enter, for the single-instance socket: $XDG_RUNTIME_DIR when it
// is an absolute path to a folder of this user's that no one else may write into (the session
// gives it mode 0700; a link, a folder of another user's or one open to others is passed over),
// else ~/.cache/daylune/run
// ($XDG_CACHE_HOME), created with mode 0700 and made so again if someone widened it. Never the
// shared temporary folder, where another user could take the name first. Empty when no such
// folder can be had (no home, or a folder of that name that belongs to someone else). On
// Windows the local application data folder, which is the user's own.
std::filesystem::path privateRuntimeDir();

// True when files can be created in the folder by this process.
bool isWritableDir(const std::filesystem::path& dir);

// A path from UTF-8 text (an argument, a setting). A path made from a plain std::string takes
// it in the system's narrow encoding, which on Windows is the ANSI code page, not UTF-8.
std::filesystem::path pathFromUtf8(std::string_view text);

// A path as UTF-8 text, for messages and for Qt. On Windows path::string() gives the ANSI code
// page, and throws for a name it cannot hold: a folder under a user named with a Persian yeh.
std::string utf8FromPath(const std::filesystem::path& path);

} // namespace platform

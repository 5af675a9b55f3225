// Where the running program, its data and the user's configuration live.
//
// A program runs either from its own folder (the build tree, a portable folder that also holds
// its data) or installed under a prefix, with its data in <prefix>/share/daylune:
//
//     /usr/bin/daylune              programDir() = /usr/bin, programDataDir() = /usr/share/daylune
//     ~/Daylune/daylune             programDir() = programDataDir() = ~/Daylune
#pragma once

#include <filesystem>

namespace platform {

// The running program file's full path, as the system reports it; empty if it cannot tell.
std::filesystem::path programPath();

// The folder of the running program file.
std::filesystem::path programDir();

// The folder that holds the program's data (Sound/, DB/events/): <prefix>/share/daylune when
// that folder exists beside the program's <prefix>/bin, else the program's own folder.
std::filesystem::path programDataDir();
std::filesystem::path programDataDirFor(const std::filesystem::path& programDir);

// The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute path, else
// ~/.config (on Windows the roaming application data folder).
std::filesystem::path userConfigDir();

// True when files can be created in the folder by this process.
bool isWritableDir(const std::filesystem::path& dir);

} // namespace platform

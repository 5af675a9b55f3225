// Where Daylune finds the files it ships with and where a user keeps files of their own.
//
// A build tree or a portable folder keeps the program's data beside the program file (a `DB`
// folder next to it); an installed program keeps it under <prefix>/share/daylune. The user's
// own data lives in the XDG data folder, so it can be added to without administrator rights.
//
//     programDataDir() / "DB" / "events"   // the packages that ship with Daylune
//     userDataDir() / "events"             // packages the user added
#pragma once

#include <filesystem>

namespace platform {

// The folder that holds the running program file. Empty when the system cannot say.
std::filesystem::path programDir();

// The folder of the program's own data, programDataDirFor(programDir()).
std::filesystem::path programDataDir();

// The data folder of a program that lies in programFolder: programFolder itself when a `DB`
// folder stands in it (a build tree, a portable folder), else <prefix>/share/daylune when
// programFolder is <prefix>/bin and that folder exists (an installed program), else
// programFolder.
std::filesystem::path programDataDirFor(const std::filesystem::path& programFolder);

// The user's Daylune data folder: $XDG_DATA_HOME/daylune, or ~/.local/share/daylune when
// XDG_DATA_HOME is unset, empty or not absolute (%APPDATA%\Daylune on Windows). Empty when no
// home folder is known. It is not created here.
std::filesystem::path userDataDir();

} // namespace platform

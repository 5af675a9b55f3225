// Where the files that ship with Daylune lie: beside the running program file.
#pragma once

#include <filesystem>

namespace platform {

// The folder of the running program file: the home of `Sound/`, `DB/events` and the font file.
std::filesystem::path programDataDir();

} // namespace platform

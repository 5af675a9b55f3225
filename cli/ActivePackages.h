// Which event packages the user chose, as the settings file holds them.
#pragma once

#include "CliSupport.h"

#include <string>

namespace cli {

// The settings' active packages (each file name followed by "|"); the settings file is the one
// given with --settings FILE, else the user's own. Empty when none is chosen.
std::string activePackagesSetting(const Args& args);

} // namespace cli

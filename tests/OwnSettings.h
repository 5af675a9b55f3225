// SPDX-License-Identifier: GPL-3.0-or-later
// A settings file and user folders of the test program's own, for its whole run: the tests
// never read the developer's daylune.ini beside the built programs, their event packages or
// their start entry, so a saved option cannot change a result.
//
//     int main(int argc, char** argv) {
//         const OwnSettings own;   // before any window reads its settings
//         ...
#pragma once

#include "TempDir.h"

class OwnSettings {
public:
    // The file does not exist: every setting has its default until a test writes it.
    std::filesystem::path settingsFile() const { return m_dir / "daylune.ini"; }

private:
    TempDir m_dir;
    ScopedEnv m_settings{"DAYLUNE_SETTINGS", settingsFile().string()};
    ScopedEnv m_config{"XDG_CONFIG_HOME", (m_dir / "config").string()};
    ScopedEnv m_data{"XDG_DATA_HOME", (m_dir / "data").string()};
};

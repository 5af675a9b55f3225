// SPDX-License-Identifier: GPL-3.0-or-later
// The program as the dialogs see it, kept by a test: the settings in force read from a file of
// the test's own, and a count of what the dialogs told the program by their signals (which the
// test connects to settingsChanged and ownEventsChanged).
#pragma once

#include "Settings.h"

#include <filesystem>
#include <stdexcept>

class TestHub final {
public:
    explicit TestHub(std::filesystem::path settingsFile = {}) : file(std::move(settingsFile)) {}

    // Reads the file into the settings in force and applies them, as the program does when the
    // options change: a file that cannot be read counts as empty.
    void loadSettings() {
        try {
            settings = readSettings(file);
        } catch (const std::runtime_error&) {
            settings = Settings{};
        }
        applyPrayerSettings(settings);
        applyHijriSettings(settings);
    }

    void settingsChanged() {
        ++settingsChanges;
        loadSettings();
    }
    void ownEventsChanged() { ++ownEventsChanges; }

    Settings settings;
    std::filesystem::path file;
    int settingsChanges = 0;
    int ownEventsChanges = 0;
};

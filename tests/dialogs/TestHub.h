// SPDX-License-Identifier: GPL-3.0-or-later
// The program as the dialogs see it, kept by a test: the settings in force read from a file of
// the test's own, and a count of what the dialogs told the program.
#pragma once

#include "ProgramHub.h"
#include "Settings.h"

#include <QString>

#include <filesystem>
#include <stdexcept>

class TestHub final : public ProgramHub {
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
        callToPrayer = QString::fromStdString(settings.azanFile);
    }

    const Settings& settingsInForce() const override { return settings; }
    std::filesystem::path settingsPath() const override { return file; }
    QString callToPrayerFile() const override { return callToPrayer; }
    void settingsChanged() override {
        ++settingsChanges;
        loadSettings();
    }
    void ownEventsChanged() override { ++ownEventsChanges; }

    Settings settings;
    std::filesystem::path file;
    QString callToPrayer;
    int settingsChanges = 0;
    int ownEventsChanges = 0;
};

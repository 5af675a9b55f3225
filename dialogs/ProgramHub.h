// SPDX-License-Identifier: GPL-3.0-or-later
// What the dialogs need of the rest of the program: the settings in force and their file, and
// the changes the program must follow. The main window is the one hub and answers for the
// program; each dialog that needs it is given it when made, so the dialogs build and are tested
// without the tray program, and a test can stand in for it.
#pragma once

#include "Settings.h"

#include <QString>

#include <filesystem>

class ProgramHub {
public:
    virtual ~ProgramHub() = default;

    virtual const Settings& settingsInForce() const = 0;
    // The file the settings in force were read from, and the options dialog writes.
    virtual std::filesystem::path settingsPath() const = 0;
    // The call to prayer as the player has it: the user's file, or the one shipped.
    virtual QString callToPrayerFile() const = 0;
    // The settings file was written: read it again and apply it everywhere.
    virtual void settingsChanged() = 0;
    // The user's own events were changed: the month view and the alarms follow.
    virtual void ownEventsChanged() = 0;

protected:
    ProgramHub() = default;
    ProgramHub(const ProgramHub&) = default;
    ProgramHub& operator=(const ProgramHub&) = default;
};

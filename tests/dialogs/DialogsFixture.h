// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs as daylune makes them, with a TestHub standing in for the rest of the program,
// and the settings file, the package folder and the start-with-the-desktop entry in a folder of
// the test's own.
#pragma once

#include "AboutDialog.h"
#include "EventsDB.h"
#include "LocationSearchDialog.h"
#include "OptionsDialog.h"
#include "PackageInfoDialog.h"
#include "TempDir.h"
#include "TestHub.h"

#include <QApplication>
#include <QMessageBox>
#include <gtest/gtest.h>

#include <string>

class Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        theOptions = &options;
        theAbout = &about;
        theLocationSearch = &search;
        thePackageInfo = &packageInfo;
        std::filesystem::create_directories(packages());
        program.loadSettings();
        options.packageFolders = {packages()};
        // The search's chosen place reaches the options, as when the options open it.
        options.locationSearch();
    }
    void TearDown() override {
        closeMessages();
        for (QWidget* w : {static_cast<QWidget*>(&options), static_cast<QWidget*>(&about),
                           static_cast<QWidget*>(&search), static_cast<QWidget*>(&packageInfo)})
            w->hide();
        thePackageInfo = nullptr;
        theLocationSearch = nullptr;
        theAbout = nullptr;
        theOptions = nullptr;
    }

    std::filesystem::path settingsFile() const { return dir / "daylune.ini"; }
    std::filesystem::path packages() const { return dir / "events"; }

    // A package in the test's folder, with the given description rows and `events` events.
    void writePackage(const std::string& file, const std::string& definitions, int events = 0) {
        events::Database db(packages() / file, events::Database::Mode::CreateWrite);
        std::string sql = "CREATE TABLE db_definition (name TEXT, value TEXT);"
                          "CREATE TABLE events (id INTEGER PRIMARY KEY, name TEXT, description "
                          "TEXT, holiday TEXT, month INTEGER, day INTEGER);" +
                          definitions;
        for (int i = 0; i < events; ++i)
            sql += "INSERT INTO events (name, description, holiday, month, day) VALUES ('e', '', "
                   "'n', 1, " +
                   std::to_string(i + 1) + ");";
        db.exec(sql);
        db.close();
    }

    // The message shown without a loop of its own by the object name, or none.
    static QMessageBox* shownMessage(const char* name) {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == name && w->isVisible()) return static_cast<QMessageBox*>(w);
        return nullptr;
    }
    static void closeMessages() {
        for (const char* name : {"errorReport", "searchMessage"})
            while (QMessageBox* box = shownMessage(name)) box->close();
        QApplication::processEvents();
    }

    TempDir dir;
    // The start-with-the-desktop entry goes to the test's folder.
    ScopedEnv config{"XDG_CONFIG_HOME", (dir / "config").string()};
    // Numbers in the point's form unless a test says otherwise.
    ScopedEnv lcAll{"LC_ALL", std::string("C.UTF-8")};
    TestHub program{settingsFile()};
    OptionsDialog options{program.settings, program.file};
    QMetaObject::Connection toldOfSaves = QObject::connect(&options, &OptionsDialog::settingsSaved,
                                                           [this] { program.settingsChanged(); });
    AboutDialog about;
    LocationSearchDialog search{program.file};
    PackageInfoDialog packageInfo;
};

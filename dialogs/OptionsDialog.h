// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog: every setting of the program in six tabs, each a class of its own that
// fills its controls from the settings and writes its part back. The dialog holds no settings
// of its own: each showing fills the tabs from the main window's settings, and the save
// collects them into a copy of those settings, writes the settings file in one step, sets or
// clears the start-with-the-desktop entry and has the main window load the file again, so that
// the save takes effect at once. It is not modal: the tray, the month view and the alarms keep
// running while it is open.
#pragma once

#include "KeptDialog.h"

#include <filesystem>
#include <vector>

struct Settings;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TabRows;
class PackageInfoDialog;
class LocationSearchDialog;
class PlaceAndMethodTab;
class PrayerNoticesTab;
class CallToPrayerTab;
class DisplayTab;
class EventPackagesTab;
class TimeAdjustmentsTab;

class OptionsDialog final : public KeptDialog {
    Q_OBJECT
public:
    // `inForce` is what the tabs show and what a save starts from; it must outlive the dialog.
    // `settingsFile` is where a save writes.
    OptionsDialog(const Settings& inForce, std::filesystem::path settingsFile,
                  QWidget* parent = nullptr);
    ~OptionsDialog() override;

    // Where the packages are looked for; events::packageFolders() unless a test says otherwise.
    std::vector<std::filesystem::path> packageFolders;

    QTabWidget* tabs = nullptr;
    // In the order of the tabs.
    PlaceAndMethodTab* placeAndMethodTab = nullptr;
    PrayerNoticesTab* prayerNoticesTab = nullptr;
    CallToPrayerTab* callToPrayerTab = nullptr;
    DisplayTab* displayTab = nullptr;
    EventPackagesTab* eventPackagesTab = nullptr;
    TimeAdjustmentsTab* timeAdjustmentsTab = nullptr;
    QPushButton* okBtn = nullptr;
    QPushButton* cancelBtn = nullptr;

    // The first tab's controls that the location search and the program's other windows reach.
    QLineEdit* latEdt = nullptr;
    QLineEdit* lngEdt = nullptr;
    QLineEdit* tzEdt = nullptr;
    QComboBox* praytimeMtd = nullptr;
    QToolButton* findPlaceButton = nullptr;

    // The location search and the package information, made the first time they are asked for
    // (unless the program made them already) and kept as this dialog's; a place chosen in the
    // search comes into this dialog's coordinates.
    LocationSearchDialog* locationSearch();
    PackageInfoDialog* packageInformation();

signals:
    // The settings file was written: the program reads it again and follows it everywhere.
    void settingsSaved();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Each showing: the settings in force into every tab.
    void fillTabs();
    // The OK button: every tab's part into a copy of the settings in force, then the file, the
    // start entry and the program. A tab that refuses its part stops the save before anything
    // is written; the error report says why.
    void save();
    // The magnifier: the location search, modal to this dialog.
    void findPlace();
    // The description of the package chosen in the events tab.
    void showPackageDetails();
    void modalToThis(QDialog* dialog);

    TabRows* m_tabHeaders = nullptr;
    const Settings& m_settings;
    std::filesystem::path m_settingsFile;
    LocationSearchDialog* m_madeSearch = nullptr;
    PackageInfoDialog* m_madePackageInfo = nullptr;
};

// The one options dialog of the program.
extern OptionsDialog* theOptions;

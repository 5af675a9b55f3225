// SPDX-License-Identifier: GPL-3.0-or-later
// The options' tab "رویدادها": the event packages found in the package folders, the ones ticked
// being those the program reads; this year's events of the ticked ones written as an iCalendar
// file; and the description of the package chosen in the list, which the dialog shows.
#pragma once

#include "EventsDB.h"

#include <QStringList>
#include <QWidget>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct Settings;
class QFileDialog;
class QLabel;
class QListWidget;
class QPushButton;

class EventPackagesTab final : public QWidget {
    Q_OBJECT
public:
    // `folders`: where the packages are looked for, read at each filling; kept by the caller.
    explicit EventPackagesTab(const std::vector<std::filesystem::path>& folders,
                              QWidget* parent = nullptr);

    // Lists the packages afresh, ticked as `s` has them. A folder that cannot be listed throws
    // a PackageError, and the list stays short of it.
    void fillFrom(const Settings& s);
    // The ticked packages into `s`, in the list's order. What `s` holds stays for a package
    // without a box to tick (one that cannot be read now), and stays whole when the last filling
    // could not list every folder, rather than losing the packages the list could not show.
    void saveInto(Settings& s) const;

    // The description of the package chosen in the list; nothing without a choice or when the
    // package has none.
    std::optional<events::PackageInfo> chosenPackage() const;

    // The chooser of the iCalendar file, made at its first use.
    QFileDialog* icsChooser();

    QLabel* packagesCaption = nullptr;
    QListWidget* packageList = nullptr;
    // Enabled while a package is chosen in the list; the dialog shows its description.
    QPushButton* packageDetailsButton = nullptr;
    QPushButton* exportIcsBtn = nullptr;

private:
    // Writes this year's events of the ticked packages and the user's own as an iCalendar file,
    // chosen in icsChooser.
    void exportYear();
    // The file names of the ticked rows, each followed by "|".
    std::string tickedPackages() const;

    const std::vector<std::filesystem::path>& m_folders;
    // The package file names, one per row of packageList, in the same order.
    QStringList m_packageFiles;
    // False while the package list has not been read in full (a folder that cannot be listed).
    bool m_packagesListed = false;
    QFileDialog* m_icsChooser = nullptr;
};

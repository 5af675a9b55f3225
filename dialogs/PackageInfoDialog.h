// SPDX-License-Identifier: GPL-3.0-or-later
// The package information dialog: the description of one event package, filled and shown
// modally by the options dialog's details button.
#pragma once

#include "KeptDialog.h"

class QFrame;
class QLabel;
class QPushButton;
namespace events {
struct PackageInfo;
}

class PackageInfoDialog final : public KeptDialog {
    Q_OBJECT
public:
    explicit PackageInfoDialog(QWidget* parent = nullptr);

    // Every value label shows the package's text, or nothing where the package lacks the key:
    // a value left over from the package shown before would describe the wrong package.
    void fillFrom(const events::PackageInfo& info);

    QFrame* infoFrame = nullptr;
    QLabel* nameTitle = nullptr;
    QLabel* dbNameLbl = nullptr;
    QLabel* authorTitle = nullptr;
    QLabel* authorLbl = nullptr;
    QLabel* lastChangeTitle = nullptr;
    QLabel* lastChangeLbl = nullptr;
    QLabel* calendarTitle = nullptr;
    QLabel* calTypeLbl = nullptr;
    QLabel* eventCountTitle = nullptr;
    QLabel* recordCountLbl = nullptr;
    QLabel* providerTitle = nullptr;
    QLabel* providerLbl = nullptr;
    QPushButton* okButton = nullptr;
};

// The one package information dialog of the program.
extern PackageInfoDialog* thePackageInfo;

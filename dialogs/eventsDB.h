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

class TeventsDBFrm final : public KeptDialog {
    Q_OBJECT
public:
    explicit TeventsDBFrm(QWidget* parent = nullptr);

    // Every value label shows the package's text, or nothing where the package lacks the key:
    // a value left over from the package shown before would describe the wrong package.
    void fillFrom(const events::PackageInfo& info);

    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* dbNameLbl = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* authorLbl = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lastChangeLbl = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* calTypeLbl = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* recordCountLbl = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* providerLbl = nullptr;
    QPushButton* Button1 = nullptr;
};

// The one package information dialog of the program.
extern TeventsDBFrm* eventsDBFrm;

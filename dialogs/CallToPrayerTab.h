// SPDX-License-Identifier: GPL-3.0-or-later
// The options' tab "پخش اذان": at which prayers the call to prayer plays, and its sound file.
#pragma once

#include <QWidget>

struct Settings;
class QCheckBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;

class CallToPrayerTab final : public QWidget {
    Q_OBJECT
public:
    explicit CallToPrayerTab(QWidget* parent = nullptr);

    // `fileInUse`: the sound as the player has it (the user's file, or the one shipped), which
    // is what a save keeps.
    void fillFrom(const Settings& s, const QString& fileInUse);
    void saveInto(Settings& s) const;

    // The chooser of the sound file, made at its first use: Qt's file dialog reads the folder,
    // the file types and their icons, some 2 MB and a thread that the program's start does not
    // need. It blocks the options window alone, not the tray or the other windows.
    QFileDialog* callToPrayerChooser();

    QLabel* callToPrayerTimesCaption = nullptr;
    QCheckBox* plAzanSobh = nullptr;
    QCheckBox* plAzanDhohr = nullptr;
    QCheckBox* plAzanAsr = nullptr;
    QCheckBox* plAzanMaghrib = nullptr;
    QCheckBox* plAzanIsha = nullptr;
    QLabel* callToPrayerFileCaption = nullptr;
    QLineEdit* callToPrayerFileEdit = nullptr; // read-only: chosen with the button beside it
    QPushButton* browseCallToPrayerButton = nullptr;

private:
    // The chooser opened where the file in use is; the file chosen goes into the edit.
    void browseCallToPrayerFile();

    QFileDialog* m_callToPrayerChooser = nullptr;
};

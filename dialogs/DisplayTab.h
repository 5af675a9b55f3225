// SPDX-License-Identifier: GPL-3.0-or-later
// The options' tab "تنظیمات برنامه": which calendar's day the tray shows, which lunar calendar
// and its correction, the digits of the program's texts, and whether the program starts at login.
// The start at login is the desktop's entry, not a setting of the file: saveStartAtLogin sets or
// clears it once the file is written.
#pragma once

#include <QWidget>

struct Settings;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;

class DisplayTab final : public QWidget {
    Q_OBJECT
public:
    explicit DisplayTab(QWidget* parent = nullptr);

    // The settings, and the start entry as the desktop has it now.
    void fillFrom(const Settings& s);
    void saveInto(Settings& s) const;
    void saveStartAtLogin() const;

    QLabel* trayDayCaption = nullptr;
    QRadioButton* trayDayJalali = nullptr;
    QRadioButton* trayDayHijri = nullptr;
    QRadioButton* trayDayGregorian = nullptr;
    QLabel* hijriCalendarLbl = nullptr;
    QComboBox* hijriCalendarCmb = nullptr; // Iran's table, or the arithmetical calendar
    QLabel* hijriCorrectionLbl = nullptr;
    QSpinBox* hijriCorrectionSpn = nullptr; // -2..2 days
    // Latin digits in the program's Persian texts instead of Persian ones.
    QCheckBox* latinDigitsChk = nullptr;
    QCheckBox* autoStartUp = nullptr;
    QLabel* autoStartNote = nullptr; // shown where the desktop starts nothing at login
};

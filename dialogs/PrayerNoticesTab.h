// SPDX-License-Identifier: GPL-3.0-or-later
// The options' tab "اعلام اوقات شرعی": which prayers are announced, in what words, how long
// before each a reminder comes, and where the notices show.
#pragma once

#include <QWidget>

struct Settings;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

class PrayerNoticesTab final : public QWidget {
    Q_OBJECT
public:
    explicit PrayerNoticesTab(QWidget* parent = nullptr);

    // Texts with numbers follow the digits in force at each filling.
    void fillFrom(const Settings& s);
    void saveInto(Settings& s) const;

    QLabel* noticeTimesCaption = nullptr;
    QCheckBox* prNotifySobh = nullptr;
    QCheckBox* prNotifyDhohr = nullptr;
    QCheckBox* prNotifyAsr = nullptr;
    QCheckBox* prNotifyMaghrib = nullptr;
    QCheckBox* prNotifyIsha = nullptr;
    QLabel* noticeMessageCaption = nullptr;
    QLineEdit* notificationMsgEdt = nullptr;
    QLabel* noticeMessageNoteCaption = nullptr;
    QLabel* noticeMessageNote = nullptr;
    QLabel* reminderLbl = nullptr;
    QSpinBox* reminderSpn = nullptr; // 0..60 minutes before each prayer; 0 none
    // Where the notices show: the desktop's notifications (0) or the program's own window (1).
    QLabel* noticesShownLbl = nullptr;
    QComboBox* noticesShownCmb = nullptr;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog that adds or changes one of the user's own events: its title, the calendar its date
// counts in, the date, how it repeats, a holiday flag and an optional reminder. It writes the
// user's package itself when OK is pressed; an event that cannot be kept (an empty title, a date
// its calendar lacks) or a package that cannot be written (locked, read-only) is said in red in
// the dialog, which stays open with what the user typed.
//
//     OwnEventDialog dialog(this);
//     dialog.startAdding(events::ownPackagePath(), calendarDayOf({2026, 10, 4}));  // 12 Mehr 1405
//     if (dialog.exec() == QDialog::Accepted) refill();
#pragma once

#include "OwnEvents.h"

#include "KeptDialog.h"

#include <filesystem>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class OwnEventDialog final : public KeptDialog {
    Q_OBJECT
public:
    explicit OwnEventDialog(QWidget* parent = nullptr);

    // A new event on the day, in the Jalali calendar, every year, without a reminder, to be
    // added to the package `file`.
    void startAdding(std::filesystem::path file, const CalendarDay& day);
    // The event as it is, to change it in `file`; `day` is the day the details show.
    void startChanging(std::filesystem::path file, const events::OwnEvent& event,
                       const CalendarDay& day);
    // The event as the controls give it now; a reminder time that does not read gives a minute
    // checkEvent() refuses.
    events::OwnEvent event() const;

    QLineEdit* titleEdt = nullptr;
    QComboBox* calendarCmb = nullptr; // Jalali, Hijri, Gregorian
    QSpinBox* dayEdt = nullptr;
    QComboBox* monthCmb = nullptr;
    QSpinBox* yearEdt = nullptr;
    QComboBox* repeatCmb = nullptr; // once, every year, every month
    QCheckBox* holidayChk = nullptr;
    QCheckBox* remindChk = nullptr;
    QLineEdit* remindTimeEdt = nullptr; // HH:MM
    QSpinBox* daysBeforeEdt = nullptr;
    QLabel* daysBeforeLbl = nullptr;
    QLabel* errorLbl = nullptr;
    QPushButton* okBtn = nullptr;
    QPushButton* cancelBtn = nullptr;

private:
    void okBtnClick();
    void calendarCmbChange();
    void repeatCmbChange();
    void remindChkClick();
    // The day's date in the chosen calendar, into the date controls.
    void showDateOf(const CalendarDay& day);
    void fillMonths();
    // The digits in force, in the number boxes and the texts that hold numbers.
    void followDigits();

    std::filesystem::path m_file;
    events::OwnEvent m_event;
    CalendarDay m_day{};
};

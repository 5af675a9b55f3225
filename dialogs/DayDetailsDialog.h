// SPDX-License-Identifier: GPL-3.0-or-later
// The day details dialog: one day's Jalali, Gregorian and Hijri dates, its seven prayer and sun
// times for the user's place, and the events the active packages record for it, with a red
// mark on a holiday; and apart from them the user's own events of the day, with buttons to add,
// change and delete one. The day is detailsDate; everything is recomputed each time the dialog is
// shown, so a change of the settings shows at the next showing.
//
//     theDayDetails->detailsDate = {1403, 1, 1};
//     theDayDetails->bringForward();
#pragma once

#include "KeptDialog.h"

#include "JalaliLib.h"
#include "OwnEvents.h"

#include <vector>

class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
struct Settings;
class OwnEventDialog;

class DayDetailsDialog final : public KeptDialog {
    Q_OBJECT
public:
    // `inForce` is read whenever a day is shown or printed, and must outlive the dialog.
    explicit DayDetailsDialog(const Settings& inForce, QWidget* parent = nullptr);

    // The Jalali day the dialog shows.
    dateRec detailsDate{};

    QGroupBox* datesGroup = nullptr;
    QLabel* jalaliTitle = nullptr;
    QLabel* jDateLbl = nullptr;
    QLabel* gregorianTitle = nullptr;
    QLabel* gDateLbl = nullptr;
    QLabel* hijriTitle = nullptr;
    QLabel* hDateLbl = nullptr;
    // Under the Hijri date: says when it is a forecast or the arithmetical calendar's.
    QLabel* hijriNoteLbl = nullptr;
    QGroupBox* timesGroup = nullptr;
    QLabel* fajrLbl = nullptr;
    QLabel* sunriseLbl = nullptr;
    QLabel* dohrLbl = nullptr;
    QLabel* asrLbl = nullptr;
    QLabel* sunsetLbl = nullptr;
    QLabel* maghribLbl = nullptr;
    QLabel* ishaLbl = nullptr;
    QLabel* midnightLbl = nullptr;
    // The Qibla from the place and the moon at the day's noon prayer.
    QGroupBox* skyGroup = nullptr;
    QLabel* qiblaLbl = nullptr;
    QLabel* moonPhaseLbl = nullptr;
    QLabel* moonLightLbl = nullptr;
    // The method the times are computed with, under them.
    QLabel* methodLbl = nullptr;
    QGroupBox* eventsGroup = nullptr;
    QPlainTextEdit* eventsMemo = nullptr;
    QGroupBox* ownEventsGroup = nullptr;
    // The day's own events, one a row; a row's data is the event's id.
    QListWidget* ownList = nullptr;
    QPushButton* addBtn = nullptr;
    QPushButton* editBtn = nullptr;
    QPushButton* deleteBtn = nullptr;
    // The add and change dialog, made with this one.
    OwnEventDialog* ownEventDialog = nullptr;
    QLabel* holidayLbl = nullptr;
    QPushButton* okButton = nullptr;
    // "چاپ…": this day's month calendar or timetable, to a printer or a PDF file.
    QPushButton* printBtn = nullptr;

    // Fills the dialog from detailsDate, the settings and the packages; runs at every showing.
    void fillDay();

    // Shows the dialog and gives it the keyboard. It has no loop of its own and blocks no other
    // window: the tray icon, its menu, the balloon and the month view go on working while it is
    // open (one details dialog at a time is refuseWhileDetailsShowing's rule).
    void bringForward();

signals:
    // The user's own events were changed here: the month view and the alarms follow.
    void ownEventsChanged();

protected:
    void showEvent(QShowEvent* event) override;

    void addBtnClick();
    void editBtnClick();
    void deleteBtnClick();

private:
    void buildOwnEvents();
    void fillOwnEvents(const CalendarDay& day);
    void ownListChange();
    // After a change of the user's events: this dialog, the month view and the alarm.
    // The user added, changed or deleted an own event here: the day again, and the program told.
    void ownEventsEdited();
    void buildDates();
    void buildTimes();
    void buildSky();
    void buildEvents();

    const Settings& m_settings;
    std::vector<events::OwnEvent> m_ownEvents; // the rows of ownList
    CalendarDay m_day{};
};

// The one day details dialog of the program, created at start.
extern DayDetailsDialog* theDayDetails;

// Opening the details while they are showing is refused: when the dialog is on screen, tells
// the user to close it first and returns true.
bool refuseWhileDetailsShowing();

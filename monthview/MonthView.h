// SPDX-License-Identifier: GPL-3.0-or-later
// The month view: one Jalali month as 6 x 7 day cells beside the taskbar's clock, Saturday in
// the rightmost column, with the month's name and year above and buttons to page by month and
// by year. A click on a day offers its details. Half transparent while the pointer is away,
// opaque while it is over the window.
//
// By keyboard: Page Up and Page Down page by month, with Ctrl by year; Home returns to today;
// the arrows move a ring from day to day (Left is the next day, as the week runs right to
// left), into the months around; Enter asks for the ringed day's details; Escape hides.
//
//     theMonthView->viewDate = todayJalali();
//     theMonthView->bringForward();   // filled, placed, shown
//
// Created once at start and hidden; never destroyed.
#pragma once

#include "EventsDB.h"
#include "HijriCalendar.h"

#include <QColor>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QTimer;
class QToolButton;
class DayCell;

class MonthView final : public QWidget {
    Q_OBJECT
public:
    explicit MonthView(QWidget* parent = nullptr);

    // The month shown, and the day that may be marked as today; paging keeps its day.
    dateRec viewDate;
    // The day the day details dialog shows.
    dateRec detailsDate;

    // Fills the labels and the grid for the month of `date`; with markToday, the Jalali number
    // of date.day is bold. A date with a zero field shows today's month instead. The Jalali
    // number of a Friday and of a holiday is red, and a cell's hint lists its events.
    void fillMonth(dateRec date, bool markToday);

    // Where the month's events come from: the events of each given day, in order. The program
    // reads the active packages; without a source the month shows no events.
    std::function<std::vector<events::DayEvents>(const std::vector<CalendarDay>&)> eventsOfDays;
    // The red of Fridays and holidays, as printed calendars have it.
    static inline const QColor kHolidayColor{0xD0, 0x10, 0x10};

    // The tray's way in: shows the window filled from viewDate and placed, as on showing, also
    // when it is on screen already or fading out, and brings it forward.
    void bringForward();
    // The program lost the focus: fades down in steps of 3 while the opacity is above 50, then
    // hides the window.
    void fadeAndHide();
    // The date changed under the running program: a view on today's month moves on with today,
    // and the marked day is the new today.
    void followToday(dateRec today);
    // Fills the month shown again, after the events changed.
    void refill();

    // The day of the shown month the keyboard's ring is on; 0 before an arrow put it anywhere.
    int focusedDay() const { return m_focusedDay; }

    // The cell in row 1..6 and column 1..7 (column 1 is Saturday, the rightmost).
    DayCell* cell(int row, int column) const { return m_cells[row - 1][column - 1]; }
    // The window's opacity in steps of 0 (invisible) to 255 (opaque).
    int opacity() const { return m_opacity; }

    // Moves the view by whole months, never past the domain's first or last month.
    void pageBy(int months);
    void previousMonthClick();
    void nextMonthClick();
    void previousYearClick();
    void nextYearClick();
    void dayCellClick(DayCell* sender);
    // The day menu's "details": asks for the details of detailsDate.
    void detailsClick();

    // The day menu's "print": asks to print detailsDate's month.
    void printClick();

signals:
    // The user asked for the details of `day`; the program opens them (or says why not).
    void detailsAsked(dateRec day);
    // The user asked to print the month of `day` (Jalali); the program offers what and where.
    void printAsked(dateRec day);

public:
    std::array<QLabel*, 7> weekdayLabels{}; // Saturday .. Friday
    QLabel* yearLbl = nullptr;
    QLabel* monthLbl = nullptr;
    QToolButton* previousYearButton = nullptr;
    QToolButton* nextYearButton = nullptr;
    QToolButton* previousMonthButton = nullptr;
    QToolButton* nextMonthButton = nullptr;
    QWidget* daysPanel = nullptr;
    QMenu* dayMenu = nullptr;
    QAction* detailsAction = nullptr;
    QAction* printAction = nullptr;
    // The fade back to half transparency once the pointer left: one step of 1 every 8 ms.
    QTimer* leaveFade = nullptr;
    // The fade to hidden when the program loses the focus: one step of 3 per turn of the event
    // loop, so the window keeps painting and answering meanwhile.
    QTimer* hideFade = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    // Escape hides the window at once, as a dialog's does; the other keys page and move the ring.
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void fillAndPlace();
    void pointerEntered();
    void pointerLeft();
    void leaveFadeStep();
    void hideFadeStep();
    void setOpacity(int opacity);
    void buildHeader();
    void buildDays();
    // Moves the ring by whole days, paging into the month the day falls in.
    void moveRing(int days);

    std::array<std::array<DayCell*, 7>, 6> m_cells{};
    int m_opacity = 255;
    dateRec m_today;
    int m_focusedDay = 0;
};

// The one month view of the program, created at start.
extern MonthView* theMonthView;

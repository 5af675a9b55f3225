// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramWindows.h"

#include "ErrorReport.h"
#include "EventsDB.h"
#include "PrintDialog.h"

// Builds the windows that MainWindow asks for and wires them to it. The main window exists,
// settings loaded, before this body hands it the makers, so nothing in its constructor can call
// them. Each maker creates its window on the first call, publishes the global pointer and makes
// the connections; later calls return the same window.
ProgramWindows::ProgramWindows() {
    main.window.makeWindows = {[this] { monthView(); }, [this] { details(); }, [this] { toast(); }};
}

// After this body the members go in reverse order of declaration: toast, details, month view, then
// the main window, which so outlives the windows connected to it.
ProgramWindows::~ProgramWindows() {
    // Every reference goes before any window does.
    theToast = nullptr;
    theDayDetails = nullptr;
    theMonthView = nullptr;
    theMainWindow = nullptr;
}

MonthView& ProgramWindows::monthView() {
    if (m_monthView) return *m_monthView;
    m_monthView = std::make_unique<MonthView>();
    theMonthView = m_monthView.get();
    QObject::connect(theMonthView, &MonthView::detailsAsked, &main.window,
                     &MainWindow::showDayDetails);
    // The view is also the context object, so this connection ends with it.
    QObject::connect(theMonthView, &MonthView::printAsked, theMonthView, [this](dateRec day) {
        print::showPrintDialog(theMonthView, main.window.settings,
                               jalaliToGregorian(day.year, day.month, day.day));
    });
    theMonthView->eventsOfDays = [this](const std::vector<CalendarDay>& days) {
        // A package that cannot be read is reported, once; the month still shows, without
        // events.
        try {
            // Settings are read at each call, so a change of active packages needs no new wiring.
            return events::daysEvents(days, main.window.settings.activePackages,
                                      events::packageFolders());
        } catch (const std::exception& error) {
            reportErrorOnce(QString::fromUtf8(error.what()));
            // One empty entry for each day keeps the result as long as the request.
            return std::vector<events::DayEvents>(days.size());
        }
    };
    return *m_monthView;
}

DayDetailsDialog& ProgramWindows::details() {
    if (!m_details) {
        m_details = std::make_unique<DayDetailsDialog>(main.window.settings);
        theDayDetails = m_details.get();
        QObject::connect(theDayDetails, &DayDetailsDialog::ownEventsChanged, &main.window,
                         &MainWindow::followOwnEvents);
    }
    return *m_details;
}

Toast& ProgramWindows::toast() {
    if (!m_toast) {
        m_toast = std::make_unique<Toast>();
        theToast = m_toast.get();
    }
    return *m_toast;
}

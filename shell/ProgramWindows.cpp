// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramWindows.h"

#include "ErrorReport.h"
#include "EventsDB.h"
#include "PrintDialog.h"

ProgramWindows::ProgramWindows() {
    main.window.makeWindows = {[this] { monthView(); }, [this] { details(); }, [this] { toast(); }};
}

ProgramWindows::~ProgramWindows() {
    // Every reference goes before any window does.
    messageBoxFrm = nullptr;
    dateDetailsFrm = nullptr;
    caFaceFrm = nullptr;
    mainFrm = nullptr;
}

TcaFaceFrm& ProgramWindows::monthView() {
    if (m_monthView) return *m_monthView;
    m_monthView = std::make_unique<TcaFaceFrm>();
    caFaceFrm = m_monthView.get();
    QObject::connect(caFaceFrm, &TcaFaceFrm::detailsAsked, &main.window, &TmainFrm::showDayDetails);
    QObject::connect(caFaceFrm, &TcaFaceFrm::printAsked, caFaceFrm, [this](dateRec day) {
        print::showPrintDialog(caFaceFrm, main.window.settings,
                               jalaliToGregorian(day.year, day.month, day.day));
    });
    caFaceFrm->eventsOfDays = [this](const std::vector<CalendarDay>& days) {
        // A package that cannot be read is reported, once; the month still shows, without
        // events.
        try {
            return events::daysEvents(days, main.window.settings.activePackages,
                                      events::packageFolders());
        } catch (const std::exception& error) {
            reportErrorOnce(QString::fromUtf8(error.what()));
            return std::vector<events::DayEvents>(days.size());
        }
    };
    return *m_monthView;
}

TdateDetailsFrm& ProgramWindows::details() {
    if (!m_details) {
        m_details = std::make_unique<TdateDetailsFrm>(main.window);
        dateDetailsFrm = m_details.get();
    }
    return *m_details;
}

TmessageBoxFrm& ProgramWindows::toast() {
    if (!m_toast) {
        m_toast = std::make_unique<TmessageBoxFrm>();
        messageBoxFrm = m_toast.get();
    }
    return *m_toast;
}

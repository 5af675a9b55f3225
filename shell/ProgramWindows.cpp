// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramWindows.h"

#include "ErrorReport.h"
#include "EventsDB.h"

ProgramWindows::ProgramWindows() {
    QObject::connect(&monthView.window, &TcaFaceFrm::detailsAsked, &main.window,
                     &TmainFrm::showDayDetails);
    monthView.window.eventsOfDays = [this](const std::vector<CalendarDay>& days) {
        // A package that cannot be read is reported; the month still shows, without events.
        try {
            return events::daysEvents(days, main.window.settings.activePackages,
                                      events::packageFolders());
        } catch (const std::exception& error) {
            reportError(QString::fromUtf8(error.what()));
            return std::vector<events::DayEvents>(days.size());
        }
    };
}

ProgramWindows::~ProgramWindows() {
    // Every reference goes before any window does.
    messageBoxFrm = nullptr;
    dateDetailsFrm = nullptr;
    caFaceFrm = nullptr;
    mainFrm = nullptr;
}

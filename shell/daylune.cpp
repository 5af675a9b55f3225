// Daylune's tray program. No arguments: everything it reads lies beside the program file or
// comes from the user, the clock and the system's settings.
#include "ErrorReport.h"
#include "EventsDB.h"
#include "Faces.h"
#include "Options.h"
#include "SingleInstance.h"
#include "TerminationSignals.h"
#include "about.h"
#include "caFace.h"
#include "dateDetails.h"
#include "eventsDB.h"
#include "internetSearch.h"
#include "main.h"
#include "messageBox.h"

int main(int argc, char** argv) {
    DayluneApplication app(argc, argv);
    app.setApplicationName("Daylune");
    app.setLayoutDirection(Qt::RightToLeft);
    // The tray program has no window to close: only Exit ends it.
    app.setQuitOnLastWindowClosed(false);
    substituteMissingFaces();

    SingleInstance instance(singleInstanceKey());
    if (instance.handOverToRunning()) return 0;
    platform::quitOnTerminationSignals();

    // The windows, once each and in this order; each lives until the program ends.
    TmainFrm mainWindow;
    mainFrm = &mainWindow;
    TcaFaceFrm monthView;
    caFaceFrm = &monthView;
    monthView.eventsOfDays = [&mainWindow](const std::vector<CalendarDay>& days) {
        // A package that cannot be read is reported; the month still shows, without events.
        try {
            return events::daysEvents(days, mainWindow.settings.activePackages,
                                      events::packageFolders());
        } catch (const std::exception& error) {
            reportError(QString::fromUtf8(error.what()));
            return std::vector<events::DayEvents>(days.size());
        }
    };
    ToptionsFrm options;
    optionsFrm = &options;
    TaboutFrm about;
    aboutFrm = &about;
    TdateDetailsFrm details;
    dateDetailsFrm = &details;
    TmessageBoxFrm toast;
    messageBoxFrm = &toast;
    TinternetSearchFrm locationSearch;
    internetSearchFrm = &locationSearch;
    TeventsDBFrm packageInfo;
    eventsDBFrm = &packageInfo;

    QObject::connect(&instance, &SingleInstance::activationRequested, &mainWindow,
                     &TmainFrm::showRunningInstance);
    mainWindow.show();
    const int status = app.exec();
    eventsDBFrm = nullptr;
    internetSearchFrm = nullptr;
    messageBoxFrm = nullptr;
    dateDetailsFrm = nullptr;
    aboutFrm = nullptr;
    optionsFrm = nullptr;
    caFaceFrm = nullptr;
    mainFrm = nullptr;
    return status;
}

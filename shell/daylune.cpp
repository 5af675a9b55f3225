// SPDX-License-Identifier: GPL-3.0-or-later
// Daylune's tray program. No arguments: everything it reads lies beside the program file or
// comes from the user, the clock and the system's settings.
#include "DisplayChoice.h"
#include "ErrorReport.h"
#include "Faces.h"
#include "ProgramWindows.h"
#include "QtTexts.h"
#include "SingleInstance.h"
#include "TerminationSignals.h"

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    // Decided before Qt starts: on a Wayland desktop, through XWayland (see DisplayChoice.h).
    const std::string display = platform::qtPlatformFor(
        std::getenv("QT_QPA_PLATFORM"), std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"));
    if (!display.empty()) qputenv("QT_QPA_PLATFORM", display.c_str());
    DayluneApplication app(argc, argv);
    app.setApplicationName("Daylune");
    app.setLayoutDirection(Qt::RightToLeft);
    // The tray program has no window to close: only Exit ends it.
    app.setQuitOnLastWindowClosed(false);
    substituteMissingFaces();
    installQtPersian(app);

    SingleInstance instance(singleInstanceKey());
    if (instance.handOverToRunning()) return 0;
    platform::quitOnTerminationSignals();

    // The windows, once each and in this order; each lives until the program ends.
    ProgramWindows windows;
    TmainFrm& mainWindow = windows.main.window;
    QObject::connect(&instance, &SingleInstance::activationRequested, &mainWindow,
                     &TmainFrm::showRunningInstance);
    mainWindow.show();
    return app.exec();
}

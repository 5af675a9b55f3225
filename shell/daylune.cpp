// SPDX-License-Identifier: GPL-3.0-or-later
// Daylune's tray program. No arguments: everything it reads lies beside the program file or
// comes from the user, the clock and the system's settings.
#include "DisplayChoice.h"
#include "ErrorReport.h"
#include "Faces.h"
#include "ProgramWindows.h"
#include "QtTexts.h"
#include "SingleInstance.h"
#include "Splash.h"
#include "TerminationSignals.h"

#include <QDir>
#include <QLibraryInfo>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Said instead of Qt's own failure (an abort, in English) on a Wayland desktop without XWayland.
constexpr const char* kNeedsXWayland =
    "Daylune: این میز کار Wayland است و XWayland ندارد. "
    "Daylune از راه XWayland کار می‌کند "
    "تا پنجره‌هایش را کنار پنل بگذارد؛ "
    "XWayland را روشن کنید "
    "(یا بستهٔ qt6-wayland را نصب کنید "
    "تا بی آن اجرا شود).\n";

// Said instead of Qt's abort (in English, advising a reinstall) when no display can be reached:
// over SSH, on a machine without a desktop, or an X server that refuses the connection.
void sayNoDisplay() {
    const char* const x11 = std::getenv("DISPLAY");
    std::fputs("Daylune: نمایشگر میز کاری پیدا نشد. "
               "Daylune برنامهٔ سینی سیستم است و درون نشست میز کار اجرا "
               "می‌شود "
               "(X11، یا Wayland با XWayland)؛ "
               "در پایانه، daylune-cli همان تاریخ‌ها و اوقات را "
               "می‌دهد.\n",
               stderr);
    if (x11 && *x11)
        std::fprintf(stderr, "Daylune: could not connect to the display %s. ", x11);
    else
        std::fputs(
            "Daylune: no desktop display was found (DISPLAY and WAYLAND_DISPLAY are unset). ",
            stderr);
    std::fputs("Daylune is a tray program: start it in a desktop session, or use daylune-cli in a "
               "terminal.\n",
               stderr);
}

// Qt's messages while it connects to the display are held back: if the connection fails, they end
// in an abort whose advice is wrong here, and only our own sentence is said, with status 1 and no
// core dump. If it succeeds they are written as Qt would have.
std::vector<QString> heldMessages;
QtMessageHandler qtOwnHandler = nullptr;

void holdStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        sayNoDisplay();
        std::_Exit(1);
    }
    heldMessages.push_back(qFormatLogMessage(type, context, message));
}

void releaseStartMessages() {
    qInstallMessageHandler(qtOwnHandler);
    for (const QString& message : heldMessages) std::fprintf(stderr, "%s\n", qPrintable(message));
    heldMessages.clear();
}

bool hasQtWayland() {
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms");
    return !platforms.entryList({"libqwayland*"}, QDir::Files).isEmpty();
}

} // namespace

int main(int argc, char** argv) {
    // Decided before Qt starts: on a Wayland desktop, through XWayland (see DisplayChoice.h).
    const char* const qpa = std::getenv("QT_QPA_PLATFORM");
    const char* const wayland = std::getenv("WAYLAND_DISPLAY");
    const char* const x11 = std::getenv("DISPLAY");
    const std::string display = platform::qtPlatformFor(qpa, wayland, x11);
    if (!display.empty()) qputenv("QT_QPA_PLATFORM", display.c_str());
    if (platform::onlyWayland(qpa, wayland, x11) && !hasQtWayland()) {
        std::fputs(kNeedsXWayland, stderr);
        return 1;
    }
    qtOwnHandler = qInstallMessageHandler(holdStartMessage);
    DayluneApplication app(argc, argv);
    releaseStartMessages();
    app.setApplicationName("Daylune");
    app.setLayoutDirection(Qt::RightToLeft);
    // The tray program has no window to close: only Exit ends it.
    app.setQuitOnLastWindowClosed(false);
    usePersianFaces();
    installQtPersian(app);
    hideMnemonics(app);

    SingleInstance instance(singleInstanceKey());
    if (instance.handOverToRunning()) return 0;
    platform::quitOnTerminationSignals();

    // The windows, once each and in this order; each lives until the program ends.
    ProgramWindows windows;
    MainWindow& mainWindow = windows.main.window;
    QObject::connect(&instance, &SingleInstance::activationRequested, &mainWindow,
                     &MainWindow::showRunningInstance);
    // The splash follows the icon, in the event loop's first pass: a tray program's first duty
    // is its icon, and the splash's calligraphy takes longer to draw than the icon to reach
    // the tray.
    QTimer::singleShot(0, &mainWindow, [&mainWindow] { mainWindow.splash->show(); });
    return app.exec();
}

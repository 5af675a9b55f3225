// SPDX-License-Identifier: GPL-3.0-or-later
// One application object for every shell test, on the offscreen platform: no test needs a
// display. The tests of a real tray are built with DAYLUNE_TEST_PLATFORM "xcb" and run on an X
// server of their own.
#include "ErrorReport.h"
#include "Faces.h"
#include "OwnSettings.h"

#include <gtest/gtest.h>

namespace {

// The offscreen platform cannot raise windows or change their opacity and says so each time.
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith("This plugin does not support")) return;
    qt_message_output(type, context, message);
}

} // namespace

#ifndef DAYLUNE_TEST_PLATFORM
#define DAYLUNE_TEST_PLATFORM "offscreen"
#endif

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", DAYLUNE_TEST_PLATFORM);
    // A session bus that is not there: no alarm of a test reaches the notifications of the
    // desktop the tests run in, and every one shows in the toast, at once. The desktop's
    // notifications are tried end to end (notifications-e2e.sh).
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/daylune-tests-have-no-bus");
    qInstallMessageHandler(quietOffscreen);
    ::testing::InitGoogleTest(&argc, argv);
    const OwnSettings own;
    DayluneApplication app(argc, argv);
    usePersianFaces();
    app.setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}

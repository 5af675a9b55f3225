// SPDX-License-Identifier: GPL-3.0-or-later
// One application object for every dialog test, set up as daylune sets up its own (right to
// left, its faces), on the offscreen platform: no test needs a display.
#include "ErrorReport.h"
#include "Faces.h"
#include "OwnSettings.h"
#include "QtTexts.h"

#include <gtest/gtest.h>

namespace {

// The offscreen platform cannot raise windows or change their opacity and says so each time.
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith("This plugin does not support")) return;
    qt_message_output(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietOffscreen);
    ::testing::InitGoogleTest(&argc, argv);
    const OwnSettings own;
    DayluneApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    app.setLayoutDirection(Qt::RightToLeft);
    usePersianFaces();
    installQtPersian(app);
    hideMnemonics(app);
    return RUN_ALL_TESTS();
}

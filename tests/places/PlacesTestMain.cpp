// SPDX-License-Identifier: GPL-3.0-or-later
// The location search waits in Qt's event loop, which needs an application object.
#include "OwnSettings.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const OwnSettings own;
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

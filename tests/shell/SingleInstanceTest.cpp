// SPDX-License-Identifier: GPL-3.0-or-later
#include "SingleInstance.h"

#include "TempDir.h"

#include <QDir>
#include <QLocalServer>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Each case meets in a runtime folder of its own, as a session gives one.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { chmod(runtime.path().c_str(), 0700); }
    TempDir runtime;
    ScopedEnv xdgRuntime{"XDG_RUNTIME_DIR", runtime.path().string()};
    const QString key = "test-" + QString::number(QCoreApplication::applicationPid());
};

} // namespace

TEST_F(SingleInstanceTest, ASecondStartHandsOverToTheFirst) {
    SingleInstance first(key);
    ASSERT_FALSE(first.handOverToRunning()) << "nobody was running";
    EXPECT_TRUE(SingleInstance::socketPath(key).startsWith(
        QString::fromStdString(runtime.path().string())));
    QSignalSpy asked(&first, &SingleInstance::activationRequested);
    SingleInstance second(key);
    EXPECT_TRUE(second.handOverToRunning());
    EXPECT_TRUE(asked.count() > 0 || asked.wait(2000));
}

// Another user of the machine listens at the name the temporary folder used to hold: this user's
// Daylune neither hands its start to that listener nor fails to listen itself.
TEST_F(SingleInstanceTest, AForeignListenerAtTheOldPlaceChangesNothing) {
    QLocalServer foreign;
    QLocalServer::removeServer("daylune-" + key);
    ASSERT_TRUE(foreign.listen("daylune-" + key)) << foreign.errorString().toStdString();
    ASSERT_TRUE(foreign.fullServerName().startsWith(QDir::tempPath()));
    SingleInstance first(key);
    EXPECT_FALSE(first.handOverToRunning()) << "handed over to the foreign listener";
    QCoreApplication::processEvents();
    EXPECT_FALSE(foreign.hasPendingConnections());
    QSignalSpy asked(&first, &SingleInstance::activationRequested);
    SingleInstance second(key);
    EXPECT_TRUE(second.handOverToRunning()) << "the first start does not listen";
    EXPECT_TRUE(asked.count() > 0 || asked.wait(2000));
    EXPECT_FALSE(foreign.hasPendingConnections());
}

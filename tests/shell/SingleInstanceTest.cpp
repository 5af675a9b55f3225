// SPDX-License-Identifier: GPL-3.0-or-later
#include "SingleInstance.h"

#include "TempDir.h"

#include <QDir>
#include <QLocalServer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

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

// The socket is made with this user's rights only, whatever the umask lets through.
TEST_F(SingleInstanceTest, OnlyThisUserMayConnect) {
    const mode_t umaskBefore = umask(0);
    SingleInstance first(key);
    ASSERT_FALSE(first.handOverToRunning());
    umask(umaskBefore);
    struct stat file {};
    ASSERT_EQ(lstat(SingleInstance::socketPath(key).toLocal8Bit().constData(), &file), 0);
    EXPECT_TRUE(S_ISSOCK(file.st_mode));
    EXPECT_EQ(file.st_mode & 0077, 0u) << std::oct << file.st_mode;
}

// What a Daylune that died left at the meeting place answers nobody: the next start listens in
// its stead, and the one after that reaches it.
TEST_F(SingleInstanceTest, WhatADeadInstanceLeftIsTakenOver) {
    const std::string path = SingleInstance::socketPath(key).toStdString();
    const auto deadSocket = [&] {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(listen(fd, 1), 0);
        close(fd); // the socket file stays, with nobody behind it
    };
    const struct {
        const char* what;
        std::function<void()> leave;
    } kLeftBehind[] = {
        {"a socket nobody listens at", deadSocket},
        {"a file of another kind", [&] { writeBytes(path, "x"); }},
    };
    for (const auto& [what, leave] : kLeftBehind) {
        leave();
        ASSERT_TRUE(std::filesystem::exists(path)) << what;
        SingleInstance first(key);
        EXPECT_FALSE(first.handOverToRunning()) << what;
        QSignalSpy asked(&first, &SingleInstance::activationRequested);
        SingleInstance second(key);
        EXPECT_TRUE(second.handOverToRunning()) << what;
        EXPECT_TRUE(asked.count() > 0 || asked.wait(2000)) << what;
    }
}

// A program that connects and says nothing keeps neither the running Daylune nor a later
// start waiting.
TEST_F(SingleInstanceTest, ASilentConnectionHoldsNothingUp) {
    SingleInstance first(key);
    ASSERT_FALSE(first.handOverToRunning());
    QSignalSpy asked(&first, &SingleInstance::activationRequested);
    const int silent = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    SingleInstance::socketPath(key).toStdString().copy(address.sun_path,
                                                       sizeof address.sun_path - 1);
    ASSERT_EQ(connect(silent, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    QCoreApplication::processEvents();
    SingleInstance second(key);
    EXPECT_TRUE(second.handOverToRunning());
    EXPECT_TRUE(asked.count() > 0 || asked.wait(2000));
    EXPECT_EQ(asked.count(), 1);
    close(silent);
    QCoreApplication::processEvents();
    EXPECT_EQ(asked.count(), 1);
}

// An instance that ends takes its socket with it, but not one that a later start put in its
// place.
TEST_F(SingleInstanceTest, EndingRemovesOnlyItsOwnSocket) {
    const std::filesystem::path path = SingleInstance::socketPath(key).toStdString();
    {
        SingleInstance first(key);
        ASSERT_FALSE(first.handOverToRunning());
        ASSERT_TRUE(std::filesystem::exists(path));
    }
    EXPECT_FALSE(std::filesystem::exists(path));

    int received = 0;
    platform::InstanceChannel successor;
    {
        SingleInstance first(key);
        ASSERT_FALSE(first.handOverToRunning());
        ASSERT_TRUE(successor.listen(path, [&](std::string_view) { ++received; }));
    }
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(platform::InstanceChannel::send(path, "S", std::chrono::milliseconds(500)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return received > 0; }, 2000));
}

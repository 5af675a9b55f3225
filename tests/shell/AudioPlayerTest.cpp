// SPDX-License-Identifier: GPL-3.0-or-later
#include "AudioPlayer.h"
#include "Clock.h"
#include "ProgramPaths.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

bool runUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// A short mono 16-bit tone.
void writeWav(const QString& path, double seconds) {
    const int rate = 8000;
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    QByteArray data;
    const auto put = [&data](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) data.append(char((v >> (8 * i)) & 0xFF));
    };
    data.append("RIFF");
    put(36 + samples * 2, 4);
    data.append("WAVEfmt ");
    put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
    data.append("data");
    put(samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i)
        put(std::uint16_t(std::int16_t(8000 * std::sin(i * 0.3))), 2);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

QMessageBox* shownReport() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "errorReport" && w->isVisible()) return static_cast<QMessageBox*>(w);
    return nullptr;
}

// The processes this process started that are still there, as the system sees them.
std::vector<int> children() {
    std::vector<int> found;
    const QString self = QString::number(QCoreApplication::applicationPid());
    for (const QFileInfo& entry : QDir("/proc").entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(entry.filePath() + "/stat");
        if (!stat.open(QIODevice::ReadOnly)) continue;
        // pid (name) state ppid ...: the name may hold spaces, the part after it does not.
        const QByteArray text = stat.readAll();
        const QList<QByteArray> after = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (after.size() > 1 && after[1] == self.toLatin1())
            found.push_back(entry.fileName().toInt());
    }
    return found;
}

// Whether this process has the media library loaded, as the system sees it.
bool mediaLibraryLoaded() {
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}

// Opens and plays, and expects the error report naming `named`, with the player closed again;
// closes the report.
void expectReportedOnPlaying(AudioPlayer& player, const QString& named) {
    player.open();
    player.play();
    ASSERT_TRUE(runUntil([] { return shownReport() != nullptr; }, 10000));
    EXPECT_TRUE(shownReport()->text().contains(named));
    EXPECT_FALSE(player.isOpen());
    shownReport()->close();
    QCoreApplication::processEvents();
}

class Player : public ::testing::Test {
protected:
    QTemporaryDir dir;
    AudioPlayer player;
};

} // namespace

TEST_F(Player, NoFileToOpenIsAnError) {
    player.fileName.clear();
    EXPECT_THROW(player.open(), std::runtime_error);
    player.fileName = dir.filePath("missing.mp3");
    try {
        player.open();
        FAIL() << "a missing file opened";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("missing.mp3"), std::string::npos);
    }
    EXPECT_FALSE(player.isOpen());
}

// Played to its end, the player says so; closed, it is neither open nor playing.
TEST_F(Player, PlaysToTheEnd) {
    player.fileName = dir.filePath("tone.wav");
    writeWav(player.fileName, 0.3);
    int ends = 0;
    QObject::connect(&player, &AudioPlayer::playedToEnd, [&] {
        ++ends;
        player.close();
    });
    player.open();
    player.play();
    EXPECT_TRUE(runUntil([&] { return player.isPlaying() || ends > 0; }, 5000));
    ASSERT_TRUE(runUntil([&] { return ends > 0; }, 10000)) << "never reached the end";
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player.isOpen());
    EXPECT_FALSE(player.isPlaying());
}

// The next alarm plays the same file again, from its start, to its end; a file changed under
// the same name since is loaded anew (here it is no sound any more, and that is reported).
TEST_F(Player, NextAlarmPlaysTheFileAsItIsThen) {
    player.fileName = dir.filePath("tone.wav");
    writeWav(player.fileName, 0.3);
    int ends = 0;
    QObject::connect(&player, &AudioPlayer::playedToEnd, [&] {
        ++ends;
        player.close();
    });
    for (int alarm = 1; alarm <= 2; ++alarm) {
        player.open();
        player.play();
        ASSERT_TRUE(runUntil([&] { return ends == alarm; }, 10000))
            << "alarm " << alarm << " never reached the end";
    }

    QFile file(player.fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    player.open();
    player.play();
    ASSERT_TRUE(runUntil([] { return shownReport() != nullptr; }, 10000))
        << "the file of the last alarm played instead";
    EXPECT_EQ(ends, 2);
    shownReport()->close();
    QCoreApplication::processEvents();
}

// The player says when it starts and when it ends, whether the file ran out or was stopped.
TEST_F(Player, SaysWhenPlayingStartsAndEnds) {
    struct Case {
        const char* how;
        double seconds;
        bool stopped;
    };
    const Case cases[] = {{"played to its end", 0.3, false}, {"stopped", 20, true}};
    QObject::connect(&player, &AudioPlayer::playedToEnd, [&] { player.close(); });
    for (const Case& c : cases) {
        std::vector<bool> said;
        const auto told = QObject::connect(&player, &AudioPlayer::playingChanged,
                                           [&](bool playing) { said.push_back(playing); });
        player.fileName = dir.filePath(QString("%1.wav").arg(c.seconds));
        writeWav(player.fileName, c.seconds);
        player.open();
        player.play();
        ASSERT_TRUE(runUntil([&] { return !said.empty(); }, 5000)) << c.how;
        EXPECT_TRUE(said.front()) << c.how;
        if (c.stopped) {
            player.stop();
            player.close();
        }
        EXPECT_TRUE(runUntil([&] { return !player.isOpen(); }, 10000)) << c.how;
        ASSERT_FALSE(said.empty()) << c.how;
        EXPECT_FALSE(said.back()) << c.how << ": ended, but last said it plays";
        QObject::disconnect(told);
    }
}

TEST_F(Player, StopAndCloseWhilePlaying) {
    player.fileName = dir.filePath("long.wav");
    writeWav(player.fileName, 20);
    player.open();
    player.play();
    ASSERT_TRUE(runUntil([&] { return player.isPlaying(); }, 5000));
    player.stop();
    player.close();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.isOpen());
}

// A file that is no sound at all is reported as an error, and the player is closed again.
TEST_F(Player, UnplayableFileIsReported) {
    player.fileName = dir.filePath("noise.mp3");
    QFile file(player.fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    expectReportedOnPlaying(player, "noise.mp3");
}

// The chime that ships as the default call to prayer decodes and plays to its end.
TEST_F(Player, DefaultChimePlays) {
    player.fileName = DAYLUNE_AZAN_MP3;
    bool ended = false;
    QObject::connect(&player, &AudioPlayer::playedToEnd, [&] { ended = true; });
    player.open();
    player.play();
    EXPECT_TRUE(runUntil([&] { return ended; }, 15000));
    EXPECT_EQ(shownReport(), nullptr);
    player.close();
}

// However a call to prayer ends (played to its end, stopped, a file that is no sound), its player
// process ends with it, and the media library is never loaded into the program: what it leaves
// behind at every call to prayer cannot gather in a program that runs for months.
TEST_F(Player, NothingOfACallToPrayerStaysInTheProgram) {
    struct Case {
        const char* how;
        QByteArray sound;
        bool stopped;
    };
    const Case cases[] = {{"played to its end", {}, false},
                          {"stopped", {}, true},
                          {"no sound", QByteArray(4096, 'x'), false}};
    QObject::connect(&player, &AudioPlayer::playedToEnd, [&] { player.close(); });
    for (const Case& c : cases) {
        player.fileName = dir.filePath(QString("%1.wav").arg(c.how));
        if (c.sound.isEmpty()) {
            writeWav(player.fileName, c.stopped ? 20 : 0.3);
        } else {
            QFile file(player.fileName);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.sound);
        }
        player.open();
        player.play();
        EXPECT_EQ(children().size(), 1u) << c.how << ": no player process of its own";
        if (c.stopped) {
            ASSERT_TRUE(runUntil([&] { return player.isPlaying(); }, 5000)) << c.how;
            player.stop();
            player.close();
        }
        EXPECT_TRUE(runUntil([&] { return !player.isOpen(); }, 10000)) << c.how;
        EXPECT_TRUE(runUntil([] { return children().empty(); }, 5000))
            << c.how << ": the player process is still there";
        if (QMessageBox* report = shownReport()) report->close();
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(mediaLibraryLoaded());
}

// A player program that is not there is an error in the user's words that names it; one that
// will not start, or ends before the call to prayer does, is reported and the player closed.
TEST_F(Player, APlayerThatFailsIsReported) {
    player.fileName = dir.filePath("tone.wav");
    writeWav(player.fileName, 0.3);
    player.playerProgram = dir.filePath("gone/daylune-player");
    try {
        player.open();
        FAIL() << "opened without a player";
    } catch (const std::runtime_error& error) {
        const QString text = QString::fromUtf8(error.what());
        EXPECT_TRUE(text.startsWith("پخش اذان ممکن نشد: ")) << error.what();
        EXPECT_TRUE(text.contains(player.playerProgram)) << error.what();
    }
    EXPECT_FALSE(player.isOpen());

    // A program that ends at once, as a player that crashes does.
    player.playerProgram = "/bin/true";
    expectReportedOnPlaying(player, "tone.wav");
}

// The player is started a minute ahead of the call to prayer it is told of, not before, and not
// for one called off; at the call to prayer the waiting player plays.
TEST(PreparedPlayer, StartedAMinuteAheadOfTheCallToPrayer) {
    QTemporaryDir dir;
    const QDateTime start = QDateTime(QDate(2025, 3, 1), QTime(11, 0), Qt::UTC);
    platform::ManualClock clock(start);
    AudioPlayer player;
    player.fileName = dir.filePath("tone.wav");
    writeWav(player.fileName, 0.3);
    player.prepareFor(start.addSecs(10 * 60));
    clock.runTo(start.addSecs(9 * 60));
    ASSERT_EQ(children().size(), 1u) << "not started a minute ahead";
    player.prepareFor(QDateTime());
    EXPECT_TRUE(runUntil([] { return children().empty(); }, 5000))
        << "the player of a call to prayer called off is still there";

    const QDateTime due = start.addSecs(20 * 60);
    player.prepareFor(due);
    clock.runTo(due.addSecs(-61));
    EXPECT_TRUE(children().empty()) << "started more than a minute ahead";
    clock.runTo(due.addSecs(-60));
    const std::vector<int> prepared = children();
    ASSERT_EQ(prepared.size(), 1u) << "not started a minute ahead";
    clock.runTo(due);
    bool ended = false;
    QObject::connect(&player, &AudioPlayer::playedToEnd, [&] { ended = true; });
    player.open();
    player.play();
    EXPECT_EQ(children(), prepared) << "the waiting player was not the one that played";
    EXPECT_TRUE(runUntil([&] { return ended; }, 10000));
    player.close();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The first call to prayer of a run, timed as the tray program meets it: a player that has
// played nothing yet opens the call to prayer and plays it. Printed in milliseconds: the open()
// alone, and from the open() to the player playing. One such time a process, so first-azan.sh
// runs this many times.
//
//     daylune_first_azan [--prepared] [FILE]
//
// --prepared: the player is told of the call to prayer a minute ahead, as the tray program's
// alarm schedule tells it, and so has its player process started and the file loaded before the
// open(). FILE: the shipped Sound/azan.mp3 when none is given.
#include "AudioPlayer.h"
#include "ProgramPaths.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool prepared = args.removeAll("--prepared") > 0;
    AudioPlayer player;
    player.fileName =
        !args.isEmpty()
            ? args.front()
            : QString::fromStdString((platform::programDataDir() / "Sound" / "azan.mp3").string());
    if (prepared) {
        player.prepareFor(QDateTime::currentDateTimeUtc().addSecs(60));
        // The preparation is due at once; the event loop runs it, and the player has the time
        // that the minute ahead gives it to start and load the file.
        QEventLoop loop;
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QElapsedTimer clock;
    qint64 opened = -1;
    qint64 playing = -1;
    // The player may say so within play(), before the event loop runs.
    QObject::connect(&player, &AudioPlayer::playingChanged, [&](bool now) {
        if (!now || playing >= 0) return;
        playing = clock.nsecsElapsed();
        QCoreApplication::exit();
    });
    // A player that never plays is an answer too: no time, and a failing exit.
    QTimer::singleShot(10000, &app, &QApplication::quit);
    clock.start();
    try {
        player.open();
        opened = clock.nsecsElapsed();
        player.play();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    if (playing < 0) app.exec();
    player.stop();
    player.close();
    if (playing < 0) {
        std::fprintf(stderr, "the player did not start playing within 10 s\n");
        return 1;
    }
    std::printf("open %.2f ms, playing %.2f ms\n", opened / 1e6, playing / 1e6);
    return 0;
}

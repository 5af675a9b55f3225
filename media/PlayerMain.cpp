// SPDX-License-Identifier: GPL-3.0-or-later
// daylune-player: one call to prayer, played in a process of its own (see PlayerProtocol.h).
#include "PlayerProtocol.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QMediaPlayer>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

void tell(const QByteArray& line) {
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}

// Ends the process where it stands. The call to prayer ends with it, as the sound server drops
// the stream of a client that is gone; the player is not taken down first, since a stop that
// comes while Qt 6.4's GStreamer player is still joining its decoder to the output can hang it.
[[noreturn]] void end(int code) {
    std::fflush(stdout);
    std::_Exit(code);
}

} // namespace

int main(int argc, char** argv) {
    // The name and icon the sound server and the desktop's volume control show for the stream:
    // the program's, not this player's file name, which GStreamer would give PulseAudio. Left to
    // the user where the user sets them.
    if (!qEnvironmentVariableIsSet("PULSE_PROP_OVERRIDE"))
        qputenv("PULSE_PROP_OVERRIDE",
                "application.name='Daylune' application.icon_name='daylune'");
    QCoreApplication app(argc, argv);
    app.setApplicationName("Daylune");
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: daylune-player FILE\n");
        return 2;
    }

    QAudioOutput output;
    QMediaPlayer mediaPlayer;
    // Without an audio output the player never reaches the end of the media.
    mediaPlayer.setAudioOutput(&output);
    bool playing = false;
    QObject::connect(&mediaPlayer, &QMediaPlayer::playbackStateChanged,
                     [&](QMediaPlayer::PlaybackState state) {
                         const bool now = state == QMediaPlayer::PlayingState;
                         if (now == playing) return;
                         playing = now;
                         tell(QByteArray(now ? player::kPlaying : player::kStopped) + '\n');
                     });
    QObject::connect(&mediaPlayer, &QMediaPlayer::mediaStatusChanged,
                     [](QMediaPlayer::MediaStatus status) {
                         if (status != QMediaPlayer::EndOfMedia) return;
                         tell(QByteArray(player::kEnded) + '\n');
                         end(0);
                     });
    QObject::connect(&mediaPlayer, &QMediaPlayer::errorOccurred,
                     [](QMediaPlayer::Error error, const QString& text) {
                         if (error == QMediaPlayer::NoError) return;
                         tell(player::failedLine(text));
                         end(1);
                     });
    const QUrl source = QUrl::fromLocalFile(args[1]);

    // The commands, read apart from the event loop: a pipe is not something every system's
    // event loop can wait on. Each is carried out in the event loop's thread.
    std::thread([&app, &mediaPlayer, source] {
        char line[64];
        while (std::fgets(line, sizeof line, stdin)) {
            const QByteArray command = QByteArray(line).trimmed();
            QMetaObject::invokeMethod(&app, [command, &mediaPlayer, source] {
                // The file is loaded here, not while the player waits: Qt 6.4's GStreamer player
                // drops as late the sound of a file that waited loaded, for as long as it waited.
                if (command == player::kPlay && mediaPlayer.source().isEmpty()) {
                    mediaPlayer.setSource(source);
                    mediaPlayer.play();
                }
            });
        }
        // The stop: the tray program closed its end, or is gone.
        QMetaObject::invokeMethod(&app, [] { end(0); });
    }).detach();
    app.exec();
    end(0);
}

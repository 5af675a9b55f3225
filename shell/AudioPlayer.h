// SPDX-License-Identifier: GPL-3.0-or-later
// The call-to-prayer player: open a file, play it, close it at its end or on the user's stop.
//
// The media backend is brought up at the first open, not at start: it costs start-up time and
// memory that a user who never hears a call to prayer should not pay. Once up, it keeps the last
// file loaded between alarms (see close()).
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

class QAudioOutput;
class QMediaPlayer;

class AudioPlayer final : public QObject {
    Q_OBJECT
public:
    explicit AudioPlayer(QObject* parent = nullptr);
    ~AudioPlayer() override;

    QString fileName;

    // Closes first when open. Throws std::runtime_error naming the file when there is none to
    // open; a file that turns out unplayable is reported through reportError and closed. The
    // file of the last alarm, unchanged since (same name, size and time of change), is played
    // again from its start without being loaded anew.
    void open();
    void play();
    void stop();
    // Ends the playing; the player is closed to the program. The backend keeps the file loaded
    // for the next alarm: Qt 6.4's GStreamer player leaves a few kilobytes behind for every
    // file it loads and lets go, which at five alarms a day adds up for as long as the program
    // runs.
    void close();
    bool isOpen() const { return m_open; }
    bool isPlaying() const;

signals:
    // Playing reached the end of the file; the file stays open until close().
    void playedToEnd();
    // isPlaying() changed, or may have: the playing started, or ended however it ended.
    void playingChanged(bool playing);

private:
    void ensureBackend();
    // Lets the loaded file go, so that the next open() loads it anew.
    void unload();

    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_output = nullptr;
    bool m_open = false;
    // The loaded file as it was when loaded.
    qint64 m_loadedSize = -1;
    QDateTime m_loadedModified;
};

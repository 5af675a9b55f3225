// SPDX-License-Identifier: GPL-3.0-or-later
// The call-to-prayer player: open a file, play it, close it at its end or on the user's stop.
//
// Each call to prayer is played by a process of its own, daylune-player (media/), started a
// minute ahead (prepareFor) or at open(), and gone when the call ends. The media library and the
// sound libraries below it are never loaded into the tray program: neither their start-up cost
// and memory, which a user who never hears a call to prayer should not pay, nor what they leave
// behind at every call to prayer, which a program that runs for months would gather.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

class QProcess;

namespace platform {
class WallClockTimer;
}

class AudioPlayer final : public QObject {
    Q_OBJECT
public:
    explicit AudioPlayer(QObject* parent = nullptr);
    ~AudioPlayer() override;

    QString fileName;
    // The player program; platform::programHelperFile("daylune-player") unless set.
    QString playerProgram;

    // Closes first when open. Throws std::runtime_error naming the file when there is none to
    // open, or naming the player program when it is not there; a file that turns out unplayable,
    // or a player that will not start or ends before its time, is reported through reportError
    // and closed.
    void open();
    void play();
    void stop();
    // Ends the playing; the player is closed to the program, and its process ends.
    void close();
    bool isOpen() const { return m_open; }
    bool isPlaying() const;
    // Starts the player a minute ahead of a call to prayer due at `due` (UTC), so that the call
    // to prayer starts at its minute without waiting for a program and its libraries to start.
    // Replaces the time before; an invalid one only cancels it, and ends a player started for it.
    void prepareFor(const QDateTime& due);

signals:
    // Playing reached the end of the file; the file stays open until close().
    void playedToEnd();
    // isPlaying() changed, or may have: the playing started, or ended however it ended.
    void playingChanged(bool playing);
    // The call to prayer that was open is over: played to its end and closed, stopped, or
    // failed, also before it was heard.
    void closed();

private:
    QString programFile() const;
    // A player process for fileName, with the file as it is now; null when it cannot start.
    QProcess* start();
    // The prepared player when it is for fileName; otherwise ends it.
    QProcess* takePrepared();
    // Lets a player process go: it ends when its input does, or is ended after a while.
    void release(QProcess*& process);
    void heard(QProcess* process);
    void ended(QProcess* process);
    // Closes, reports `reason` for the open file, and stays closed.
    void fail(const QString& reason);
    void setPlaying(bool playing);

    QProcess* m_process = nullptr;
    QProcess* m_prepared = nullptr;
    // The file the prepared player is for.
    QString m_preparedFile;
    QDateTime m_preparedDue;
    platform::WallClockTimer* m_prepare = nullptr;
    bool m_open = false;
    bool m_playing = false;
    bool m_ended = false;
};

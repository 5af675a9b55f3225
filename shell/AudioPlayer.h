// SPDX-License-Identifier: GPL-3.0-or-later
// The call-to-prayer player: open a file, play it, close it at its end or on the user's stop.
//
// The media backend is brought up at the first open, not at start: it costs start-up time and
// memory that a user who never hears a call to prayer should not pay. It lives in a module of its
// own (media/), loaded then or a minute ahead of the call to prayer (prepareFor), so that the
// media library and the sound libraries below it are not even loaded before. Once up, it keeps
// the last file loaded between alarms (see close()).
#pragma once

#include "MediaBackend.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>

namespace platform {
class WallClockTimer;
}

// The backend made by the media module in moduleFile (the player's is
// platform::programModuleFile("daylune_media")). Throws std::runtime_error, in the user's words
// and naming the file, when the file is missing, will not load, or is not the media module of
// this build. The module stays loaded for the program's life: the backend's code lives in it.
std::unique_ptr<MediaBackend> loadMediaBackend(const QString& moduleFile,
                                               const MediaBackend::Listener& listener);

class AudioPlayer final : public QObject {
    Q_OBJECT
public:
    explicit AudioPlayer(QObject* parent = nullptr);
    ~AudioPlayer() override;

    QString fileName;

    // Closes first when open. Throws std::runtime_error naming the file when there is none to
    // open, or when the media module cannot be loaded (see loadMediaBackend); a file that turns out
    // unplayable is reported through reportError and closed. The file of the last alarm, unchanged
    // since (same name, size and time of change), is played again from its start without being
    // loaded anew.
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
    // Loads the media module a minute ahead of a call to prayer due at `due` (UTC), so that the
    // first call to prayer starts as soon as it did when the program linked the media library:
    // loading it at open() added about a tenth to the time from open() to playing
    // (bench/first-azan.sh). Replaces the time before; an invalid one only cancels it. A module
    // that will not load is left for open() to report.
    void prepareFor(const QDateTime& due);

signals:
    // Playing reached the end of the file; the file stays open until close().
    void playedToEnd();
    // isPlaying() changed, or may have: the playing started, or ended however it ended.
    void playingChanged(bool playing);

private:
    void ensureBackend();
    // Lets the loaded file go, so that the next open() loads it anew.
    void unload();

    std::unique_ptr<MediaBackend> m_backend;
    platform::WallClockTimer* m_prepare = nullptr;
    bool m_open = false;
    // The loaded file as it was when loaded.
    qint64 m_loadedSize = -1;
    QDateTime m_loadedModified;
};

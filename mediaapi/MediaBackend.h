// SPDX-License-Identifier: GPL-3.0-or-later
// What the call-to-prayer player (AudioPlayer) asks of the media library, and no more. The
// library is not linked into the program: it and the sound libraries below it are loaded with
// the module that implements this (media/) at the first call to prayer, so that a program that
// never plays one does not carry them. The module and the program are built together from this
// header; the factory's name carries the header's version, so that a module left from another
// build is refused rather than called through a table laid out differently.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class MediaBackend {
public:
    // Called from the event loop of the thread that made the backend.
    struct Listener {
        // The playing reached the end of the file.
        std::function<void()> endOfMedia;
        // Playing started or ended, however it ended.
        std::function<void()> playingChanged;
        // The file could not be played; the text is the media library's own.
        std::function<void(const QString& text)> failed;
    };

    virtual ~MediaBackend() = default;

    // The file loaded, empty when none; an empty source lets the loaded file go.
    virtual QUrl source() const = 0;
    virtual void setSource(const QUrl& source) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
};

// The module's one export, by this name: a new backend that tells listener what befalls it,
// owned by the caller; null when none can be made.
using MediaBackendFactory = MediaBackend* (*)(const MediaBackend::Listener& listener);
inline constexpr char kMediaBackendFactory[] = "daylune_media_backend_v1";

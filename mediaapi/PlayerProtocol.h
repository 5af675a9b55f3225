// SPDX-License-Identifier: GPL-3.0-or-later
// What the tray program and its call-to-prayer player (media/, the program daylune-player) say
// to each other. The player is a process of its own, one for each call to prayer: the media
// library and the sound libraries below it never live in the tray program, so that what they
// leave behind at every call to prayer (a few hundred bytes with Qt 6.4 over GStreamer and
// PulseAudio) goes with the process, not into a program that runs for months.
//
//     daylune-player FILE
//
// The player starts, with its libraries loaded, and waits. It reads commands, a line each, on its
// standard input, and tells what befalls it, a line each, on its standard output. It ends after the
// file played to its end, after a failure, and when its input ends: that is the stop, and the end
// when the tray program is gone.
#pragma once

#include <QByteArray>
#include <QString>

namespace player {

// The one command: load FILE and play it, once.
inline constexpr char kPlay[] = "play";

// What the player tells. A failure carries the media library's text, percent-encoded so that it
// stays on its line: "failed <text>".
inline constexpr char kPlaying[] = "playing";
inline constexpr char kStopped[] = "stopped";
inline constexpr char kEnded[] = "ended";
inline constexpr char kFailed[] = "failed";

inline QByteArray failedLine(const QString& text) {
    return QByteArray(kFailed) + ' ' + text.toUtf8().toPercentEncoding() + '\n';
}

// The text of a "failed" line (without its line end); empty for any other line.
inline QString failedText(const QByteArray& line) {
    const QByteArray prefix = QByteArray(kFailed) + ' ';
    if (!line.startsWith(prefix)) return {};
    return QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(prefix.size())));
}

} // namespace player

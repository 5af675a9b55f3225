// SPDX-License-Identifier: GPL-3.0-or-later
#include "AudioPlayer.h"

#include "ErrorReport.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

#include <stdexcept>

AudioPlayer::AudioPlayer(QObject* parent) : QObject(parent) {}

AudioPlayer::~AudioPlayer() = default;

void AudioPlayer::ensureBackend() {
    if (m_player) return;
    m_player = new QMediaPlayer(this);
    // Without an audio output the player never reaches the end of the media.
    m_output = new QAudioOutput(this);
    m_player->setAudioOutput(m_output);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) {
                if (status == QMediaPlayer::EndOfMedia && m_open) emit playedToEnd();
            });
    connect(m_player, &QMediaPlayer::playbackStateChanged, this,
            [this] { emit playingChanged(isPlaying()); });
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error error, const QString& text) {
                if (error == QMediaPlayer::NoError || !m_open) return;
                const QString file = fileName;
                close();
                // Loaded again at the next alarm: the file may have been mended by then.
                unload();
                // The file's name isolated inside the Persian sentence, so it reads as written.
                reportError(
                    QStringLiteral("پخش اذان ممکن نشد: \u2068%1\u2069\n%2").arg(file, text));
            });
}

void AudioPlayer::open() {
    if (m_open) close();
    if (fileName.isEmpty())
        throw std::runtime_error("پخش اذان ممکن نشد: فایل اذان انتخاب نشده است.");
    const QFileInfo file(fileName);
    if (!file.isFile() || !file.isReadable())
        throw std::runtime_error(
            QStringLiteral("پخش اذان ممکن نشد: %1\nفایل پیدا نشد یا خواندنی نیست.")
                .arg(fileName)
                .toStdString());
    ensureBackend();
    m_open = true;
    const QUrl source = QUrl::fromLocalFile(file.absoluteFilePath());
    // The file of the last alarm: play() starts it again from its beginning.
    if (source == m_player->source() && file.size() == m_loadedSize &&
        file.lastModified() == m_loadedModified)
        return;
    // The player takes the address it has already for the file it has already: a file changed
    // under the same name is let go first.
    if (source == m_player->source()) unload();
    m_player->setSource(source);
    m_loadedSize = file.size();
    m_loadedModified = file.lastModified();
}

void AudioPlayer::unload() {
    m_player->setSource(QUrl());
    m_loadedSize = -1;
    m_loadedModified = QDateTime();
}

void AudioPlayer::play() {
    if (m_open) m_player->play();
}

void AudioPlayer::stop() {
    if (m_player) m_player->stop();
}

void AudioPlayer::close() {
    if (!m_open) return;
    m_open = false;
    m_player->stop();
}

bool AudioPlayer::isPlaying() const {
    return m_open && m_player->playbackState() == QMediaPlayer::PlayingState;
}

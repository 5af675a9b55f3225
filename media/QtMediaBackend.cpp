// SPDX-License-Identifier: GPL-3.0-or-later
// The call-to-prayer player's backend on Qt Multimedia, built as a module of its own that the
// tray program loads at the first call to prayer (see MediaBackend.h).
#include "MediaBackend.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>

#include <new>

namespace {

class QtMediaBackend final : public MediaBackend {
public:
    explicit QtMediaBackend(const Listener& listener) : m_listener(listener) {
        // Without an audio output the player never reaches the end of the media.
        m_player.setAudioOutput(&m_output);
        QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, &m_context,
                         [this](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::EndOfMedia && m_listener.endOfMedia)
                                 m_listener.endOfMedia();
                         });
        QObject::connect(&m_player, &QMediaPlayer::playbackStateChanged, &m_context, [this] {
            if (m_listener.playingChanged) m_listener.playingChanged();
        });
        QObject::connect(&m_player, &QMediaPlayer::errorOccurred, &m_context,
                         [this](QMediaPlayer::Error error, const QString& text) {
                             if (error != QMediaPlayer::NoError && m_listener.failed)
                                 m_listener.failed(text);
                         });
    }

    QUrl source() const override { return m_player.source(); }
    void setSource(const QUrl& source) override { m_player.setSource(source); }
    void play() override { m_player.play(); }
    void stop() override { m_player.stop(); }
    bool isPlaying() const override {
        return m_player.playbackState() == QMediaPlayer::PlayingState;
    }

private:
    Listener m_listener;
    QAudioOutput m_output;
    QMediaPlayer m_player;
    // The receiver of the player's signals, gone before the player: the player's last signals,
    // as it stops on its way out, reach no listener whose owner is being taken down.
    QObject m_context;
};

} // namespace

extern "C" Q_DECL_EXPORT MediaBackend*
daylune_media_backend_v1(const MediaBackend::Listener& listener) {
    return new (std::nothrow) QtMediaBackend(listener);
}

// The call-to-prayer player: open a file, play it, close it at its end or on the user's stop.
//
// The media backend is brought up at the first open, not at start: it costs start-up time and
// memory that a user who never hears a call to prayer should not pay.
#pragma once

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
    // open; a file that turns out unplayable is reported through reportError and closed.
    void open();
    void play();
    void stop();
    void close();
    bool isOpen() const { return m_open; }
    bool isPlaying() const;

signals:
    // Playing reached the end of the file; the file stays open until close().
    void playedToEnd();

private:
    void ensureBackend();

    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_output = nullptr;
    bool m_open = false;
};

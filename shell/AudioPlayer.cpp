// SPDX-License-Identifier: GPL-3.0-or-later
#include "AudioPlayer.h"

#include "ErrorReport.h"
#include "PlayerProtocol.h"
#include "ProgramPaths.h"
#include "WallClockTimer.h"

#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <stdexcept>
#include <utility>

namespace {

// A player that does not end within this long of being let go has hung, and is ended.
constexpr int kLetGoMs = 5000;

} // namespace

AudioPlayer::AudioPlayer(QObject* parent) : QObject(parent) {}

// A call to prayer still playing, or a player still ending, ends with the program.
AudioPlayer::~AudioPlayer() {
    for (QProcess* process : findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        process->disconnect(this);
        process->kill();
        process->waitForFinished(1000);
    }
}

QString AudioPlayer::programFile() const {
    return !playerProgram.isEmpty()
               ? playerProgram
               : QString::fromStdU16String(
                     platform::programHelperFile("daylune-player").u16string());
}

QProcess* AudioPlayer::start() {
    auto* process = new QProcess(this);
    // What the media library has to say goes where the program's own warnings go.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(process, &QProcess::readyReadStandardOutput, this, [this, process] { heard(process); });
    connect(process, &QProcess::finished, this, [this, process] { ended(process); });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) ended(process);
    });
    process->start(programFile(), {QFileInfo(fileName).absoluteFilePath()});
    return process;
}

QProcess* AudioPlayer::takePrepared() {
    QProcess* process = std::exchange(m_prepared, nullptr);
    if (!process) return nullptr;
    // It loads its file when told to play, as the file is then.
    if (QFileInfo(fileName).absoluteFilePath() == m_preparedFile) return process;
    // The settings name another file since.
    release(process);
    return nullptr;
}

void AudioPlayer::release(QProcess*& process) {
    QProcess* const gone = std::exchange(process, nullptr);
    if (!gone) return;
    gone->disconnect(this);
    if (gone->state() == QProcess::NotRunning) {
        gone->deleteLater();
        return;
    }
    connect(gone, &QProcess::finished, gone, &QObject::deleteLater);
    connect(gone, &QProcess::errorOccurred, gone, &QObject::deleteLater);
    // The end of its input is the player's stop.
    gone->closeWriteChannel();
    QTimer::singleShot(kLetGoMs, gone, [gone] { gone->kill(); });
}

void AudioPlayer::heard(QProcess* process) {
    while (process == m_process && process->canReadLine()) {
        const QByteArray line = process->readLine().trimmed();
        if (line == player::kPlaying) {
            setPlaying(true);
        } else if (line == player::kStopped) {
            setPlaying(false);
        } else if (line == player::kEnded) {
            m_ended = true;
            setPlaying(false);
            emit playedToEnd();
        } else if (line.startsWith(player::kFailed)) {
            fail(player::failedText(line));
        }
    }
}

void AudioPlayer::ended(QProcess* process) {
    if (process == m_prepared) {
        // Started anew at the call to prayer, where whatever stopped it is reported.
        m_prepared = nullptr;
        process->deleteLater();
        return;
    }
    if (process != m_process) return;
    // Its last words first: the end of the file, or a failure in the media library's words.
    heard(process);
    if (process != m_process) return;
    const bool startFailed = process->error() == QProcess::FailedToStart;
    const QString why = process->errorString();
    release(m_process);
    setPlaying(false);
    if (!m_open || m_ended) return;
    fail(startFailed ? QStringLiteral("بخش پخش صدای برنامه اجرا نشد: \u2068%1\u2069\n%2")
                           .arg(programFile(), why)
                     : QStringLiteral("بخش پخش صدای برنامه پیش از پایان اذان بسته شد."));
}

void AudioPlayer::fail(const QString& reason) {
    const QString file = fileName;
    close();
    // The file's name isolated inside the Persian sentence, so it reads as written.
    reportError(QStringLiteral("پخش اذان ممکن نشد: \u2068%1\u2069\n%2").arg(file, reason));
}

void AudioPlayer::setPlaying(bool playing) {
    if (m_playing == playing) return;
    m_playing = playing;
    emit playingChanged(isPlaying());
}

void AudioPlayer::prepareFor(const QDateTime& due) {
    if (due != m_preparedDue) release(m_prepared);
    m_preparedDue = due;
    if (!due.isValid()) {
        if (m_prepare) m_prepare->stop();
        return;
    }
    if (!m_prepare) {
        m_prepare = new platform::WallClockTimer(this);
        connect(m_prepare, &platform::WallClockTimer::timeout, this, [this] {
            if (m_prepared) return;
            const QFileInfo file(fileName);
            // Whatever keeps it from starting is said at the call to prayer, by open().
            if (fileName.isEmpty() || !file.isFile() || !QFileInfo(programFile()).isExecutable())
                return;
            m_prepared = start();
            m_preparedFile = file.absoluteFilePath();
        });
    }
    m_prepare->start(due.addSecs(-60));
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
    const QString program = programFile();
    if (!QFileInfo(program).isExecutable())
        // The program's name isolated inside the Persian sentence, so that the path reads as
        // written.
        throw std::runtime_error(
            QStringLiteral("پخش اذان ممکن نشد: بخش پخش صدای برنامه پیدا نشد.\n\u2068%1\u2069\n"
                           "برنامه کامل نصب نشده است.")
                .arg(program)
                .toStdString());
    m_open = true;
    m_ended = false;
    m_process = takePrepared();
    if (!m_process) m_process = start();
}

void AudioPlayer::play() {
    if (!m_open) return;
    // Played again after a stop: a player of its own.
    if (!m_process) {
        m_ended = false;
        m_process = start();
    }
    m_process->write(QByteArray(player::kPlay) + '\n');
}

void AudioPlayer::stop() {
    release(m_process);
    setPlaying(false);
}

void AudioPlayer::close() {
    if (!m_open) return;
    m_open = false;
    release(m_process);
    setPlaying(false);
    emit closed();
}

bool AudioPlayer::isPlaying() const {
    return m_open && m_playing;
}

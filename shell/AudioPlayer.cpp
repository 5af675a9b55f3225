// SPDX-License-Identifier: GPL-3.0-or-later
#include "AudioPlayer.h"

#include "ErrorReport.h"
#include "ProgramPaths.h"
#include "WallClockTimer.h"

#include <QFileInfo>
#include <QLibrary>
#include <QUrl>

#include <stdexcept>

namespace {

// The media module's factory; the module loaded, once, on first asking. Throws as
// loadMediaBackend does.
MediaBackendFactory mediaBackendFactory(const QString& moduleFile) {
    // The module's name isolated inside the Persian sentence, so that the path reads as written;
    // the reason is the system's own where it gives one.
    const auto failed = [&moduleFile](const QString& reason) {
        return std::runtime_error(
            QStringLiteral("پخش اذان ممکن نشد: بخش پخش صدای برنامه بار نشد.\n\u2068%1\u2069\n%2")
                .arg(moduleFile, reason)
                .toStdString());
    };
    if (!QFileInfo(moduleFile).isFile())
        throw failed(QStringLiteral("فایل پیدا نشد؛ برنامه کامل نصب نشده است."));
    // Never unloaded (QLibrary's destructor leaves it loaded): the backend's code lives in it.
    QLibrary module(moduleFile);
    if (!module.load()) throw failed(module.errorString());
    const auto make = reinterpret_cast<MediaBackendFactory>(module.resolve(kMediaBackendFactory));
    if (!make) throw failed(QStringLiteral("این فایل بخش پخش صدای این نسخه از برنامه نیست."));
    return make;
}

QString mediaModuleFile() {
    return QString::fromStdString(platform::programModuleFile("daylune_media").string());
}

} // namespace

std::unique_ptr<MediaBackend> loadMediaBackend(const QString& moduleFile,
                                               const MediaBackend::Listener& listener) {
    std::unique_ptr<MediaBackend> backend(mediaBackendFactory(moduleFile)(listener));
    if (!backend)
        throw std::runtime_error(
            QStringLiteral(
                "پخش اذان ممکن نشد: پخش‌کنندهٔ صدا ساخته نشد.")
                .toStdString());
    return backend;
}

AudioPlayer::AudioPlayer(QObject* parent) : QObject(parent) {}

AudioPlayer::~AudioPlayer() = default;

void AudioPlayer::ensureBackend() {
    if (m_backend) return;
    MediaBackend::Listener listener;
    listener.endOfMedia = [this] {
        if (m_open) emit playedToEnd();
    };
    listener.playingChanged = [this] { emit playingChanged(isPlaying()); };
    listener.failed = [this](const QString& text) {
        if (!m_open) return;
        const QString file = fileName;
        close();
        // Loaded again at the next alarm: the file may have been mended by then.
        unload();
        // The file's name isolated inside the Persian sentence, so it reads as written.
        reportError(QStringLiteral("پخش اذان ممکن نشد: \u2068%1\u2069\n%2").arg(file, text));
    };
    // A module that fails to load is tried again at the next alarm: it may be installed by then.
    m_backend = loadMediaBackend(mediaModuleFile(), listener);
}

void AudioPlayer::prepareFor(const QDateTime& due) {
    if (!due.isValid()) {
        if (m_prepare) m_prepare->stop();
        return;
    }
    if (!m_prepare) {
        m_prepare = new platform::WallClockTimer(this);
        connect(m_prepare, &platform::WallClockTimer::timeout, this, [] {
            try {
                mediaBackendFactory(mediaModuleFile());
            } catch (const std::runtime_error&) {
                // Said at the call to prayer, by open(), which tries again.
            }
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
    ensureBackend();
    m_open = true;
    const QUrl source = QUrl::fromLocalFile(file.absoluteFilePath());
    // The file of the last alarm: play() starts it again from its beginning.
    if (source == m_backend->source() && file.size() == m_loadedSize &&
        file.lastModified() == m_loadedModified)
        return;
    // The player takes the address it has already for the file it has already: a file changed
    // under the same name is let go first.
    if (source == m_backend->source()) unload();
    m_backend->setSource(source);
    m_loadedSize = file.size();
    m_loadedModified = file.lastModified();
}

void AudioPlayer::unload() {
    m_backend->setSource(QUrl());
    m_loadedSize = -1;
    m_loadedModified = QDateTime();
}

void AudioPlayer::play() {
    if (m_open) m_backend->play();
}

void AudioPlayer::stop() {
    if (m_backend) m_backend->stop();
}

void AudioPlayer::close() {
    if (!m_open) return;
    m_open = false;
    m_backend->stop();
}

bool AudioPlayer::isPlaying() const {
    return m_open && m_backend->isPlaying();
}

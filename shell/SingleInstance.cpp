// SPDX-License-Identifier: GPL-3.0-or-later
#include "SingleInstance.h"

#include "ProgramPaths.h"

#include <QCryptographicHash>
#include <QDir>

#include <chrono>
#include <string_view>

namespace {

constexpr std::chrono::milliseconds kConnect{500};
constexpr char kShow = 'S';

// In a folder only this user can enter: in the shared temporary folder another user could take
// the name first and keep this one from listening, or answer in its stead.
std::filesystem::path socketFile(const QString& key) {
    const std::filesystem::path dir = platform::privateRuntimeDir();
    if (dir.empty()) return {};
    return dir / ("daylune-" + key.toStdString());
}

} // namespace

QString singleInstanceKey() {
    // One tray per user and desktop: a test on its own X display must not reach the user's
    // Daylune on another.
    QByteArray who = QDir::homePath().toUtf8();
    who += '\n';
    who += qgetenv("DISPLAY");
    who += '\n';
    who += qgetenv("WAYLAND_DISPLAY");
    return QString::fromLatin1(
        QCryptographicHash::hash(who, QCryptographicHash::Sha1).toHex().left(16));
}

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent), m_path(socketFile(key)) {}

QString SingleInstance::socketPath(const QString& key) {
    return QString::fromStdU16String(socketFile(key).u16string());
}

bool SingleInstance::handOverToRunning() {
    // Without a private folder there is no safe place to meet: this start runs on its own.
    if (m_path.empty()) return false;
    if (platform::InstanceChannel::send(m_path, std::string_view(&kShow, 1), kConnect)) return true;
    // Nobody answered: a socket left behind by a Daylune that died is ours to take over.
    m_channel.listen(m_path, [this](std::string_view bytes) {
        if (bytes.find(kShow) != std::string_view::npos) emit activationRequested();
    });
    return false;
}

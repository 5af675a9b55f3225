// SPDX-License-Identifier: GPL-3.0-or-later
#include "SingleInstance.h"

#include "ProgramPaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace {

constexpr int kConnectMs = 500;
constexpr char kShow = 'S';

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
    : QObject(parent), m_name(socketPath(key)) {}

QString SingleInstance::socketPath(const QString& key) {
    // In a folder only this user can enter: in the shared temporary folder another user could
    // take the name first and keep this one from listening, or answer in its stead.
    const std::filesystem::path dir = platform::privateRuntimeDir();
    if (dir.empty()) return {};
    return QString::fromStdString((dir / ("daylune-" + key.toStdString())).string());
}

bool SingleInstance::handOverToRunning() {
    // Without a private folder there is no safe place to meet: this start runs on its own.
    if (m_name.isEmpty()) return false;
    QLocalSocket running;
    running.connectToServer(m_name);
    if (running.waitForConnected(kConnectMs)) {
        running.write(&kShow, 1);
        running.waitForBytesWritten(kConnectMs);
        running.disconnectFromServer();
        return true;
    }
    // Nobody answered: a socket left behind by a Daylune that died is ours to take over.
    QLocalServer::removeServer(m_name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->listen(m_name);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* later = m_server->nextPendingConnection()) {
            connect(later, &QLocalSocket::disconnected, later, &QObject::deleteLater);
            const auto readRequest = [this, later] {
                if (later->readAll().contains(kShow)) emit activationRequested();
            };
            connect(later, &QLocalSocket::readyRead, this, readRequest);
            if (later->bytesAvailable() > 0) readRequest();
        }
    });
    return false;
}

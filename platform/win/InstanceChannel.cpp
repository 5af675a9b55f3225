// SPDX-License-Identifier: GPL-3.0-or-later
// Named pipes through Qt Network's local sockets: Windows loads that library cheaply, and its
// pipes are hard to get right by hand.
#include "InstanceChannel.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QString>

#include <algorithm>
#include <utility>

namespace fs = std::filesystem;

namespace platform {

namespace {

// A pipe's name may hold no backslash, and pipes live in one namespace of the machine's, not in
// a folder: the path becomes a name of its own, the same for every start that is given it. The
// pipe admits only its user (UserAccessOption), and another user's path never gives this name.
QString serverName(const fs::path& path) {
    const QByteArray wide(reinterpret_cast<const char*>(path.native().data()),
                          qsizetype(path.native().size() * sizeof(wchar_t)));
    return QStringLiteral("daylune-") +
           QString::fromLatin1(QCryptographicHash::hash(wide, QCryptographicHash::Sha256).toHex());
}

} // namespace

struct InstanceChannel::Listener {
    QLocalServer server;
    Receiver receiver;
};

InstanceChannel::InstanceChannel() = default;
InstanceChannel::~InstanceChannel() = default;

bool InstanceChannel::send(const fs::path& path, std::string_view bytes,
                           std::chrono::milliseconds timeout) {
    const QDeadlineTimer deadline(timeout);
    QLocalSocket running;
    running.connectToServer(serverName(path));
    if (!running.waitForConnected(int(deadline.remainingTime()))) return false;
    running.write(bytes.data(), qint64(bytes.size()));
    const bool sent =
        running.bytesToWrite() == 0 ||
        running.waitForBytesWritten(int(std::max<qint64>(deadline.remainingTime(), 0)));
    running.disconnectFromServer();
    return sent;
}

bool InstanceChannel::listen(const fs::path& path, Receiver receiver) {
    m_listener.reset();
    const QString name = serverName(path);
    QLocalServer::removeServer(name);
    auto listener = std::make_unique<Listener>();
    listener->receiver = std::move(receiver);
    QLocalServer& server = listener->server;
    server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server.listen(name)) return false;
    Listener* const self = listener.get();
    QObject::connect(&server, &QLocalServer::newConnection, &server, [self] {
        while (QLocalSocket* later = self->server.nextPendingConnection()) {
            QObject::connect(later, &QLocalSocket::disconnected, later, &QObject::deleteLater);
            const auto read = [self, later] {
                const QByteArray bytes = later->readAll();
                if (!bytes.isEmpty())
                    self->receiver(std::string_view(bytes.constData(), std::size_t(bytes.size())));
            };
            QObject::connect(later, &QLocalSocket::readyRead, &self->server, read);
            // What arrived before the connection was taken gives no readyRead of its own.
            if (later->bytesAvailable() > 0) read();
        }
    });
    m_listener = std::move(listener);
    return true;
}

} // namespace platform

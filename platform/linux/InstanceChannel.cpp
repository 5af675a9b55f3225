// SPDX-License-Identifier: GPL-3.0-or-later
// A Unix domain stream socket watched by Qt Core's socket notifiers: a small part of what a
// local socket class of Qt Network does, without loading that library and what it pulls in.
#include "InstanceChannel.h"

#include <QObject>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace platform {

namespace {

// A descriptor, closed with its owner.
class Fd final {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Fd(Fd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Fd& operator=(Fd&&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }

private:
    int m_fd;
};

// False when the path does not fit a socket address (about 100 bytes).
bool socketAddress(const fs::path& path, sockaddr_un& address) {
    const std::string& name = path.native();
    address = {};
    address.sun_family = AF_UNIX;
    if (name.empty() || name.size() >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, name.data(), name.size());
    return true;
}

Fd newSocket() {
    return Fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
}

// Waits for the socket to take `events` until the deadline; false when the time is up.
bool waitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd watched{fd, events, 0};
        const int ready = ::poll(&watched, 1, int(left));
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
}

bool connectBy(int fd, const sockaddr_un& address, Clock::time_point deadline) {
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return true;
        if (errno == EINTR) continue;
        if (errno == EINPROGRESS) {
            int error = 0;
            socklen_t size = sizeof error;
            return waitFor(fd, POLLOUT, deadline) &&
                   ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
        }
        // A listener whose queue of connections is full: Linux refuses at once rather than
        // waiting, so the connection is tried again until the time is up. Anything else (no
        // socket, or nobody listening at it) is an answer.
        if (errno != EAGAIN) return false;
        if (Clock::now() >= deadline) return false;
        ::poll(nullptr, 0, 10);
    }
}

// One later start's connection, read as it sends.
class Connection final : public QObject {
public:
    Connection(Fd fd, const InstanceChannel::Receiver& receiver, QObject* parent)
        : QObject(parent), m_fd(std::move(fd)), m_receiver(receiver),
          m_notifier(m_fd.get(), QSocketNotifier::Read) {
        QObject::connect(&m_notifier, &QSocketNotifier::activated, this, &Connection::read);
    }

    // Everything that has arrived; at its end (or on an error) the connection goes. The bytes
    // are handed on last, so that a receiver that runs an event loop of its own finds this
    // connection in order.
    void read() {
        std::string bytes;
        char buffer[256];
        bool ended = false;
        for (;;) {
            const ssize_t n = ::read(m_fd.get(), buffer, sizeof buffer);
            if (n > 0) {
                bytes.append(buffer, std::size_t(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            ended = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
            break;
        }
        const InstanceChannel::Receiver receiver = m_receiver;
        if (ended) {
            m_notifier.setEnabled(false);
            deleteLater();
        }
        if (!bytes.empty()) receiver(bytes);
    }

private:
    // In this order: the notifier is gone before its descriptor closes.
    Fd m_fd;
    InstanceChannel::Receiver m_receiver;
    QSocketNotifier m_notifier;
};

} // namespace

struct InstanceChannel::Listener {
    Listener(Fd socket, fs::path where, const struct stat& file, Receiver then)
        : fd(std::move(socket)), path(std::move(where)), device(file.st_dev), inode(file.st_ino),
          receiver(std::move(then)), accepting(fd.get(), QSocketNotifier::Read) {
        QObject::connect(&accepting, &QSocketNotifier::activated, &connections,
                         [this] { acceptAll(); });
    }

    ~Listener() {
        accepting.setEnabled(false);
        // A later listener may have taken the path over (it found this one dead): its socket
        // stays.
        struct stat file {};
        if (::lstat(path.c_str(), &file) == 0 && file.st_dev == device && file.st_ino == inode)
            ::unlink(path.c_str());
    }

    void acceptAll() {
        for (;;) {
            Fd later(::accept4(fd.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
            if (!later.valid()) {
                if (errno == EINTR || errno == ECONNABORTED) continue;
                return;
            }
            // What the start sent before the connection was taken is read now: the notifier
            // would only tell of it at the event loop's next turn.
            (new Connection(std::move(later), receiver, &connections))->read();
        }
    }

    Fd fd;
    fs::path path;
    dev_t device;
    ino_t inode;
    Receiver receiver;
    // The connections' parent: they go with the listener.
    QObject connections;
    QSocketNotifier accepting;
};

InstanceChannel::InstanceChannel() = default;
InstanceChannel::~InstanceChannel() = default;

bool InstanceChannel::send(const fs::path& path, std::string_view bytes,
                           std::chrono::milliseconds timeout) {
    sockaddr_un address;
    if (!socketAddress(path, address)) return false;
    const Fd fd = newSocket();
    const Clock::time_point deadline = Clock::now() + timeout;
    if (!fd.valid() || !connectBy(fd.get(), address, deadline)) return false;
    while (!bytes.empty()) {
        // MSG_NOSIGNAL: a listener that went away meanwhile is an error here, not a SIGPIPE.
        const ssize_t n = ::send(fd.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n > 0) {
            bytes.remove_prefix(std::size_t(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitFor(fd.get(), POLLOUT, deadline)) return false;
        } else {
            return false;
        }
    }
    return true;
}

bool InstanceChannel::listen(const fs::path& path, Receiver receiver) {
    m_listener.reset();
    sockaddr_un address;
    if (!socketAddress(path, address)) return false;
    Fd fd = newSocket();
    if (!fd.valid()) return false;
    // Only this user may connect. The folder is the user's own already; the socket file gets
    // 0600 as it is made (on Linux it takes the socket's own mode, less the umask) and is made
    // so again after, where a system ignores the first.
    ::fchmod(fd.get(), S_IRUSR | S_IWUSR);
    ::unlink(path.c_str());
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return false;
    struct stat file {};
    if (::chmod(path.c_str(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd.get(), SOMAXCONN) != 0 ||
        ::lstat(path.c_str(), &file) != 0) {
        ::unlink(path.c_str());
        return false;
    }
    m_listener = std::make_unique<Listener>(std::move(fd), path, file, std::move(receiver));
    return true;
}

} // namespace platform

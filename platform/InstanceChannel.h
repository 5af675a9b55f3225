// SPDX-License-Identifier: GPL-3.0-or-later
// Where the starts of one program meet: the running one listens at a socket of its own, a later
// start connects, sends a few bytes and leaves.
//
//     platform::InstanceChannel channel;
//     if (platform::InstanceChannel::send(path, "S", std::chrono::milliseconds(500))) return 0;
//     channel.listen(path, [](std::string_view bytes) { if (bytes == "S") show(); });
//
// The socket is a local one (a Unix domain socket, a named pipe on Windows) that only this user
// may reach; the folder it lies in is the caller's to choose (platform::privateRuntimeDir). The
// listener needs the Qt event loop: the bytes arrive in it, and a start that connects and says
// nothing holds up neither the loop nor the next start.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace platform {

class InstanceChannel final {
public:
    using Receiver = std::function<void(std::string_view bytes)>;

    InstanceChannel();
    // Stops listening and removes the socket, unless a later listener has taken the path over.
    ~InstanceChannel();
    InstanceChannel(const InstanceChannel&) = delete;
    InstanceChannel& operator=(const InstanceChannel&) = delete;

    // Connects to the listener at `path` and sends `bytes`. False when nobody listens there (no
    // socket, or one a program that died left behind), when the listener does not take the
    // connection within `timeout`, and when the bytes could not be handed over in that time.
    static bool send(const std::filesystem::path& path, std::string_view bytes,
                     std::chrono::milliseconds timeout);

    // Listens at `path`, in place of whatever is there: a socket there answered no send(), so it
    // is one a program that died left behind. `receiver` is called in the event loop with the
    // bytes of each connection as they arrive, those sent before the event loop ran included.
    // False when the socket cannot be made (the path too long for one, a folder that refuses).
    bool listen(const std::filesystem::path& path, Receiver receiver);

private:
    struct Listener;
    std::unique_ptr<Listener> m_listener;
};

} // namespace platform

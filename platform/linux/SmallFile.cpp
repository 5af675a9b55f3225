// SPDX-License-Identifier: GPL-3.0-or-later
#include "SmallFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

[[noreturn]] void refuse(const std::filesystem::path& file, const std::string& reason) {
    throw SmallFileError("cannot read '" + file.string() + "': " + reason);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

std::optional<std::string> readSmallFile(const std::filesystem::path& file, std::size_t maxBytes) {
    // Without O_NONBLOCK the open of a FIFO waits for a writer; with it, a regular file reads
    // as ever.
    const Descriptor fd(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        refuse(file, std::strerror(errno));
    }
    struct stat st {};
    if (fstat(fd.get(), &st) != 0) refuse(file, std::strerror(errno));
    if (S_ISDIR(st.st_mode)) refuse(file, std::strerror(EISDIR));
    if (!S_ISREG(st.st_mode)) refuse(file, "not a regular file");
    if (static_cast<std::size_t>(st.st_size) > maxBytes) refuse(file, largerThan(maxBytes));
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t n = read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            refuse(file, std::strerror(errno));
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        // A file that grows while it is read is held to the same limit.
        if (bytes.size() > maxBytes) refuse(file, largerThan(maxBytes));
    }
    return bytes;
}

} // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "AtomicFile.h"
#include "AtomicFileParts.h"

#include <atomic>
#include <stdexcept>
#include <string>
#include <system_error>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

// A save killed between creating its temporary file and the rename leaves that file behind. Its
// name holds the process id: once no such process lives, the file is nobody's and goes.
void removeStaleTemporaries(const fs::path& folder, const std::string& prefix) {
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (pid <= 0 || (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH))
            unlink(it->path().c_str());
    }
}

} // namespace

bool readableByOthers(const fs::path& file) {
    struct stat st {};
    return stat(file.c_str(), &st) == 0 && (st.st_mode & (S_IRGRP | S_IROTH)) != 0;
}

void writeFileAtomically(const fs::path& file, std::string_view bytes, FileAccess access) {
    const fs::path target = atomic_save::resolvedTarget(file);
    // Appended rather than "." + name: GCC 12 warns falsely (-Wrestrict) on the latter.
    std::string hidden = ".";
    hidden += target.filename().string();
    removeStaleTemporaries(target.parent_path(), hidden + ".tmp-");
    fs::path temporary = target.parent_path() / hidden;
    temporary += atomic_save::temporarySuffix(static_cast<unsigned long>(getpid()));

    // Created with the usual mode, so the umask applies as it would to a new file; a private
    // file is private from its first byte.
    const bool ownerOnly = access == FileAccess::ownerOnly;
    const int fd =
        open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, ownerOnly ? 0600 : 0666);
    if (fd < 0) atomic_save::fail(file, std::strerror(errno));

    int error = 0;
    struct stat old {};
    if (ownerOnly) {
        // The umask could have taken the owner's own permissions.
        if (fchmod(fd, 0600) != 0) error = errno;
    } else if (stat(target.c_str(), &old) == 0 && fchmod(fd, old.st_mode & 07777) != 0) {
        error = errno;
    }
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0 && error == 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0) {
            if (errno != EINTR) error = errno;
            continue;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // Without the flush a crash after the rename could leave an empty file under the old name.
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        unlink(temporary.c_str());
        atomic_save::fail(file, std::strerror(error));
    }

    // The rename itself is durable once the folder is flushed too; a failure here loses nothing.
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}

} // namespace platform

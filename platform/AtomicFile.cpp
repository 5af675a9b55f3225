// SPDX-License-Identifier: GPL-3.0-or-later
#include "AtomicFileParts.h"

#include <atomic>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace platform::atomic_save {

void fail(const fs::path& file, const std::string& cause) {
    throw std::runtime_error("cannot write '" + file.string() + "': " + cause);
}

fs::path resolvedTarget(const fs::path& file) {
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(file, ec))) {
        const fs::path target = fs::canonical(file, ec);
        if (!ec) return target;
    }
    return file;
}

std::string temporarySuffix(unsigned long processId) {
    static std::atomic<unsigned> counter{0};
    return ".tmp-" + std::to_string(processId) + "-" + std::to_string(counter++);
}

} // namespace platform::atomic_save

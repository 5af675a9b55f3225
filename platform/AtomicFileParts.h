// SPDX-License-Identifier: GPL-3.0-or-later
// What every system's atomic save shares (AtomicFile.cpp); for platform/ only.
#pragma once

#include <filesystem>
#include <string>

namespace platform::atomic_save {

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& cause);

// The file the bytes must end up in: the target of a symbolic link rather than the link.
std::filesystem::path resolvedTarget(const std::filesystem::path& file);

// ".tmp-<pid>-<n>": unique among the threads of this process, and the process id makes it
// unique among processes.
std::string temporarySuffix(unsigned long processId);

} // namespace platform::atomic_save

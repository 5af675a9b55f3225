// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a file of the user's that the program reads whole (the settings, a table of lunar
// months), safely whatever stands at its path: only a regular file is read, up to a limit, and
// the open never waits (a FIFO there would hold it until some writer came).
//
//     const std::optional<std::string> bytes = platform::readSmallFile(file, 1024 * 1024);
//     if (!bytes) ...;  // nothing there
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform {

// Why a file was not read, naming it: "cannot read 'FILE': REASON".
class SmallFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file's bytes; nothing when no file is there (nor a folder on its way). A folder, a FIFO,
// a device, a link to any of these, a file of more than maxBytes, or one that cannot be opened
// or read throws a SmallFileError saying which.
std::optional<std::string> readSmallFile(const std::filesystem::path& file, std::size_t maxBytes);

// The reason for a file over the limit, as SmallFileError says it: "larger than 1024 KB".
std::string largerThan(std::size_t maxBytes);

} // namespace platform

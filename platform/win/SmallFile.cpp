// SPDX-License-Identifier: GPL-3.0-or-later
#include "SmallFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace platform {

namespace {

[[noreturn]] void refuse(const std::filesystem::path& file, const std::string& reason) {
    const std::u8string name = file.u8string();
    throw SmallFileError("cannot read '" + std::string(name.begin(), name.end()) + "': " + reason);
}

} // namespace

std::optional<std::string> readSmallFile(const std::filesystem::path& file, std::size_t maxBytes) {
    // Named pipes and devices have names of their own (\\.\pipe\, CON) that no user folder
    // holds; a regular file is asked for all the same, before it is opened.
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
    if (ec) refuse(file, ec.message());
    if (status.type() == std::filesystem::file_type::directory) refuse(file, std::strerror(EISDIR));
    if (status.type() != std::filesystem::file_type::regular) refuse(file, "not a regular file");
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec && size > maxBytes) refuse(file, largerThan(maxBytes));
    std::FILE* f = _wfopen(file.c_str(), L"rb");
    if (!f) {
        if (errno == ENOENT) return std::nullopt;
        refuse(file, std::strerror(errno));
    }
    std::string bytes;
    char buffer[16384];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        bytes.append(buffer, n);
        if (bytes.size() > maxBytes) {
            std::fclose(f);
            refuse(file, largerThan(maxBytes));
        }
    }
    const bool failed = std::ferror(f) != 0;
    const int error = errno;
    std::fclose(f);
    if (failed) refuse(file, std::strerror(error));
    return bytes;
}

} // namespace platform

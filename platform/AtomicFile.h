// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file's content in one step, so that a crash, a full disk or a power cut leaves
// either the old file or the new one, never a mix of the two.
#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// Who may read the file written: as the old file allowed (a new file gets the usual mode, less
// the umask), or its owner alone (0600), whatever the old file's mode and the umask. Windows
// keeps the folder's permissions either way: a user's profile is private already.
enum class FileAccess { asBefore, ownerOnly };

// Writes the bytes to a new file in the same folder, flushes it to the disk and renames it over
// `file`. A symbolic link is followed, so the file it points at is replaced. The folder must
// exist. The new file is never readable by others for a moment it should not be: it is made
// with the mode it ends up with. On failure the old file is untouched, no temporary file is
// left behind, and a std::runtime_error names `file` and the cause.
void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         FileAccess access = FileAccess::asBefore);

// Whether users other than the owner may read the file (its group or others have read
// permission). False for a file that does not exist, and always on Windows.
bool readableByOthers(const std::filesystem::path& file);

} // namespace platform

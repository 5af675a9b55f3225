// Replacing a file's content in one step, so that a crash, a full disk or a power cut leaves
// either the old file or the new one, never a mix of the two.
#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// Writes the bytes to a new file in the same folder, flushes it to the disk and renames it over
// `file`. A symbolic link is followed, so the file it points at is replaced, and the old file's
// permissions are kept. The folder must exist. On failure the old file is untouched, no
// temporary file is left behind, and a std::runtime_error names `file` and the cause.
void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

} // namespace platform

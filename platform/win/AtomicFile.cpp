// SPDX-License-Identifier: GPL-3.0-or-later
#include "AtomicFile.h"
#include "AtomicFileParts.h"

#include <atomic>
#include <stdexcept>
#include <string>
#include <system_error>

#include <windows.h>

namespace fs = std::filesystem;

namespace platform {

bool readableByOthers(const fs::path&) {
    return false;
}

void writeFileAtomically(const fs::path& file, std::string_view bytes, FileAccess) {
    const fs::path target = atomic_save::resolvedTarget(file);
    fs::path temporary = target;
    temporary += atomic_save::temporarySuffix(GetCurrentProcessId());
    const HANDLE h = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        atomic_save::fail(file, std::system_category().message(int(GetLastError())));
    DWORD error = 0;
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0 && error == 0) {
        DWORD written = 0;
        const DWORD chunk = left > 0x40000000 ? 0x40000000 : DWORD(left);
        if (!WriteFile(h, p, chunk, &written, nullptr)) error = GetLastError();
        p += written;
        left -= written;
    }
    if (error == 0 && !FlushFileBuffers(h)) error = GetLastError();
    CloseHandle(h);
    if (error == 0 && !MoveFileExW(temporary.c_str(), target.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = GetLastError();
    if (error != 0) {
        DeleteFileW(temporary.c_str());
        atomic_save::fail(file, std::system_category().message(int(error)));
    }
}

} // namespace platform

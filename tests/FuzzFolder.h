// SPDX-License-Identifier: GPL-3.0-or-later
// A fuzzer's own folder in the system's temporary folder, made at its first use and removed when
// the fuzzer exits at the end of its time or runs. A crash leaves it, beside the crash's input.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

// `prefix` names the folder at its first call ("package-fuzz" makes /tmp/package-fuzz-Ab12Cd).
inline const std::filesystem::path& fuzzFolder(const char* prefix = "fuzz") {
    // Never destroyed: the removal at exit runs after the destructors of statics made before it.
    static const std::filesystem::path* const path = [prefix] {
        std::string name =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (mkdtemp(name.data()) == nullptr) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(fuzzFolder(), ignored);
        });
        return new std::filesystem::path(name);
    }();
    return *path;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Locales compiled for the tests into a folder of their own, so that the tests do not depend on
// the locales the machine has generated. Needs localedef and the locale sources (Debian package
// "locales"). Point LOCPATH at the folder and LC_ALL at "de_DE.UTF-8" (say) to use one.
//
// glibc's newlocale() leaks its copy of LOCPATH; tests/lsan.supp keeps that out of the reports.
#pragma once

#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>

// The folder holding NAME.UTF-8 for each name ("de_DE", ...), compiled once per process.
inline const std::filesystem::path& compiledLocales(std::initializer_list<const char*> names) {
    static const TempDir dir;
    for (const char* name : names) {
        const std::filesystem::path out = dir / (std::string(name) + ".UTF-8");
        if (std::filesystem::exists(out)) continue;
        const std::string command = std::string("localedef -c -i ") + name + " -f UTF-8 '" +
                                    out.string() + "' >/dev/null 2>&1";
        [[maybe_unused]] const int rc = std::system(command.c_str());
        if (!std::filesystem::exists(out))
            throw std::runtime_error("localedef could not compile " + std::string(name));
    }
    return dir.path();
}

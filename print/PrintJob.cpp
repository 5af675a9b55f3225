// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintJob.h"

#include "ProgramPaths.h"

#include <QLibrary>
#include <QString>

#include <system_error>

namespace print {

std::filesystem::path defaultPrintModuleFile() {
    return platform::programModuleFile("daylune_print");
}

Outcome printPages(const Job& job) {
    return printPages(job, defaultPrintModuleFile());
}

Outcome printPages(const Job& job, const std::filesystem::path& moduleFile) {
    const auto failed = [](const std::string& reason) {
        return Outcome{Outcome::failed, std::string(kPrintModuleMessage) + "\n" + reason};
    };
    // Looked for first: for a file that is not there the loader tries other names and
    // folders, and its reason names the last of those.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(moduleFile, ec))
        return failed("پیدا نشد: " + platform::utf8FromPath(moduleFile));
    // Never unloaded: the application it may have made lives on in it.
    QLibrary module(QString::fromStdU16String(moduleFile.u16string()));
    const auto entry =
        reinterpret_cast<decltype(&daylune_print_pages)>(module.resolve("daylune_print_pages"));
    if (!entry) return failed(module.errorString().toStdString());
    Outcome outcome;
    if (!job.fontFolder.empty()) {
        entry(&job, &outcome);
        return outcome;
    }
    Job withFaces = job;
    withFaces.fontFolder = platform::programDataDir() / "fonts";
    entry(&withFaces, &outcome);
    return outcome;
}

} // namespace print

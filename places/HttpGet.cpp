// SPDX-License-Identifier: GPL-3.0-or-later
#include "HttpGet.h"

#include "ProgramPaths.h"

#include <QLibrary>
#include <QString>

#include <stdexcept>
#include <string>
#include <system_error>

namespace places {

std::filesystem::path defaultHttpModuleFile() {
    return platform::programModuleFile("daylune_http");
}

std::unique_ptr<HttpGet> loadHttpGet(const std::filesystem::path& moduleFile) {
    const auto failed = [](const std::string& reason) {
        return std::runtime_error(std::string(kHttpModuleMessage) + "\n" + reason);
    };
    // Looked for first: for a file that is not there the loader tries other names and
    // folders, and its reason names the last of those.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(moduleFile, ec))
        throw failed("پیدا نشد: " + platform::utf8FromPath(moduleFile));
    // Never unloaded: the transfers it makes run its code to their end.
    QLibrary module(QString::fromStdU16String(moduleFile.u16string()));
    const auto make =
        reinterpret_cast<decltype(&daylune_new_http_get)>(module.resolve("daylune_new_http_get"));
    if (!make) throw failed(module.errorString().toStdString());
    return std::unique_ptr<HttpGet>(make());
}

} // namespace places

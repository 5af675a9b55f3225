// SPDX-License-Identifier: GPL-3.0-or-later
// locate: the location search of the options dialog from daylune-cli.

#include "CliSupport.h"
#include "Commands.h"
#include "LocationSearch.h"
#include "Settings.h"

#include <QCoreApplication>

#include <clocale>
#include <iostream>
#include <memory>
#include <stdexcept>

namespace cli {

int cmdLocate(const Args& args) {
    // The words of a name need no quotes: "locate Bandar Abbas" searches "Bandar Abbas".
    std::string name;
    for (const std::string& word : args.positional) name += (name.empty() ? "" : " ") + word;

    std::filesystem::path settingsFile = settingsFilePath();
    if (const std::optional<std::string> file = args.value("--settings")) {
        std::error_code ec;
        if (!std::filesystem::exists(*file, ec))
            throw UsageError("--settings: no settings file '" + *file + "'");
        settingsFile = *file;
    }
    if (name.empty()) throw UsageError(std::string(places::kEmptyTextMessage));
    const places::GeocoderSettings service = places::readGeocoderSettings(settingsFile);

    // The service is reached through Qt's event loop, which needs an application object.
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char program[] = "daylune-cli";
        static char* programArgv[] = {program, nullptr};
        app = std::make_unique<QCoreApplication>(argc, programArgv);
        // Qt adopts the user's locale for everything; numbers stay in the C locale's form.
        std::setlocale(LC_NUMERIC, "C");
    }
    places::LocationSearch search;
    const places::SearchResult result = search.run(name, service);
    // Printed with the command's name, as every error is, and exits with status 1.
    if (const auto message = places::statusMessage(result.status))
        throw std::runtime_error(std::string(*message));

    const std::vector<places::PlaceRow>& rows = result.answer.rows;
    if (args.has("--json")) {
        std::cout << '[';
        for (std::size_t i = 0; i < rows.size(); ++i)
            std::cout << (i ? "," : "") << "{\"address\":" << jsonString(rows[i].address)
                      << ",\"longitude\":" << jsonString(rows[i].longitude)
                      << ",\"latitude\":" << jsonString(rows[i].latitude) << '}';
        std::cout << "]\n";
    } else {
        for (const places::PlaceRow& row : rows)
            std::cout << row.address << '\t' << row.longitude << '\t' << row.latitude << '\n';
    }
    return 0;
}

} // namespace cli

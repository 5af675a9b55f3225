// SPDX-License-Identifier: GPL-3.0-or-later
// The location search that the options dialog's search window and `daylune-cli locate` run:
// through the geocoding service when the settings name one ([GEOCODER] "host"), else in the
// place list that ships with Daylune.
//
//     places::LocationSearch search;
//     const places::SearchResult r = search.run("Tehran", places::readGeocoderSettings(ini));
//     if (r.status == places::SearchStatus::Found) show(r.answer.name, r.answer.rows);
//     else if (auto message = places::statusMessage(r.status)) tell(*message);
//
// A service address that may not be used, a text the service cannot receive, an answer that is
// not XML, a place list that cannot be read and an HTTP part that does not load throw a
// std::runtime_error with a message for the user; the service's key is in none of them.
#pragma once

#include "Geocoder.h"
#include "HttpGet.h"
#include "PlaceList.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace places {

inline constexpr std::string_view kEmptyTextMessage = "نام مکانی برای جستجو وارد نشده است.";
inline constexpr std::string_view kConnectionMessage =
    "در ارتباط با اینترنت مشکلی پیش آمد؛ لطفاً اتصال به اینترنت را بررسی و دوباره تلاش کنید.";

enum class SearchStatus {
    Found,            // the answer, possibly without rows
    EmptyText,        // nothing to search for; nothing was sent
    ConnectionFailed, // no answer, an error status, past the time or size limit
    Aborted,          // abort() while waiting
};

// The message the user sees for a status; nothing for Found and Aborted.
std::optional<std::string_view> statusMessage(SearchStatus status);

struct SearchResult {
    SearchStatus status = SearchStatus::Found;
    GeocoderAnswer answer;
};

class LocationSearch {
public:
    // A text made only of spaces is not empty: it is searched like any other.
    SearchResult run(std::string_view text, const GeocoderSettings& service);

    // Ends a service request that is waiting (run() then gives Aborted).
    void abort() {
        if (m_http) m_http->abort();
    }
    bool busy() const { return m_http && m_http->busy(); }

    HttpLimits limits;
    std::filesystem::path placeListFile = defaultPlaceListFile();
    std::filesystem::path httpModuleFile = defaultHttpModuleFile();

private:
    std::unique_ptr<HttpGet> m_http;      // loaded at the first search of a service
    std::optional<PlaceList> m_placeList; // read at the first search without a service
};

} // namespace places

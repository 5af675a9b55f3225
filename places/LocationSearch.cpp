// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocationSearch.h"

namespace places {

// Answers a search from the local place list when no service host is set, otherwise through one
// HTTP request, and reduces the outcome to a status that may carry a user message.
std::optional<std::string_view> statusMessage(SearchStatus status) {
    switch (status) {
    case SearchStatus::EmptyText:
        return kEmptyTextMessage;
    case SearchStatus::ConnectionFailed:
        return kConnectionMessage;
    case SearchStatus::Found:
    case SearchStatus::Aborted:
        break;
    }
    return std::nullopt;
}

SearchResult LocationSearch::run(std::string_view text, const GeocoderSettings& service) {
    if (text.empty()) return {SearchStatus::EmptyText, {}};

    if (service.host.empty()) {
        // Kept once loaded, so changing placeListFile later has no effect; a load that throws is
        // tried again next time.
        if (!m_placeList) m_placeList = PlaceList::load(placeListFile);
        return {SearchStatus::Found, {std::string(text), m_placeList->search(text)}};
    }

    // Throws before anything is sent, so a key never leaves over plain http except to loopback.
    checkServiceAddress(service);
    const std::string url = geocoderRequestUrl(service, text);
    if (!m_http) m_http = loadHttpGet(httpModuleFile);
    const HttpResult http = m_http->get(url, limits);
    switch (http.status) {
    case HttpStatus::Ok:
        return {SearchStatus::Found, parseGeocoderAnswer(http.body)};
    case HttpStatus::Aborted:
        return {SearchStatus::Aborted, {}};
    case HttpStatus::Failed:
    case HttpStatus::TimedOut:
    case HttpStatus::TooLarge:
        break;
    }
    // A timeout, an oversized body and a failed transfer look alike to the caller.
    return {SearchStatus::ConnectionFailed, {}};
}

} // namespace places

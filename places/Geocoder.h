// SPDX-License-Identifier: GPL-3.0-or-later
// The geocoding service's request and answer: a place name goes out as one HTTP GET, and an XML
// answer lists the places that match it.
//
//     GET <host>/maps/geo?q=%CA%E5%D1%C7%E4&output=xml&key=<key>
//
//     <kml><Response>
//       <name>تهران</name>
//       <Placemark><address>Tehran, Iran</address>
//         <Point><coordinates>51.4,35.7,0</coordinates></Point></Placemark>
//     </Response></kml>
//
// The search text travels as its code page 1256 bytes, percent-encoded: the service was built
// for the Persian and Arabic texts of that code page. Everything here is plain text work; the
// transfer itself is HttpGet's.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace places {

// Where the service is: [GEOCODER] "host" and "key" of the settings file. The host is the
// scheme and host of the service's address ("https://geo.example.org", "http://127.0.0.1:8080");
// empty when no service is configured. The key is a secret: nothing prints or logs it.
struct GeocoderSettings {
    std::string host;
    std::string key;
};

// The [GEOCODER] section of the settings file; a missing file or section gives empty texts.
// A file that exists but cannot be read throws a std::runtime_error naming it.
GeocoderSettings readGeocoderSettings(const std::filesystem::path& settingsFile);

// A search text holding a character that code page 1256 has no letter for, not even a near one.
struct UnsendableText : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The UTF-8 text in code page 1256. A character the code page lacks goes as its nearest
// letter: the Persian yeh U+06CC (what a Persian keyboard types) as the Arabic yeh U+064A, the
// Persian and Arabic-Indic digits as ASCII digits, a Latin letter with a mark the code page
// lacks as the bare letter. A character with no such letter throws an UnsendableText naming it,
// so that nothing is sent as a question mark.
std::string toCp1256Nearest(std::string_view utf8);

// Every byte but the unreserved URI characters (A-Z a-z 0-9 - . _ ~) as "%XX", capital hex.
std::string percentEncode(std::string_view bytes);

// host + "/maps/geo?q=" + the search text (code page 1256, percent-encoded) + "&output=xml&key="
// + the key (percent-encoded, so that no text of the settings file can add a parameter).
std::string geocoderRequestUrl(const GeocoderSettings& service, std::string_view searchText);

// Sending the key over plain HTTP would show it to everyone on the way: a service with a key is
// reached by https, or by http only on this machine (loopback). Throws a std::runtime_error
// (in Persian, without the key) otherwise, and for a host that is not an http or https address.
void checkServiceAddress(const GeocoderSettings& service);

// One row of the results: texts exactly as the answer gives them.
struct PlaceRow {
    std::string address;
    std::string longitude;
    std::string latitude;
    friend bool operator==(const PlaceRow&, const PlaceRow&) = default;
};

struct GeocoderAnswer {
    std::string name; // the search text as the service echoes it
    std::vector<PlaceRow> rows;
};

// An answer that is not well-formed XML.
struct BadAnswer : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the answer: Response's "name", and one row per "Placemark" child of Response, whatever
// stands between them. A missing element reads as empty text. Nothing declared in a DOCTYPE is
// expanded and nothing outside the answer is fetched. Throws BadAnswer for text that does not
// parse.
GeocoderAnswer parseGeocoderAnswer(std::string_view xml);

// Longitude is the text before the first comma, latitude the text between the first and the
// second; both empty without a comma. Nothing is trimmed.
std::pair<std::string, std::string> splitCoordinates(std::string_view coordinates);

} // namespace places

// The place list that ships with Daylune, for finding a place's coordinates without any
// service: the world's cities of more than 15,000 people (and every capital) from GeoNames
// (https://www.geonames.org, CC BY 4.0), with Persian names for Iran's provincial capitals and
// larger cities. The build writes it as DB/places.tsv beside the programs.
//
//     const places::PlaceList list = places::PlaceList::load(places::defaultPlaceListFile());
//     list.search("تهران");          // {"تهران - Tehran, Tehran Province, Iran", "51.42151", ...}
//     list.search("paris, france");  // the name, then the province, country or its code
//
// The file: UTF-8 text, one place a line, fields separated by tabs; lines beginning with '#' are
// comments:
//     id  name  province  country  country code  latitude  longitude  population  Persian name
// Coordinates are decimal degrees written with a point, as a geocoding service writes them.
#pragma once

#include "Geocoder.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace places {

// DB/places.tsv in the program's data folder.
std::filesystem::path defaultPlaceListFile();

// The form in which names are compared: Latin letters without their marks and in small
// letters, Arabic letters in their Persian form (ي ى -> ی, ك -> ک, ة -> ه) without vowel marks,
// Persian and Arabic-Indic digits as ASCII digits, apostrophes and the zero-width non-joiner
// dropped, anything else that is not a letter or digit as one space between words.
std::string searchKey(std::string_view text);

class PlaceList {
public:
    // Throws a std::runtime_error naming the file (and the line) when it cannot be read or a
    // line is not a place.
    static PlaceList load(const std::filesystem::path& file);
    static PlaceList parse(std::string_view text, std::string_view origin);

    // The places whose name (English or Persian) matches the query's first part, best first:
    // the whole name, then names that begin with the query, then names with a word that does;
    // then by population. Spaces and the zero-width non-joiner do not count ("بندرعباس" finds
    // "بندر عباس"). Every further comma-separated part must match the province, the country or
    // the country code. At most `limit` rows.
    std::vector<PlaceRow> search(std::string_view query, std::size_t limit = 50) const;

    std::size_t size() const { return m_places.size(); }

private:
    struct Place {
        PlaceRow row;
        std::string nameKey;
        std::string persianKey;
        std::vector<std::string> qualifierKeys; // province, country, country code
        std::uint32_t population = 0;
    };
    std::vector<Place> m_places;
};

} // namespace places

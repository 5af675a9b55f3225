// SPDX-License-Identifier: GPL-3.0-or-later
// The place list that ships with Daylune, for finding a place's coordinates without any
// service: the world's cities of more than 15,000 people (and every capital) from GeoNames
// (https://www.geonames.org, CC BY 4.0) with their Persian names where GeoNames' catalogue or
// our own table has one, their countries' Persian names (iso-codes), and the usual Latin
// spellings of Iran's larger cities. The build writes it as DB/places.tsv beside the programs.
//
//     const places::PlaceList list = places::PlaceList::load(places::defaultPlaceListFile());
//     list.search("تهران");          // {"تهران - Tehran, Tehran Province, Iran", "51.42151", ...}
//     list.search("برلین");          // {"برلین - آلمان", "13.41053", "52.52437"}, ...
//     list.search("paris, france");  // the name, then the province, country or its code
//
// The file: UTF-8 text, one place a line, fields separated by tabs; lines beginning with '#' are
// comments:
//     id  name  province  country  country code  latitude  longitude  population
//     Persian name  Persian country  other names
// Coordinates are decimal degrees written with a point, as a geocoding service writes them.
// The Persian country is given where the address shows it after the Persian name ("برلین -
// آلمان"); without it the address is the Persian name and the Latin one with province and
// country ("تهران - Tehran, Tehran Province, Iran"). Other names are further Latin spellings,
// separated by commas, searched as the name is.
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
// letters (and as typed without them: ø o, ł l, æ ae, ß ss, ...), Arabic letters in their Persian
// form (ي ى -> ی, ك -> ک, ة -> ه) without vowel marks, Persian and Arabic-Indic digits as ASCII
// digits, apostrophes and the zero-width non-joiner dropped, anything else that is not a letter or
// digit as one space between words.
std::string searchKey(std::string_view text);

// The place's name as a heading shows it, from an address of the list or the service: the
// Persian name with its Persian country ("برلین، آلمان"), the Persian name alone before a Latin
// address ("تهران" of "تهران - Tehran, Tehran Province, Iran"), else the address as it is.
std::string placeNameOf(std::string_view address);

class PlaceList {
public:
    // Throws a std::runtime_error naming the file (and the line) when it cannot be read or a
    // line is not a place.
    static PlaceList load(const std::filesystem::path& file);
    static PlaceList parse(std::string_view text, std::string_view origin);

    // The places whose name (English, Persian or another spelling) matches the query's first
    // part, best first: the whole name, then names that begin with the query, then names with a
    // word that does; then by population. Spaces and the zero-width non-joiner do not count
    // ("بندرعباس" finds "بندر عباس"). Every further comma-separated part must match the
    // province, the country (in English or Persian) or the country code. At most `limit` rows.
    std::vector<PlaceRow> search(std::string_view query, std::size_t limit = 50) const;

    std::size_t size() const { return m_places.size(); }

private:
    // A search key without its spaces, and where its later words begin in it: the form that
    // a search compares, made once when the list is read.
    struct Key {
        std::string text;
        std::vector<std::uint16_t> wordStarts;
    };
    static Key keyOf(std::string_view text);
    static int matchRank(const Key& key, std::string_view query);

    static constexpr std::uint32_t kNoQualifier = UINT32_MAX;
    struct Place {
        PlaceRow row;
        std::vector<Key> names;
        // Province, country, country code, Persian country: indexes into m_qualifiers, which
        // holds each once.
        std::uint32_t qualifiers[4] = {kNoQualifier, kNoQualifier, kNoQualifier, kNoQualifier};
        std::uint32_t population = 0;
    };
    std::vector<Place> m_places;
    std::vector<Key> m_qualifiers;
};

} // namespace places

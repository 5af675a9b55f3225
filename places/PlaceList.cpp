// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlaceList.h"

#include "ProgramPaths.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <unordered_map>

namespace places {

namespace {

bool isDropped(char32_t c) {
    switch (c) {
    case U'\u200C': // zero-width non-joiner: "خرم‌آباد" and "خرم آباد" and
                    // "خرمآباد" alike
    case U'\u200D':
    case U'\u0640': // tatweel
    case U'\'':
    case U'`':
    case U'\u00B4':
    case U'\u2018':
    case U'\u2019':
    case U'\u02BB':
    case U'\u02BC':
    case U'\u02BE':
    case U'\u02BF':
        return true;
    default:
        return false;
    }
}

char32_t persianForm(char32_t c) {
    switch (c) {
    case U'\u064A': // Arabic yeh
    case U'\u0649': // alef maksura
        return U'\u06CC';
    case U'\u0643': // Arabic kaf
        return U'\u06A9';
    case U'\u0629': // teh marbuta
    case U'\u06D5': // ae (what heh with yeh above leaves without its mark)
        return U'\u0647';
    default:
        break;
    }
    if (c >= U'\u06F0' && c <= U'\u06F9') return U'0' + (c - U'\u06F0');
    if (c >= U'\u0660' && c <= U'\u0669') return U'0' + (c - U'\u0660');
    return c;
}

// Latin letters that Unicode does not take apart into a letter and a mark, as people without
// them on their keyboard type them: "Tromso" for Tromsø, "Lodz" for Łódź. After case folding.
std::u32string_view plainLatin(char32_t c) {
    switch (c) {
    case U'ø':
        return U"o";
    case U'ł':
        return U"l";
    case U'đ':
    case U'ð':
        return U"d";
    case U'ħ':
        return U"h";
    case U'ı':
        return U"i";
    case U'ŧ':
        return U"t";
    case U'æ':
        return U"ae";
    case U'œ':
        return U"oe";
    case U'ß':
        return U"ss";
    case U'þ':
        return U"th";
    default:
        return {};
    }
}

std::string compact(std::string_view key) {
    std::string out;
    for (const char c : key)
        if (c != ' ') out += c;
    return out;
}

std::vector<std::string_view> splitOn(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// The query's parts: at commas, the Arabic comma included.
std::vector<std::string> queryParts(std::string_view query) {
    std::string text(query);
    const std::string arabicComma = "\u060C";
    for (std::size_t at = text.find(arabicComma); at != std::string::npos;
         at = text.find(arabicComma, at))
        text.replace(at, arabicComma.size(), ",");
    std::vector<std::string> parts;
    for (const std::string_view part : splitOn(text, ',')) parts.push_back(searchKey(part));
    return parts;
}

// The same key for a text of ASCII alone, without Qt's Unicode tables: most of the list.
std::optional<std::string> asciiKey(std::string_view text) {
    std::string key;
    bool space = false;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
        if (c == '\'' || c == '`') continue;
        const bool alnum =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alnum) {
            space = !key.empty();
            continue;
        }
        if (space) key += ' ';
        space = false;
        key += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }
    return key;
}

} // namespace

std::filesystem::path defaultPlaceListFile() {
    return platform::programDataDir() / "DB" / "places.tsv";
}

std::string placeNameOf(std::string_view address) {
    constexpr std::string_view kDash = " - ";
    const std::size_t dash = address.find(kDash);
    if (dash == std::string_view::npos) return std::string(address);
    const std::string_view name = address.substr(0, dash);
    const std::string_view rest = address.substr(dash + kDash.size());
    if (rest.find(',') != std::string_view::npos) return std::string(name);
    return std::string(name) + "، " + std::string(rest);
}

std::string searchKey(std::string_view text) {
    if (std::optional<std::string> key = asciiKey(text)) return *key;
    const QString decomposed = QString::fromUtf8(text.data(), qsizetype(text.size()))
                                   .normalized(QString::NormalizationForm_KD);
    QString key;
    bool space = false;
    for (const char32_t original : decomposed.toUcs4()) {
        const int category = QChar::category(original);
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing || isDropped(original))
            continue;
        const char32_t c = persianForm(original);
        if (!QChar::isLetterOrNumber(c)) {
            space = !key.isEmpty();
            continue;
        }
        if (space) key += ' ';
        space = false;
        const char32_t folded = QChar::toCaseFolded(c);
        const std::u32string_view plain = plainLatin(folded);
        if (!plain.empty())
            key += QString::fromUcs4(plain.data(), qsizetype(plain.size()));
        else
            key += QString::fromUcs4(&folded, 1);
    }
    return key.toStdString();
}

PlaceList PlaceList::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string name = platform::utf8FromPath(file);
    if (!in) throw std::runtime_error("cannot read the place list '" + name + "'");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw std::runtime_error("cannot read the place list '" + name + "'");
    return parse(text, name);
}

PlaceList::Key PlaceList::keyOf(std::string_view text) {
    Key key;
    for (const char c : searchKey(text)) {
        if (c == ' ')
            key.wordStarts.push_back(std::uint16_t(key.text.size()));
        else
            key.text += c;
    }
    return key;
}

// How well a name matches: 0 the whole name, 1 its beginning, 2 the beginning of a later word;
// -1 not at all. The query is a search key without its spaces.
int PlaceList::matchRank(const Key& key, std::string_view query) {
    if (query.empty() || key.text.empty()) return -1;
    const std::string_view text = key.text;
    if (text == query) return 0;
    if (text.starts_with(query)) return 1;
    for (const std::uint16_t start : key.wordStarts)
        if (text.substr(start).starts_with(query)) return 2;
    return -1;
}

PlaceList PlaceList::parse(std::string_view text, std::string_view origin) {
    PlaceList list;
    // Provinces and countries repeat from line to line: each is folded and kept once.
    std::unordered_map<std::string_view, std::uint32_t> qualifierIndex;
    const auto qualifierOf = [&](std::string_view field) {
        if (field.empty()) return kNoQualifier;
        auto [it, added] =
            qualifierIndex.try_emplace(field, std::uint32_t(list.m_qualifiers.size()));
        if (added) list.m_qualifiers.push_back(keyOf(field));
        return it->second;
    };
    std::size_t lineNumber = 0;
    for (std::string_view line : splitOn(text, '\n')) {
        ++lineNumber;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string_view> f = splitOn(line, '\t');
        std::uint32_t population = 0;
        const bool counted =
            f.size() == 11 &&
            std::from_chars(f[7].data(), f[7].data() + f[7].size(), population).ec == std::errc();
        if (!counted || f[1].empty() || f[5].empty() || f[6].empty())
            throw std::runtime_error("the place list '" + std::string(origin) + "', line " +
                                     std::to_string(lineNumber) + ": not a place");

        const std::string_view name = f[1], province = f[2], country = f[3], persian = f[8],
                               persianCountry = f[9], otherNames = f[10];
        std::string address(name);
        if (!province.empty() && province != name) address += ", " + std::string(province);
        if (!country.empty()) address += ", " + std::string(country);
        if (!persian.empty())
            address = std::string(persian) + " - " +
                      (persianCountry.empty() ? address : std::string(persianCountry));

        Place place;
        place.row = {address, std::string(f[6]), std::string(f[5])};
        place.names.push_back(keyOf(name));
        if (!persian.empty()) place.names.push_back(keyOf(persian));
        if (!otherNames.empty())
            for (const std::string_view other : splitOn(otherNames, ','))
                place.names.push_back(keyOf(other));
        place.qualifiers[0] = qualifierOf(province);
        place.qualifiers[1] = qualifierOf(country);
        place.qualifiers[2] = qualifierOf(f[4]);
        place.qualifiers[3] = qualifierOf(persianCountry);
        place.population = population;
        list.m_places.push_back(std::move(place));
    }
    return list;
}

std::vector<PlaceRow> PlaceList::search(std::string_view query, std::size_t limit) const {
    const std::vector<std::string> parts = queryParts(query);
    const std::string name = compact(parts.front());
    if (name.empty()) return {};
    // Each further part against each province and country once, not once a place.
    std::vector<std::vector<bool>> qualifierMatches;
    for (auto part = parts.begin() + 1; part != parts.end(); ++part) {
        const std::string wanted = compact(*part);
        if (wanted.empty()) continue;
        std::vector<bool> matches(m_qualifiers.size());
        for (std::size_t i = 0; i < m_qualifiers.size(); ++i)
            matches[i] = matchRank(m_qualifiers[i], wanted) >= 0;
        qualifierMatches.push_back(std::move(matches));
    }

    struct Found {
        int rank;
        const Place* place;
    };
    std::vector<Found> found;
    for (const Place& place : m_places) {
        int rank = -1;
        for (const Key& key : place.names) {
            const int r = matchRank(key, name);
            if (r >= 0 && (rank < 0 || r < rank)) rank = r;
        }
        if (rank < 0) continue;
        const bool qualified =
            std::all_of(qualifierMatches.begin(), qualifierMatches.end(), [&](const auto& matches) {
                return std::any_of(
                    std::begin(place.qualifiers), std::end(place.qualifiers),
                    [&](std::uint32_t q) { return q != kNoQualifier && matches[q]; });
            });
        if (qualified) found.push_back({rank, &place});
    }
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        return a.place->population > b.place->population;
    });
    std::vector<PlaceRow> rows;
    for (std::size_t i = 0; i < found.size() && i < limit; ++i) rows.push_back(found[i].place->row);
    return rows;
}

} // namespace places

// SPDX-License-Identifier: GPL-3.0-or-later
// Writes Daylune's place list (DB/places.tsv, see PlaceList.h) at build time from Debian's
// packages and three small tables of our own:
// - the GeoNames cities that the geonames library carries (cities of more than 15,000 people and
//   capitals; GeoNames data, CC BY 4.0), read through its interface;
// - the Persian names of those cities in its translation catalogue (fa/LC_MESSAGES/geonames.mo,
//   GeoNames' alternate names keyed by GeoNames id), for the places outside Iran;
// - the Persian country names of iso-codes: its table of countries (iso_3166-1.json) gives each
//   code's English names, its catalogue (fa/LC_MESSAGES/iso_3166-1.mo) translates them;
// - persian-names.tsv: hand-checked Persian names, "GeoNames id<TAB>its name in GeoNames<TAB>
//   Persian name"; they win over the catalogue's;
// - latin-variants.tsv: the usual Latin spellings of Iran's cities, "GeoNames id<TAB>its name in
//   GeoNames<TAB>spellings separated by commas";
// - persian-countries.tsv: Persian country names where iso-codes has none or an awkward one,
//   "code<TAB>its English name in iso-codes<TAB>Persian name".
//
//     daylune_make_places --geonames-catalogue geonames.mo --iso-countries iso_3166-1.json
//         --iso-catalogue iso_3166-1.mo persian-names.tsv latin-variants.tsv
//         persian-countries.tsv places.tsv
//
// The tables: one row a line, '#' comments. A row whose id is missing from the data, or names
// another place, stops the build: a name must never land on the wrong city.
#include <geonames.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

struct TableRow {
    std::string sourceName; // the place's name in GeoNames, or the country's in iso-codes
    std::string value;
    bool used = false;
};
using Table = std::map<std::string, TableRow>;

struct City {
    std::string id, name, province, country, countryCode, latitude, longitude;
    unsigned population = 0;
};

std::runtime_error lineError(const std::string& file, int number, const std::string& what) {
    return std::runtime_error(file + ":" + std::to_string(number) + ": " + what);
}

// A table of three tab-separated columns: a key, the name it is checked against, a value.
Table readTable(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file);
    Table rows;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line.front() == '#') continue;
        std::istringstream fields(line);
        std::string key, source, value;
        if (!std::getline(fields, key, '\t') || !std::getline(fields, source, '\t') ||
            !std::getline(fields, value) || key.empty() || value.empty())
            throw lineError(file, number, "expected three columns");
        if (!rows.emplace(key, TableRow{source, value}).second)
            throw lineError(file, number, key + " twice");
    }
    return rows;
}

std::string readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw std::runtime_error("cannot read " + file);
    return bytes;
}

// A GNU gettext catalogue (.mo): a header of 32-bit words (magic number, revision, count, the
// offsets of the tables of originals and of translations), each table `count` pairs of length
// and offset. The magic number tells the byte order. Plural forms keep their first.
std::unordered_map<std::string, std::string> readCatalogue(const std::string& file) {
    const std::string bytes = readFile(file);
    const auto word = [&](std::uint64_t at, bool swapped) {
        if (at + 4 > bytes.size()) throw std::runtime_error(file + ": not a gettext catalogue");
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint32_t byte = static_cast<unsigned char>(bytes[at + std::uint64_t(i)]);
            value |= byte << (8 * (swapped ? 3 - i : i));
        }
        return value;
    };
    const std::uint32_t magic = word(0, false);
    const bool swapped = magic == 0xde120495u;
    if (magic != 0x950412deu && !swapped)
        throw std::runtime_error(file + ": not a gettext catalogue");
    if ((word(4, swapped) >> 16) > 1)
        throw std::runtime_error(file + ": a gettext catalogue of an unknown revision");
    const std::uint32_t count = word(8, swapped);
    const std::uint32_t originals = word(12, swapped), translations = word(16, swapped);
    const auto text = [&](std::uint32_t table, std::uint32_t index) {
        const std::uint64_t entry = table + 8ull * index;
        const std::uint64_t length = word(entry, swapped), offset = word(entry + 4, swapped);
        if (offset + length > bytes.size())
            throw std::runtime_error(file + ": a string past the end of the file");
        const std::string_view whole(bytes.data() + offset, length);
        return std::string(whole.substr(0, whole.find('\0')));
    };
    std::unordered_map<std::string, std::string> catalogue;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string original = text(originals, i);
        if (!original.empty()) catalogue.emplace(std::move(original), text(translations, i));
    }
    return catalogue;
}

bool isArabicScript(char32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
           (c >= 0x08A0 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF);
}

// A translated name as the list shows it, or nothing when it is not in Persian script (the
// catalogue holds a few transliterations, such as "Eşfehān"). Vowel marks and direction marks
// go, Arabic yeh and kaf become Persian ones. A comma ends the name: the places' catalogue
// writes some with their province or country ("فینیکس، آریزونا").
std::string persianScript(const std::string& text) {
    QString out;
    bool letter = false;
    for (char32_t c : QString::fromStdString(text).toUcs4()) {
        if (c == U'\u060C' || c == U',') break;
        if ((c >= 0x064B && c <= 0x0652) || c == 0x0670 || c == 0x200E || c == 0x200F) continue;
        if (c == U'\u064A' || c == U'\u0649') c = U'\u06CC';
        if (c == U'\u0643') c = U'\u06A9';
        if (isArabicScript(c)) {
            letter = letter || QChar::isLetter(c);
        } else if (c != U'\u200C' && c != U'\u200D' && c != U' ' && c != U'-' && c != U'/' &&
                   c != U'(' && c != U')' && c != U'.') {
            return {};
        }
        out += QString::fromUcs4(&c, 1);
    }
    out = out.simplified();
    return letter ? out.toStdString() : std::string();
}

// The country codes' Persian names: our table's, else the iso-codes catalogue's translation of
// the country's common name or, when that has none, of its name. A translation with a comma is
// of the inverted formal kind ("کره، جمهوری دموکراتیک خلق"), which reads badly after a city.
std::map<std::string, std::string> persianCountries(const std::string& isoCountries,
                                                    const std::string& isoCatalogue, Table& ours) {
    const std::string json = readFile(isoCountries);
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json));
    const QJsonArray countries = document.object().value("3166-1").toArray();
    if (countries.size() < 200) throw std::runtime_error(isoCountries + ": too few countries");
    const std::unordered_map<std::string, std::string> translations = readCatalogue(isoCatalogue);
    const auto translated = [&](const std::string& english) {
        const auto it = translations.find(english);
        if (it == translations.end() || it->second.find(',') != std::string::npos ||
            it->second.find("\u060C") != std::string::npos)
            return std::string();
        return persianScript(it->second);
    };

    std::map<std::string, std::string> names;
    for (const QJsonValue& value : countries) {
        const QJsonObject country = value.toObject();
        const std::string code = country.value("alpha_2").toString().toStdString();
        const std::string name = country.value("name").toString().toStdString();
        const std::string common = country.value("common_name").toString().toStdString();
        std::string persian;
        if (auto it = ours.find(code); it != ours.end()) {
            if (it->second.sourceName != name && it->second.sourceName != common)
                throw std::runtime_error("country " + code + " is " + name + ", not " +
                                         it->second.sourceName);
            persian = it->second.value;
            it->second.used = true;
        } else {
            persian = translated(common);
            if (persian.empty()) persian = translated(name);
        }
        if (!persian.empty()) names[code] = persian;
    }
    for (const auto& [code, row] : ours)
        if (!row.used)
            throw std::runtime_error("country " + code + " (" + row.sourceName +
                                     ") is not in iso-codes");
    return names;
}

// A field never holds a tab or a line break.
std::string field(const char* text) {
    std::string out = text ? text : "";
    std::replace_if(
        out.begin(), out.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return out;
}

// Five decimals, as GeoNames gives them, without trailing zeros: "35.69439", "51.4", "-0.1".
std::string degrees(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.5f", value);
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    if (out == "-0") out = "0";
    return out;
}

std::string child(GVariant* city, gsize index) {
    const gchar* text = nullptr;
    g_variant_get_child(city, index, "&s", &text);
    return field(text);
}

std::vector<City> readCities() {
    std::vector<City> cities;
    const gint count = geonames_get_n_cities();
    for (gint i = 0; i < count; ++i) {
        GeonamesCity* city = geonames_get_city(i);
        if (!city) continue;
        // The fields as stored, untranslated: id, name, province code, province, country code,
        // country, time zone, population, latitude, longitude.
        City c;
        c.id = child(city, 0);
        c.name = child(city, 1);
        c.province = child(city, 3);
        c.countryCode = child(city, 4);
        c.country = child(city, 5);
        guint32 population = 0;
        gdouble latitude = 0, longitude = 0;
        g_variant_get_child(city, 7, "u", &population);
        g_variant_get_child(city, 8, "d", &latitude);
        g_variant_get_child(city, 9, "d", &longitude);
        c.population = population;
        c.latitude = degrees(latitude);
        c.longitude = degrees(longitude);
        geonames_city_free(city);
        if (!c.id.empty() && !c.name.empty()) cities.push_back(std::move(c));
    }
    return cities;
}

// The table's value for the city, checked against its name.
std::string tableValue(Table& table, const City& city, const char* what) {
    const auto it = table.find(city.id);
    if (it == table.end()) return {};
    if (it->second.sourceName != city.name)
        throw std::runtime_error(std::string(what) + ": id " + city.id + " is " + city.name +
                                 ", not " + it->second.sourceName);
    it->second.used = true;
    return it->second.value;
}

void checkAllUsed(const Table& table, const char* what) {
    for (const auto& [id, row] : table)
        if (!row.used)
            throw std::runtime_error(std::string(what) + ": id " + id + " (" + row.sourceName +
                                     ") is not in the geonames data");
}

// "Esfahan, Ispahan" as the list writes it: commas between, no spaces around them.
std::string variantsField(const std::string& text) {
    std::string out, variant;
    std::istringstream parts(text);
    while (std::getline(parts, variant, ',')) {
        const auto first = variant.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        const auto last = variant.find_last_not_of(' ');
        out += (out.empty() ? "" : ",") + variant.substr(first, last - first + 1);
    }
    return out;
}

struct Options {
    std::string geonamesCatalogue, isoCountries, isoCatalogue;
    std::vector<std::string> files;
};

Options parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string* value = arg == "--geonames-catalogue" ? &options.geonamesCatalogue
                             : arg == "--iso-countries"    ? &options.isoCountries
                             : arg == "--iso-catalogue"    ? &options.isoCatalogue
                                                           : nullptr;
        if (!value) {
            options.files.push_back(arg);
        } else if (i + 1 < argc) {
            *value = argv[++i];
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    const Options options = parseOptions(argc, argv);
    if (options.files.size() != 4 || options.geonamesCatalogue.empty() ||
        options.isoCountries.empty() || options.isoCatalogue.empty()) {
        std::cerr << "usage: daylune_make_places --geonames-catalogue GEONAMES.mo "
                     "--iso-countries ISO_3166-1.json --iso-catalogue ISO_3166-1.mo "
                     "PERSIAN_NAMES.tsv LATIN_VARIANTS.tsv PERSIAN_COUNTRIES.tsv OUT.tsv\n";
        return 2;
    }
    const std::string& outFile = options.files[3];
    try {
        Table persian = readTable(options.files[0]);
        Table variants = readTable(options.files[1]);
        Table ourCountries = readTable(options.files[2]);
        const std::unordered_map<std::string, std::string> catalogue =
            readCatalogue(options.geonamesCatalogue);
        const std::map<std::string, std::string> countries =
            persianCountries(options.isoCountries, options.isoCatalogue, ourCountries);
        std::vector<City> cities = readCities();
        if (cities.size() < 20000)
            throw std::runtime_error("the geonames data holds too few cities");
        std::stable_sort(cities.begin(), cities.end(), [](const City& a, const City& b) {
            if (a.population != b.population) return a.population > b.population;
            return std::stol(a.id) < std::stol(b.id);
        });

        // The catalogue's names of Iran's places are left out: many name another place
        // ("ساوه" for Arak), a county or an old name, and our table covers the larger ones.
        std::vector<std::string> persianNames;
        std::map<std::pair<std::string, std::string>, int> sameName;
        for (const City& c : cities) {
            std::string name = tableValue(persian, c, "persian names");
            if (name.empty() && c.countryCode != "IR")
                if (auto it = catalogue.find(c.id); it != catalogue.end())
                    name = persianScript(it->second);
            if (!name.empty()) ++sameName[{name, c.countryCode}];
            persianNames.push_back(std::move(name));
        }
        checkAllUsed(persian, "persian names");

        std::ostringstream out;
        out << "# Cities of more than 15,000 people and capitals, and the Persian names of places "
               "outside Iran: GeoNames (https://www.geonames.org), CC BY 4.0 "
               "(https://creativecommons.org/licenses/by/4.0/), as Debian's libgeonames-common "
               "carries them.\n"
               "# Persian country names: iso-codes "
               "(https://salsa.debian.org/iso-codes-team/iso-codes), LGPL 2.1 or later.\n"
               "# Persian names checked by hand (Iran's places and a few abroad), other Latin "
               "spellings of Iran's cities, a few Persian country names: Daylune.\n"
               "# id\tname\tprovince\tcountry\tcountry code\tlatitude\tlongitude\tpopulation\t"
               "Persian name\tPersian country\tother names\n";
        for (std::size_t i = 0; i < cities.size(); ++i) {
            const City& c = cities[i];
            const std::string& name = persianNames[i];
            // Iran's places keep their Latin name and province after the Persian name, as do
            // two places of one country that share a Persian name: those tell them apart.
            std::string country;
            if (!name.empty() && c.countryCode != "IR" && sameName[{name, c.countryCode}] == 1)
                if (auto it = countries.find(c.countryCode); it != countries.end())
                    country = it->second;
            out << c.id << '\t' << c.name << '\t' << c.province << '\t' << c.country << '\t'
                << c.countryCode << '\t' << c.latitude << '\t' << c.longitude << '\t'
                << c.population << '\t' << name << '\t' << country << '\t'
                << variantsField(tableValue(variants, c, "latin variants")) << '\n';
        }
        checkAllUsed(variants, "latin variants");

        std::ofstream file(outFile, std::ios::binary);
        file << out.str();
        if (!file.flush()) throw std::runtime_error("cannot write " + outFile);
    } catch (const std::exception& e) {
        std::cerr << "daylune_make_places: " << e.what() << '\n';
        std::remove(outFile.c_str());
        return 1;
    }
    return 0;
}

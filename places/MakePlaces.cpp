// Writes Daylune's place list (DB/places.tsv, see PlaceList.h) at build time from the GeoNames
// cities that the Debian package of the geonames library carries (cities of more than 15,000
// people and capitals; GeoNames data, CC BY 4.0), adding the Persian names of our own table.
//
//     daylune_make_places persian-names.tsv places.tsv
//
// The table: one place a line, "GeoNames id<TAB>its name in GeoNames<TAB>Persian name", '#'
// comments. A row whose id is missing from the data, or names another place, stops the build:
// a Persian name must never land on the wrong city.
#include <geonames.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct PersianName {
    std::string sourceName;
    std::string persian;
    bool used = false;
};

struct City {
    std::string id, name, province, country, countryCode, latitude, longitude;
    unsigned population = 0;
};

std::map<std::string, PersianName> readPersianNames(const char* file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(std::string("cannot read ") + file);
    std::map<std::string, PersianName> names;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line.front() == '#') continue;
        std::istringstream fields(line);
        std::string id, source, persian;
        if (!std::getline(fields, id, '\t') || !std::getline(fields, source, '\t') ||
            !std::getline(fields, persian) || persian.empty())
            throw std::runtime_error(std::string(file) + ":" + std::to_string(number) +
                                     ": expected id, name and Persian name");
        if (!names.emplace(id, PersianName{source, persian}).second)
            throw std::runtime_error(std::string(file) + ":" + std::to_string(number) + ": id " +
                                     id + " twice");
    }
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

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: daylune_make_places PERSIAN_NAMES.tsv OUT.tsv\n";
        return 2;
    }
    try {
        std::map<std::string, PersianName> persian = readPersianNames(argv[1]);
        std::vector<City> cities = readCities();
        if (cities.size() < 20000)
            throw std::runtime_error("the geonames data holds too few cities");
        std::stable_sort(cities.begin(), cities.end(), [](const City& a, const City& b) {
            if (a.population != b.population) return a.population > b.population;
            return std::stol(a.id) < std::stol(b.id);
        });

        std::ostringstream out;
        out << "# Cities of more than 15,000 people and capitals: GeoNames "
               "(https://www.geonames.org), CC BY 4.0 "
               "(https://creativecommons.org/licenses/by/4.0/)"
               ".\n# Persian names: Daylune.\n"
               "# id\tname\tprovince\tcountry\tcountry code\tlatitude\tlongitude\tpopulation\t"
               "Persian name\n";
        for (const City& c : cities) {
            std::string persianName;
            if (auto it = persian.find(c.id); it != persian.end()) {
                if (it->second.sourceName != c.name)
                    throw std::runtime_error("id " + c.id + " is " + c.name + ", not " +
                                             it->second.sourceName);
                persianName = it->second.persian;
                it->second.used = true;
            }
            out << c.id << '\t' << c.name << '\t' << c.province << '\t' << c.country << '\t'
                << c.countryCode << '\t' << c.latitude << '\t' << c.longitude << '\t'
                << c.population << '\t' << persianName << '\n';
        }
        for (const auto& [id, name] : persian)
            if (!name.used)
                throw std::runtime_error("id " + id + " (" + name.sourceName +
                                         ") is not in the geonames data");

        std::ofstream file(argv[2], std::ios::binary);
        file << out.str();
        if (!file.flush()) throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "daylune_make_places: " << e.what() << '\n';
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}

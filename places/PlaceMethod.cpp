// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlaceMethod.h"

#include "PlaceList.h"
#include "PrayTimeLib.h"
#include "ProgramPaths.h"
#include "SmallFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>

namespace places {

namespace {

constexpr std::uint16_t kMuslimWorldLeague = 3;

// The tab-separated fields of a line, in order; an absent field is empty.
class Fields {
public:
    explicit Fields(std::string_view line) : m_rest(line) {}
    std::string_view next() {
        const std::size_t tab = m_rest.find('\t');
        const std::string_view field = m_rest.substr(0, tab);
        m_rest = tab == std::string_view::npos ? std::string_view{} : m_rest.substr(tab + 1);
        return field;
    }

private:
    std::string_view m_rest;
};

template <typename Visit> void forEachLine(std::string_view text, Visit visit) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty() && line.front() != '#') visit(line);
    }
}

std::optional<double> number(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string readWhole(const std::filesystem::path& file, std::size_t maxBytes) {
    std::optional<std::string> text = platform::readSmallFile(file, maxBytes);
    if (!text)
        throw std::runtime_error("cannot read '" + platform::utf8FromPath(file) +
                                 "': no such file");
    return std::move(*text);
}

} // namespace

std::string nearestCountry(std::string_view placeList, double latitude, double longitude) {
    constexpr double kRadians = std::numbers::pi / 180;
    const double sinLat = std::sin(latitude * kRadians), cosLat = std::cos(latitude * kRadians);
    // The angle between the point and the nearest city so far, in degrees. A city further in
    // latitude alone is further in all, so most lines are passed over without their longitude
    // and without a cosine.
    double best = 181;
    std::string_view country;
    forEachLine(placeList, [&](std::string_view line) {
        // id, name, province, country, country code, latitude, longitude, ...
        Fields fields(line);
        for (int i = 0; i < 4; ++i) fields.next();
        const std::string_view code = fields.next();
        const std::optional<double> lat = number(fields.next());
        if (!lat || code.empty() || std::fabs(*lat - latitude) >= best) return;
        const std::optional<double> lon = number(fields.next());
        if (!lon) return;
        const double cosine =
            sinLat * std::sin(*lat * kRadians) +
            cosLat * std::cos(*lat * kRadians) * std::cos((*lon - longitude) * kRadians);
        const double angle = std::acos(std::clamp(cosine, -1.0, 1.0)) / kRadians; // [0, 180]
        if (angle < best) {
            best = angle;
            country = code;
        }
    });
    return std::string(country);
}

std::uint16_t methodForCountry(std::string_view table, std::string_view country) {
    std::optional<std::uint16_t> found, others;
    forEachLine(table, [&](std::string_view line) {
        Fields fields(line);
        const std::string_view code = fields.next();
        const std::string_view methodText = fields.next();
        unsigned method = 0;
        const auto [end, error] =
            std::from_chars(methodText.data(), methodText.data() + methodText.size(), method);
        if (error != std::errc{} || end != methodText.data() + methodText.size() ||
            method >= kMethodTableStart.size())
            return;
        if (code == country && !found) found = static_cast<std::uint16_t>(method);
        if (code == "*" && !others) others = static_cast<std::uint16_t>(method);
    });
    return found ? *found : others ? *others : kMuslimWorldLeague;
}

std::filesystem::path defaultPrayerMethodsFile() {
    return platform::programDataDir() / "DB" / "prayer-methods.tsv";
}

std::uint16_t methodForPlace(double latitude, double longitude) {
    return methodForPlace(latitude, longitude, defaultPlaceListFile(), defaultPrayerMethodsFile());
}

std::uint16_t methodForPlace(double latitude, double longitude,
                             const std::filesystem::path& placeListFile,
                             const std::filesystem::path& methodsFile) {
    // Most first runs are in the default place, which is in Iran: no file to read for it.
    const Settings defaults;
    if (latitude == defaults.latitude && longitude == defaults.longitude) return kTehranMethod;
    constexpr std::size_t kPlaceListLimit = 64 * 1024 * 1024, kTableLimit = 64 * 1024;
    const std::string country =
        nearestCountry(readWhole(placeListFile, kPlaceListLimit), latitude, longitude);
    return methodForCountry(readWhole(methodsFile, kTableLimit), country);
}

void methodFollowsPlace(Settings& s) {
    if (!s.prayMethodSaved) s.prayMethod = methodForPlace(s.latitude, s.longitude);
}

} // namespace places

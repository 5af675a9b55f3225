// SPDX-License-Identifier: GPL-3.0-or-later
#include "Geocoder.h"

#include "IniFile.h"
#include "TextCodec.h"

#include <QString>
#include <QUrl>
#include <pugixml.hpp>

#include <array>
#include <charconv>

namespace places {

namespace {

// Letters a Persian or Arabic text may hold that code page 1256 lacks, and the letter that
// stands in for each.
// clang-format off
constexpr struct { char32_t from; char32_t to; } kNearest[] = {
    {U'\u06CC', U'\u064A'}, // Persian yeh -> Arabic yeh
    {U'\u06C0', U'\u0647'}, // heh with yeh above -> heh
    {U'\u06D5', U'\u0647'}, // ae -> heh
    {U'\u06C1', U'\u0647'}, // heh goal -> heh
};
// clang-format on

std::optional<char32_t> nearestLetter(char32_t c) {
    if (c >= U'\u06F0' && c <= U'\u06F9') return U'0' + (c - U'\u06F0'); // Persian digits
    if (c >= U'\u0660' && c <= U'\u0669') return U'0' + (c - U'\u0660'); // Arabic-Indic digits
    for (const auto& entry : kNearest)
        if (entry.from == c) return entry.to;
    return std::nullopt;
}

std::string utf8Of(char32_t c) {
    const QString s = QString::fromUcs4(&c, 1);
    return s.toStdString();
}

std::optional<std::string> inCodePage(char32_t c) {
    return platform::utf8ToCp1256(utf8Of(c));
}

// The bytes of one character: itself, its nearest letter, or the letters of its compatibility
// decomposition without their marks ("ā" -> "a", a presentation form -> its letter).
std::optional<std::string> bytesOf(char32_t c) {
    if (auto bytes = inCodePage(c)) return bytes;
    if (auto near = nearestLetter(c)) return inCodePage(*near);
    const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
    if (decomposed.size() == 1 && decomposed.at(0).unicode() == c) return std::nullopt;
    std::string out;
    bool any = false;
    for (const char32_t part : decomposed.toUcs4()) {
        std::optional<std::string> bytes = inCodePage(part);
        if (!bytes) {
            if (QChar::category(part) == QChar::Mark_NonSpacing) continue;
            if (auto near = nearestLetter(part)) bytes = inCodePage(*near);
        }
        if (!bytes) return std::nullopt;
        out += *bytes;
        any = true;
    }
    return any ? std::optional<std::string>(out) : std::nullopt;
}

// The text of an element as a document's text content: every text below it, in order.
void appendText(pugi::xml_node node, std::string& out) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            out += child.value();
        else if (child.type() == pugi::node_element)
            appendText(child, out);
    }
}

std::string textOf(pugi::xml_node node) {
    std::string out;
    appendText(node, out);
    return out;
}

// A host as QUrl writes it: an IPv4 address always as four decimal numbers, an IPv6 address in
// its shortest form (with an IPv4 address inside it as four numbers again); lower case given.
bool isLoopback(std::string_view host) {
    if (host == "localhost" || host == "::1") return true;
    constexpr std::string_view kMapped = "::ffff:";
    if (host.starts_with(kMapped)) host.remove_prefix(kMapped.size());
    // 127.0.0.0/8.
    std::array<unsigned, 4> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const auto [next, error] =
            std::from_chars(host.data(), host.data() + host.size(), numbers[i]);
        const auto digits = std::size_t(next - host.data());
        if (error != std::errc() || digits > 3 || numbers[i] > 255) return false;
        host.remove_prefix(digits);
        if (i + 1 < numbers.size()) {
            if (!host.starts_with('.')) return false;
            host.remove_prefix(1);
        }
    }
    return host.empty() && numbers[0] == 127;
}

} // namespace

GeocoderSettings readGeocoderSettings(const std::filesystem::path& settingsFile) {
    const IniFile ini = IniFile::load(settingsFile);
    return {ini.readString("GEOCODER", "host", ""), ini.readString("GEOCODER", "key", "")};
}

std::string toCp1256Nearest(std::string_view utf8) {
    if (auto whole = platform::utf8ToCp1256(utf8)) return *whole;
    std::string out;
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    for (const char32_t c : text.toUcs4()) {
        const std::optional<std::string> bytes = bytesOf(c);
        if (!bytes)
            throw UnsendableText(
                "متن جستجو نویسه «" + utf8Of(c) +
                "» را دارد که سرویس جستجو آن را نمی‌پذیرد.");
        out += *bytes;
    }
    return out;
}

std::string percentEncode(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        const bool unreserved = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
                                (b >= '0' && b <= '9') || b == '-' || b == '.' || b == '_' ||
                                b == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0x0F];
        }
    }
    return out;
}

std::string geocoderRequestUrl(const GeocoderSettings& service, std::string_view searchText) {
    std::string_view host = service.host;
    while (!host.empty() && host.back() == '/') host.remove_suffix(1);
    return std::string(host) + "/maps/geo?q=" + percentEncode(toCp1256Nearest(searchText)) +
           "&output=xml&key=" + percentEncode(service.key);
}

void checkServiceAddress(const GeocoderSettings& service) {
    const QUrl url(QString::fromStdString(service.host), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool plain = scheme == "http";
    if (!url.isValid() || (!plain && scheme != "https") || url.host().isEmpty() || url.hasQuery() ||
        url.hasFragment() || !url.userInfo().isEmpty())
        throw std::runtime_error("نشانی سرویس جستجو در فایل تنظیمات درست نیست: " + service.host);
    if (service.key.empty() || !plain) return;
    if (!isLoopback(url.host().toLower().toStdString()))
        throw std::runtime_error(
            "کلید سرویس جستجو بی‌رمز (http) فرستاده نمی‌شود؛ "
            "نشانی سرویس را در فایل تنظیمات با https بنویسید.");
}

GeocoderAnswer parseGeocoderAnswer(std::string_view xml) {
    pugi::xml_document doc;
    // Whitespace-only text is kept as the answer has it; DOCTYPE declarations are skipped, so
    // no entity of the answer's own is expanded and no outside address is read.
    const pugi::xml_parse_result parsed = doc.load_buffer(
        xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    if (!parsed)
        throw BadAnswer("پاسخ سرویس جستجو خوانده نشد: " + std::string(parsed.description()) +
                        " (byte " + std::to_string(parsed.offset) + ")");

    const pugi::xml_node response = doc.document_element().child("Response");
    GeocoderAnswer answer;
    answer.name = textOf(response.child("name"));
    for (const pugi::xml_node placemark : response.children("Placemark")) {
        PlaceRow row;
        row.address = textOf(placemark.child("address"));
        std::tie(row.longitude, row.latitude) =
            splitCoordinates(textOf(placemark.child("Point").child("coordinates")));
        answer.rows.push_back(std::move(row));
    }
    return answer;
}

std::pair<std::string, std::string> splitCoordinates(std::string_view coordinates) {
    const std::size_t first = coordinates.find(',');
    if (first == std::string_view::npos) return {};
    const std::string_view rest = coordinates.substr(first + 1);
    return {std::string(coordinates.substr(0, first)), std::string(rest.substr(0, rest.find(',')))};
}

} // namespace places

// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniFile.h"

#include "AtomicFile.h"
#include "SmallFile.h"
#include "TextCodec.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kArabicDecimalSeparator = "\xD9\xAB"; // U+066B

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Names compare as the system's profile functions compare them, without regard to case; only
// ASCII letters have a case in the names Daylune uses.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

bool isQuote(char c) {
    return c == '"' || c == '\'';
}

bool isQuoted(std::string_view s) {
    return s.size() >= 2 && isQuote(s.front()) && s.back() == s.front();
}

struct Line {
    enum Kind { Other, Section, Key } kind = Other;
    std::string_view name;  // section or key name, trimmed
    std::string_view value; // trimmed, its quotes removed
};

Line parseLine(std::string_view text) {
    const std::string_view t = trim(text);
    if (t.empty() || t.front() == ';' || t.front() == '#') return {};
    if (t.front() == '[') {
        std::string_view name = t.substr(1);
        name = name.substr(0, name.find(']'));
        return {Line::Section, trim(name), {}};
    }
    const std::size_t eq = t.find('=');
    if (eq == std::string_view::npos) return {};
    const std::string_view name = trim(t.substr(0, eq));
    if (name.empty()) return {};
    std::string_view value = trim(t.substr(eq + 1));
    if (isQuoted(value)) value = value.substr(1, value.size() - 2);
    return {Line::Key, name, value};
}

bool hasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

void checkName(std::string_view name, std::string_view what, std::string_view forbidden) {
    if (name.empty() || name != trim(name) || hasLineBreak(name) ||
        name.find_first_of(forbidden) != std::string_view::npos)
        throw std::invalid_argument(std::string(what) + " name '" + std::string(name) +
                                    "' cannot be written to a settings file");
}

// The value as it must stand after the '=' to read back unchanged: spaces at its ends and a
// pair of quotes around it would otherwise be taken away on reading.
std::string quotedForWriting(std::string_view value) {
    if (value.empty() || !(isBlank(value.front()) || isBlank(value.back()) || isQuoted(value)))
        return std::string(value);
    // Appended rather than "\"" + value: GCC 12 warns falsely (-Wrestrict) on the latter.
    std::string quoted = "\"";
    quoted += value;
    quoted += '"';
    return quoted;
}

// A settings file is a few kilobytes; a hand-edited one with every comment a user could write
// stays far below this.
constexpr std::size_t kMaxFileBytes = 1024 * 1024;

} // namespace

IniFile IniFile::fromBytes(std::string_view bytes) {
    IniFile ini;
    std::string text;
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text = bytes.substr(kByteOrderMark.size());
    else if (platform::isUtf8(bytes))
        // What an editor saves without a byte-order mark. Code page 1256 text is almost never
        // well-formed UTF-8: its Persian letters are all lead bytes, and two leads never pair.
        text = bytes;
    else
        text = platform::cp1256ToUtf8(bytes);

    const std::size_t firstBreak = text.find('\n');
    if (firstBreak != std::string::npos)
        ini.m_lineEnd = firstBreak > 0 && text[firstBreak - 1] == '\r' ? "\r\n" : "\n";

    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Carriage returns before the line feed belong to the line end, however many there are,
        // so that writing the line back with either line end reads the same.
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ini.m_lines.emplace_back(line);
    }
    return ini;
}

IniFile IniFile::load(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = platform::readSmallFile(file, kMaxFileBytes);
    return bytes ? fromBytes(*bytes) : IniFile();
}

std::string IniFile::toBytes() const {
    std::string text;
    for (const std::string& line : m_lines) {
        text += line;
        text += m_lineEnd;
    }
    // Code page 1256 bytes that happen to spell a byte-order mark, or to be well-formed UTF-8
    // of other characters ("طپ" is D8 81, U+0601), would read back as UTF-8.
    if (std::optional<std::string> narrow = platform::utf8ToCp1256(text);
        narrow && narrow->compare(0, kByteOrderMark.size(), kByteOrderMark) != 0 &&
        (*narrow == text || !platform::isUtf8(*narrow)))
        return std::move(*narrow);
    return std::string(kByteOrderMark) + text;
}

void IniFile::save(const std::filesystem::path& file, platform::FileAccess access) const {
    platform::writeFileAtomically(file, toBytes(), access);
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    bool inSection = false;
    for (const std::string& text : m_lines) {
        const Line line = parseLine(text);
        if (line.kind == Line::Section)
            inSection = sameName(line.name, section);
        else if (line.kind == Line::Key && inSection && sameName(line.name, key))
            return std::string(line.value);
    }
    return std::nullopt;
}

void IniFile::setValue(std::string_view section, std::string_view key, std::string_view value) {
    checkName(section, "section", "]");
    checkName(key, "key", "=");
    if (key.front() == ';' || key.front() == '#' || key.front() == '[')
        throw std::invalid_argument("key name '" + std::string(key) +
                                    "' cannot be written to a settings file");
    if (hasLineBreak(value))
        throw std::invalid_argument(
            "the value of '" + std::string(key) +
            "' holds a line break and cannot be written to a settings file");
    const std::string written = quotedForWriting(value);

    // The same line that value() would read; else a new line after the last key of the first
    // section of the name.
    bool inSection = false;
    bool inFirstSection = false;
    std::optional<std::size_t> insertAt;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        std::string& text = m_lines[i];
        const Line line = parseLine(text);
        if (line.kind == Line::Section) {
            inSection = sameName(line.name, section);
            inFirstSection = inSection && !insertAt;
            if (inFirstSection) insertAt = i + 1;
        } else if (line.kind == Line::Key) {
            if (inSection && sameName(line.name, key)) {
                // The key keeps its spelling, and the spaces after the '=' stay.
                std::size_t valueStart = text.find('=') + 1;
                while (valueStart < text.size() && isBlank(text[valueStart])) ++valueStart;
                text.replace(valueStart, std::string::npos, written);
                return;
            }
            if (inFirstSection) insertAt = i + 1;
        }
    }
    if (insertAt) {
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(*insertAt),
                       std::string(key) + "=" + written);
        return;
    }
    if (!m_lines.empty() && !trim(m_lines.back()).empty()) m_lines.emplace_back();
    // Appended rather than "[" + name: GCC 12 warns falsely (-Wrestrict) on the latter.
    std::string header = "[";
    header += section;
    header += ']';
    m_lines.push_back(std::move(header));
    m_lines.push_back(std::string(key) + "=" + written);
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    std::optional<std::string> v = value(section, key);
    return v ? std::move(*v) : std::string(defaultValue);
}

std::int32_t IniFile::readInteger(std::string_view section, std::string_view key,
                                  std::int32_t defaultValue) const {
    const std::optional<std::string> v = value(section, key);
    if (!v) return defaultValue;
    return parseIniInteger(*v).value_or(defaultValue);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool defaultValue) const {
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double IniFile::readReal(std::string_view section, std::string_view key, double defaultValue,
                         std::string_view decimalSeparator) const {
    const std::optional<std::string> v = value(section, key);
    if (!v) return defaultValue;
    return parseIniReal(*v, decimalSeparator).value_or(defaultValue);
}

void IniFile::writeInteger(std::string_view section, std::string_view key, std::int64_t value) {
    setValue(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
    setValue(section, key, value ? "1" : "0");
}

void IniFile::writeReal(std::string_view section, std::string_view key, double value,
                        std::string_view decimalSeparator) {
    setValue(section, key, formatIniReal(value, decimalSeparator));
}

std::optional<std::int32_t> parseIniInteger(std::string_view text) {
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        std::uint64_t v = 0; // [0, 0xFFFFFFFF]
        for (const char c : text.substr(2)) {
            int digit = 0;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return std::nullopt;
            v = v * 16 + std::uint64_t(digit);
            if (v > 0xFFFFFFFFu) return std::nullopt;
        }
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    }
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int64_t v = 0; // [0, 2^31]
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
        if (v > std::int64_t(1) << 31) return std::nullopt;
    }
    if (negative) v = -v;
    if (v > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(v);
}

std::optional<double> parseIniReal(std::string_view text, std::string_view decimalSeparator) {
    // The number with a point as its one separator, for from_chars.
    std::string number;
    number.reserve(text.size());
    int separators = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        std::size_t length = 0;
        if (!decimalSeparator.empty() &&
            rest.substr(0, decimalSeparator.size()) == decimalSeparator)
            length = decimalSeparator.size();
        else if (rest.front() == '.' || rest.front() == ',')
            length = 1;
        else if (rest.substr(0, kArabicDecimalSeparator.size()) == kArabicDecimalSeparator)
            length = kArabicDecimalSeparator.size();
        if (length > 0) {
            number += '.';
            ++separators;
            i += length;
        } else {
            number += text[i++];
        }
    }
    if (separators > 1) return std::nullopt;
    const char* first = number.data();
    const char* last = number.data() + number.size();
    // from_chars takes no plus sign; a sign after it would be a second sign.
    if (first != last && *first == '+') {
        ++first;
        if (first == last || *first == '-' || *first == '+') return std::nullopt;
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(first, last, v, std::chars_format::general);
    if (ec != std::errc() || end != last || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string formatIniReal(double value, std::string_view decimalSeparator) {
    char buffer[64]; // the longest is "-1.23456789012346e-308"
    const char* end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
    std::string text;
    for (const char* p = buffer; p != end; ++p) {
        if (*p == '.')
            text += decimalSeparator.empty() ? std::string_view(".") : decimalSeparator;
        else
            text += *p;
    }
    return text;
}

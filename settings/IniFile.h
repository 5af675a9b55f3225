// SPDX-License-Identifier: GPL-3.0-or-later
// A settings file in the Windows profile (INI) format, so that one file moves between systems.
//
//     [LOCATION]
//     latitude=35.7
//     ; a comment
//
// Section and key names compare without regard to (ASCII) case; spaces and tabs around names
// and values are dropped. A line whose first character is ';' or '#' is a comment; a line with
// neither brackets nor '=' is kept and ignored, as are the lines before the first section. The
// first section of a name that has the key, and the first such key in it, give its value. A value
// in a pair of matching single or double quotes loses them, as the system's profile functions
// do; writes add such a pair where the value would otherwise not read back unchanged.
//
// A write changes only the key's line, in place; every other line, key, section and comment stays
// as it was. A new key goes after the last key of its section, a new section at the end.
//
// On disk a file is in UTF-8 when it begins with a byte-order mark or its bytes are well-formed
// UTF-8 (as editors save it), and else in code page 1256. A file is written in code page 1256
// when every text in it fits and the bytes do not read as UTF-8, and else in UTF-8 with a
// byte-order mark, so that no character is lost. In memory every text is UTF-8.
//
//     IniFile ini = IniFile::load(file);
//     double lat = ini.readReal("LOCATION", "latitude", 35.7, ",");
//     ini.writeReal("LOCATION", "latitude", 36.3, ",");
//     ini.save(file);
#pragma once

#include "AtomicFile.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniFile {
public:
    // The content of a file: decoded, split into lines. Fails only on a system that has no
    // converter for code page 1256.
    static IniFile fromBytes(std::string_view bytes);
    // The file's content; an empty file when it does not exist. Any other failure to read it
    // throws a std::runtime_error naming the file.
    static IniFile load(const std::filesystem::path& file);

    // The bytes of the file: code page 1256 when every text fits (and the bytes would not read
    // back as UTF-8), else UTF-8 with a byte-order mark. Lines end as the first line of the
    // loaded file did; "\r\n" for a new file.
    std::string toBytes() const;
    // Replaces the file in one step (the folder must exist); a failure throws a
    // std::runtime_error naming the file and leaves the old file as it was.
    void save(const std::filesystem::path& file,
              platform::FileAccess access = platform::FileAccess::asBefore) const;

    // The value, without the spaces around it and its quotes; nothing when the section or the
    // key is missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // Section and key names must not be empty, begin or end with a space or tab, or hold a line
    // break; a section name must not hold ']', a key '=' or begin with ';', '#' or '['. A value
    // must not hold a line break. Anything else is a std::invalid_argument.
    void setValue(std::string_view section, std::string_view key, std::string_view value);

    // Typed reads: the default when the section or the key is missing, or the value does not
    // read as the type. A text that is present but empty is empty.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    std::int32_t readInteger(std::string_view section, std::string_view key,
                             std::int32_t defaultValue) const;
    bool readBool(std::string_view section, std::string_view key, bool defaultValue) const;
    double readReal(std::string_view section, std::string_view key, double defaultValue,
                    std::string_view decimalSeparator) const;

    // Typed writes, as setValue() of the number's text: decimal, "1" or "0", the real in
    // formatIniReal().
    void writeInteger(std::string_view section, std::string_view key, std::int64_t value);
    void writeBool(std::string_view section, std::string_view key, bool value);
    void writeReal(std::string_view section, std::string_view key, double value,
                   std::string_view decimalSeparator);

    // The lines of the file as text, without their line ends.
    const std::vector<std::string>& lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
    std::string m_lineEnd = "\r\n";
};

// Integers: decimal with an optional sign in the 32-bit range, or, after "0x" or "0X",
// hexadecimal up to FFFFFFFF, which reads as the 32-bit two's complement (0xFFFFFFFF is -1).
std::optional<std::int32_t> parseIniInteger(std::string_view text);

// Reals: an optional sign, digits with one decimal separator, an optional exponent. The
// separator may be the given regional one, the point, the comma or the Arabic decimal separator
// U+066B, so that a file written under other regional settings still reads. Digits are ASCII.
// Nothing for a text that is not such a number or is not finite.
std::optional<double> parseIniReal(std::string_view text, std::string_view decimalSeparator);

// General decimal notation with at most 15 significant digits, the given separator and ASCII
// digits: "35.7", "-0.5", "1e-05".
std::string formatIniReal(double value, std::string_view decimalSeparator);

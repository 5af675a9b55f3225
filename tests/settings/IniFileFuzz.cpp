// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the settings file format. The input is a file's bytes, optionally
// followed by a NUL and "section\0key\0value" for one write. Properties checked:
//   - any bytes read without a crash, leak or undefined behaviour;
//   - writing the file and reading it back gives the same lines, and writing that again gives
//     the same bytes (nothing is lost through the encodings);
//   - after a write that was accepted the key reads back the value, in memory and from the
//     written bytes, and no other key changes.
#include "IniFile.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// clang-format off
constexpr std::array<std::array<std::string_view, 2>, 12> kKeys = {{
    {"LOCATION", "latitude"}, {"LOCATION", "time zone"}, {"CALC", "method"},
    {"CALC", "asr method"}, {"CALC", "sobh angle"}, {"PLAY AZAN", "sobh"}, {"PLAY AZAN", "file"},
    {"PRAYER NOTIFICATION", "msg"}, {"PROGRAM", "try display"}, {"EVENTS", "active events"},
    {"S", "k"}, {"s", "K"},
}};
// clang-format on

bool sameName(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

void require(bool condition) {
    if (!condition) std::abort();
}

void readEverything(const IniFile& ini) {
    for (const auto& [section, key] : kKeys) {
        const std::optional<std::string> v = ini.value(section, key);
        if (!v) continue;
        (void)ini.readInteger(section, key, 0);
        (void)ini.readBool(section, key, true);
        (void)ini.readReal(section, key, 35.7, ",");
        (void)ini.readReal(section, key, 35.7, "\xD9\xAB");
        (void)parseIniReal(*v, "");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t fileEnd = input.find('\0');
    const std::string_view bytes = input.substr(0, fileEnd);

    IniFile ini = IniFile::fromBytes(bytes);
    readEverything(ini);
    const std::string written = ini.toBytes();
    const IniFile reread = IniFile::fromBytes(written);
    require(reread.lines() == ini.lines());
    require(reread.toBytes() == written);

    if (fileEnd == std::string_view::npos) return 0;
    std::string_view rest = input.substr(fileEnd + 1);
    const std::size_t keyStart = rest.find('\0');
    if (keyStart == std::string_view::npos) return 0;
    const std::string_view section = rest.substr(0, keyStart);
    rest.remove_prefix(keyStart + 1);
    const std::size_t valueStart = rest.find('\0');
    if (valueStart == std::string_view::npos) return 0;
    const std::string_view key = rest.substr(0, valueStart);
    const std::string_view value = rest.substr(valueStart + 1);

    std::array<std::optional<std::string>, kKeys.size()> before;
    for (std::size_t i = 0; i < kKeys.size(); ++i) before[i] = ini.value(kKeys[i][0], kKeys[i][1]);
    try {
        ini.setValue(section, key, value);
    } catch (const std::invalid_argument&) {
        require(ini.lines() == reread.lines());
        return 0;
    }
    require(ini.value(section, key) == value);
    const IniFile saved = IniFile::fromBytes(ini.toBytes());
    require(saved.value(section, key) == value);
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        const auto& [s, k] = kKeys[i];
        if (!sameName(s, section) || !sameName(k, key)) require(saved.value(s, k) == before[i]);
    }
    return 0;
}

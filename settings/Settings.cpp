// SPDX-License-Identifier: GPL-3.0-or-later
#include "Settings.h"

#include "PrayTimeLib.h"

#include "AtomicFile.h"
#include "IniFile.h"
#include "ProgramPaths.h"
#include "RegionalSettings.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// clang-format off
constexpr std::array<std::string_view, 5> kPrayerKeys = {"sobh", "dhohr", "asr", "maghrib", "isha"};
// The seven times' offsets, in the engine's order.
constexpr std::array<std::string_view, 7> kOffsetKeys = {
    "sobh offset", "sunrise offset", "dhohr offset", "asr offset",
    "sunset offset", "maghrib offset", "isha offset"};
// clang-format on

char trayCalendarOf(std::string_view text) {
    // An empty value selects the Jalali day, like a missing one. A first character outside ASCII
    // is neither 'J' nor 'G', so it selects the Hijri day like any other.
    if (text.empty()) return 'J';
    const auto first = static_cast<unsigned char>(text.front());
    return first < 0x80 ? static_cast<char>(first) : 'H';
}

// Every key, in the order of the options dialog's save.
void writeAll(IniFile& ini, const Settings& s, bool writeManualAngles,
              std::string_view decimalSeparator) {
    ini.writeReal("LOCATION", "latitude", s.latitude, decimalSeparator);
    ini.writeReal("LOCATION", "longitude", s.longitude, decimalSeparator);
    ini.writeReal("LOCATION", "time zone", s.timeZone, decimalSeparator);
    ini.setValue("LOCATION", "place", s.placeName);

    ini.writeInteger("CALC", "method", s.prayMethod);
    ini.writeInteger("CALC", "asr method", s.asrMethod);
    if (writeManualAngles) {
        ini.writeReal("CALC", "sobh angle", s.customSobhAngle, decimalSeparator);
        ini.writeReal("CALC", "maghrib angle", s.customMaghribAngle, decimalSeparator);
        ini.writeReal("CALC", "isha angle", s.customIshaAngle, decimalSeparator);
    }
    ini.writeInteger("CALC", "high latitude rule", s.highLatitudeRule);
    for (std::size_t i = 0; i < kOffsetKeys.size(); ++i)
        ini.writeInteger("CALC", kOffsetKeys[i], s.timeOffsets[i]);

    for (std::size_t i = 0; i < kPrayerKeys.size(); ++i)
        ini.writeBool("PLAY AZAN", kPrayerKeys[i], s.playAzan[i]);
    ini.setValue("PLAY AZAN", "file", s.azanFile);

    for (std::size_t i = 0; i < kPrayerKeys.size(); ++i)
        ini.writeBool("PRAYER NOTIFICATION", kPrayerKeys[i], s.notifyPrayer[i]);
    ini.setValue("PRAYER NOTIFICATION", "msg", s.notifyMessage);
    ini.writeInteger("PRAYER NOTIFICATION", "reminder minutes", s.reminderMinutes);
    ini.writeBool("PRAYER NOTIFICATION", "desktop notifications", s.desktopNotifications);

    ini.setValue("PROGRAM", "try display", std::string(1, s.trayCalendar));
    ini.setValue("PROGRAM", "lunar calendar",
                 s.hijriMode == HijriMode::arithmetic ? "arithmetic" : "iran");
    ini.writeInteger("PROGRAM", "lunar correction", s.hijriCorrection);
    ini.writeBool("PROGRAM", "latin digits", s.digits == Digits::latin);
    ini.setValue("EVENTS", "active events", s.activePackages);
}

} // namespace

std::string defaultAzanFile() {
    // As UTF-8 like every text in memory; string() would give the ANSI code page on Windows.
    const std::u8string file = (platform::programDataDir() / "Sound" / "azan.mp3").u8string();
    return std::string(file.begin(), file.end());
}

Settings readSettings(const fs::path& file) {
    return readSettings(file, platform::decimalSeparator(), nullptr);
}

Settings readSettings(const fs::path& file, std::string_view decimalSeparator) {
    return readSettings(file, decimalSeparator, nullptr);
}

namespace {

// Reads the numbers of one file, each within the range the options dialog allows. A value out of
// its range, or one that is not a number, reads as the default, not the nearest end: a place, a
// zone or a method nobody chose, which the caller reports.
class CheckedReader {
public:
    CheckedReader(const IniFile& ini, const fs::path& file, std::string_view decimalSeparator,
                  std::vector<std::string>* refused)
        : m_ini(ini), m_file(file), m_separator(decimalSeparator), m_refused(refused) {}

    double real(std::string_view section, std::string_view key, double low, double high,
                double fallback) const {
        const std::optional<std::string> text = m_ini.value(section, key);
        if (!text) return fallback;
        const std::optional<double> value = parseIniReal(*text, m_separator);
        if (value && *value >= low && *value <= high) return *value;
        refuse(section, key, *text, value.has_value(), numberText(low), numberText(high),
               numberText(fallback));
        return fallback;
    }

    // fallbackText says what the fallback stands for, when it is not a number of the range.
    int integer(std::string_view section, std::string_view key, int low, int high, int fallback,
                std::string_view fallbackText = {}) const {
        const std::optional<std::string> text = m_ini.value(section, key);
        if (!text) return fallback;
        const std::optional<std::int32_t> value = parseIniInteger(*text);
        if (value && *value >= low && *value <= high) return static_cast<int>(*value);
        refuse(section, key, *text, value.has_value(), std::to_string(low), std::to_string(high),
               fallbackText.empty() ? std::to_string(fallback) : std::string(fallbackText));
        return fallback;
    }

private:
    static std::string numberText(double value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }

    void refuse(std::string_view section, std::string_view key, std::string_view text,
                bool isNumber, const std::string& low, const std::string& high,
                const std::string& fallback) const {
        if (!m_refused) return;
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "..." + a string.
        std::ostringstream line;
        line << '\'' << m_file.string() << "': [" << section << "] " << key << '=' << text;
        if (isNumber)
            line << " is outside " << low << " to " << high;
        else
            line << " is not a number";
        line << "; the default " << fallback << " is used";
        m_refused->push_back(std::move(line).str());
    }

    const IniFile& m_ini;
    const fs::path& m_file;
    std::string_view m_separator;
    std::vector<std::string>* m_refused;
};

} // namespace

Settings readSettings(const fs::path& file, std::string_view decimalSeparator,
                      std::vector<std::string>* refused) {
    const IniFile ini = IniFile::load(file);
    const CheckedReader read(ini, file, decimalSeparator, refused);
    Settings s; // holds the defaults until read
    s.latitude = read.real("LOCATION", "latitude", -90, 90, s.latitude);
    s.longitude = read.real("LOCATION", "longitude", -180, 180, s.longitude);
    // The zones of the world's clocks run from UTC-12 to UTC+14.
    s.timeZone = read.real("LOCATION", "time zone", -12, 14, s.timeZone);

    // A place of its own without a name is one typed by hand; old files have no name.
    const Settings defaults;
    const bool defaultPlace = s.latitude == defaults.latitude && s.longitude == defaults.longitude;
    s.placeName = ini.readString("LOCATION", "place", defaultPlace ? s.placeName : "");

    constexpr int kNoMethod = -1;
    const int method =
        read.integer("CALC", "method", 0, static_cast<int>(kMethodTableStart.size()) - 1, kNoMethod,
                     "(the method of the place)");
    s.prayMethodSaved = method != kNoMethod;
    if (s.prayMethodSaved) s.prayMethod = static_cast<std::uint16_t>(method);
    s.asrMethod = static_cast<std::int16_t>(read.integer("CALC", "asr method", 0, 1, s.asrMethod));
    // A depression of the sun below the horizon: 0 is the horizon, 90 the nadir.
    s.customSobhAngle = read.real("CALC", "sobh angle", 0, 90, s.customSobhAngle);
    s.customMaghribAngle = read.real("CALC", "maghrib angle", 0, 90, s.customMaghribAngle);
    s.customIshaAngle = read.real("CALC", "isha angle", 0, 90, s.customIshaAngle);
    s.highLatitudeRule =
        static_cast<std::uint16_t>(read.integer("CALC", "high latitude rule", 0, 2, 0));
    for (std::size_t i = 0; i < kOffsetKeys.size(); ++i)
        s.timeOffsets[i] =
            read.integer("CALC", kOffsetKeys[i], -kMaxOffsetMinutes, kMaxOffsetMinutes, 0);

    for (std::size_t i = 0; i < kPrayerKeys.size(); ++i)
        s.playAzan[i] = ini.readBool("PLAY AZAN", kPrayerKeys[i], s.playAzan[i]);
    s.azanFile = ini.readString("PLAY AZAN", "file", s.azanFile);

    for (std::size_t i = 0; i < kPrayerKeys.size(); ++i)
        s.notifyPrayer[i] = ini.readBool("PRAYER NOTIFICATION", kPrayerKeys[i], s.notifyPrayer[i]);
    s.notifyMessage = ini.readString("PRAYER NOTIFICATION", "msg", s.notifyMessage);
    s.reminderMinutes =
        read.integer("PRAYER NOTIFICATION", "reminder minutes", 0, kMaxReminderMinutes, 0);
    s.desktopNotifications =
        ini.readBool("PRAYER NOTIFICATION", "desktop notifications", s.desktopNotifications);

    s.trayCalendar = trayCalendarOf(ini.readString("PROGRAM", "try display", "J"));
    // Anything but "arithmetic" is Iran's table, the default.
    if (ini.readString("PROGRAM", "lunar calendar", "iran") == "arithmetic")
        s.hijriMode = HijriMode::arithmetic;
    s.hijriCorrection =
        read.integer("PROGRAM", "lunar correction", -kMaxHijriCorrection, kMaxHijriCorrection, 0);
    if (ini.readBool("PROGRAM", "latin digits", false)) s.digits = Digits::latin;
    s.activePackages = ini.readString("EVENTS", "active events", s.activePackages);
    return s;
}

bool writeSettings(const fs::path& file, const Settings& s, bool writeManualAngles) {
    return writeSettings(file, s, writeManualAngles, platform::decimalSeparator());
}

bool writeSettings(const fs::path& file, const Settings& s, bool writeManualAngles,
                   std::string_view decimalSeparator) {
    IniFile ini;
    try {
        ini = IniFile::load(file);
    } catch (const std::runtime_error& e) {
        // The save keeps every line it does not write; over a file it cannot read it would
        // lose them all, so it writes nothing.
        throw std::runtime_error(std::string(e.what()) + "; the settings are not saved over it");
    }
    try {
        writeAll(ini, s, writeManualAngles, decimalSeparator);
    } catch (const std::invalid_argument& e) {
        // A text with a line break: nothing has been written yet, and the error names the file.
        throw std::runtime_error("cannot write '" + file.string() + "': " + e.what());
    }

    // The user's own configuration folder may not exist yet.
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) throw std::runtime_error("cannot write '" + file.string() + "': " + ec.message());
    // The file is one user's: a new one is theirs alone. One the user already has keeps its
    // mode (it may be shared on purpose, and a place and a method are no secret) unless it holds
    // the geocoding service's key, which no other user may read.
    const bool exists = fs::exists(file, ec);
    const bool holdsKey = !ini.readString("GEOCODER", "key", "").empty();
    const bool tightened = exists && holdsKey && platform::readableByOthers(file);
    ini.save(file, !exists || holdsKey ? platform::FileAccess::ownerOnly
                                       : platform::FileAccess::asBefore);
    return tightened;
}

fs::path settingsFilePath() {
    if (fs::path file = platform::settingsFileFromEnvironment(); !file.empty()) return file;
    return settingsFilePathFor(platform::programDir());
}

fs::path settingsFilePathFor(const fs::path& programDir) {
    // An installed program keeps its data under <prefix>/share, and a folder like /usr/bin is no
    // place for a user's file even when the process could write there (as root).
    const bool installed = platform::programDataDirFor(programDir) != programDir;
    if (!installed && platform::isWritableDir(programDir)) return programDir / "daylune.ini";
#ifdef _WIN32
    // Beside the user's packages, in the folder named as Windows programs name theirs.
    return platform::userConfigDir() / "Daylune" / "daylune.ini";
#else
    return platform::userConfigDir() / "daylune" / "daylune.ini";
#endif
}

std::vector<fs::path> lunarTableFiles() {
    // The shipped file is the table built into the program: reading it again would only cost
    // the start a few milliseconds.
    std::vector<fs::path> files;
    if (const fs::path user = platform::userDataDir(); !user.empty())
        files.push_back(user / "iran-lunar-months.tsv");
    return files;
}

std::vector<std::string> applyHijriSettings(const Settings& s) {
    static std::shared_ptr<const LunarTable> table;
    std::vector<std::string> errors;
    if (!table) table = iranLunarTableWithFiles(lunarTableFiles(), errors);
    setHijriCalendar({table, s.hijriMode, s.hijriCorrection});
    return errors;
}

void applyPrayerSettings(const Settings& s) {
    setPrayTimeMethod(s.prayMethod);
    setAsrMethod(static_cast<std::uint16_t>(s.asrMethod));
    setSobhAngle(s.customSobhAngle);
    setMaghribAngle(s.customMaghribAngle);
    setIshaAngle(s.customIshaAngle);
    setHighLatitudeRule(s.highLatitudeRule);
    setTimeOffsets(s.timeOffsets);
}

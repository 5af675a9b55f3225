// SPDX-License-Identifier: GPL-3.0-or-later
// The user's choices, kept in one settings file (daylune.ini) in the Windows profile format.
//
//     Settings s = readSettings(settingsFilePath());   // missing file: every default
//     s.latitude = 36.3;
//     writeSettings(settingsFilePath(), s, false);     // the angles of the file stay as they are
//
// Sections and keys:
//   [LOCATION]            latitude, longitude, time zone             reals
//                         place                                      text, the place's name
//   [CALC]                method, asr method                         integers
//                         sobh angle, maghrib angle, isha angle      reals
//                         high latitude rule                         integer, 0..2
//                         sobh offset, sunrise offset, dhohr offset, integers, minutes,
//                         asr offset, sunset offset, maghrib offset, -30..30
//                         isha offset
//   [PLAY AZAN]           sobh, dhohr, asr, maghrib, isha            booleans
//                         file                                       text
//   [PRAYER NOTIFICATION] sobh, dhohr, asr, maghrib, isha            booleans
//                         msg                                        text
//                         reminder minutes                           integer, 0..60, 0 off
//                         desktop notifications                      boolean: the desktop's
//                                                                    notifications where a
//                                                                    service answers, else
//                                                                    the program's own window
//   [PROGRAM]             try display                                text, first character
//                         lunar calendar                             "iran" or "arithmetic"
//                         lunar correction                           integer, -2..2 days
//                         latin digits                               boolean
//   [EVENTS]              active events                              text
//
// Reals are written with the user's regional decimal separator and ASCII digits; integers in
// decimal, read also in hexadecimal after "0x"; booleans "1" and "0", read as true for any
// integer but 0. A missing key, or a number that does not read, gives the default; a text that is
// present but empty is empty. All texts in memory are UTF-8.
#pragma once

#include "HijriCalendar.h"
#include "PrayTimeLib.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The call-to-prayer file that ships with the program: Sound/azan.mp3 in its data folder.
std::string defaultAzanFile();

// The shipped packages of Iran's official calendar: its Jalali, Hijri and Gregorian occasions.
inline constexpr std::string_view kDefaultActivePackages =
    "iran-jalali.s3db|iran-hijri.s3db|iran-gregorian.s3db|";

struct Settings {
    double latitude = 35.7;  // degrees, north positive
    double longitude = 51.4; // degrees, east positive
    double timeZone = 0;     // hours east of UTC; 0: the system's standard time zone
    // The place's name as the location search gave it, for printed timetables; empty for
    // coordinates typed by hand. A file without the key that keeps the default coordinates is
    // in the default place.
    std::string placeName = "تهران";
    // 0..7, 6 manual. A file without the key computes with the method of its place
    // (places::methodFollowsPlace); the default place is Tehran, whose method is Tehran's.
    std::uint16_t prayMethod = kTehranMethod;
    bool prayMethodSaved = false; // the file names the method
    std::int16_t asrMethod = 0;   // 0 Shafii, 1 Hanafi
    double customSobhAngle = 18;  // the manual method's angles, degrees
    double customMaghribAngle = 0;
    double customIshaAngle = 17;
    std::uint16_t highLatitudeRule = 0; // HighLatitudeRule: 0 middle, 1 seventh, 2 angle
    TimeOffsets timeOffsets{};          // minutes, [-30, 30], in the engine's order
    std::array<bool, 5> playAzan{true, true, true, true, true}; // sobh, dhohr, asr, maghrib, isha
    std::string azanFile = defaultAzanFile();
    std::array<bool, 5> notifyPrayer{};            // in the same order
    std::string notifyMessage = "وقت <time> است."; // "<time>" stands for the prayer's name
    int reminderMinutes = 0; // [0, 60]: a notification this long before each prayer's; 0 none
    // The notifications go to the desktop's notification service where one answers (the
    // program's own toast where none does); false: always the toast.
    bool desktopNotifications = true;
    char trayCalendar = 'J'; // 'J' Jalali, 'G' Gregorian, anything else Hijri
    // Iran's holidays are on from the first run; a saved empty choice still means none.
    std::string activePackages = std::string(kDefaultActivePackages);
    HijriMode hijriMode = HijriMode::iranTable;
    int hijriCorrection = 0;         // [-2, 2] days
    Digits digits = Digits::persian; // the digits of every Persian text the program shows

    friend bool operator==(const Settings&, const Settings&) = default;
};

// The settings in the file, with the user's regional decimal separator. A missing file gives
// every default; a file that exists but cannot be read throws a std::runtime_error naming it.
// A number out of the range the options dialog allows (a place off the earth, a zone no clock
// keeps, a method that does not exist), or one that does not read as a number, reads as its
// default; with `refused`, a line for each, naming the file, the key and the value, is added
// there for the caller to report once.
Settings readSettings(const std::filesystem::path& file);
Settings readSettings(const std::filesystem::path& file, std::string_view decimalSeparator);
Settings readSettings(const std::filesystem::path& file, std::string_view decimalSeparator,
                      std::vector<std::string>* refused);

// Writes every setting in the order of the options dialog's save, the three manual angles only
// when writeManualAngles is set (with another method they keep what the file held). Every other
// line of the file stays as it was. The file is replaced in one step; its folder is created when
// missing. A failure throws a std::runtime_error naming the file and leaves the old file intact;
// a file that exists but cannot be read is a failure, since its other lines would be lost.
// A new file is readable by its owner alone (0600), whatever the umask; an existing one keeps its
// mode, unless it holds the geocoding service's key ([GEOCODER] key), when it becomes 0600 too.
// Returns true when that save took the key away from other users who could read it before, so
// the caller can say so once.
bool writeSettings(const std::filesystem::path& file, const Settings& s, bool writeManualAngles);
bool writeSettings(const std::filesystem::path& file, const Settings& s, bool writeManualAngles,
                   std::string_view decimalSeparator);

// Where the settings file lives, for the tray program and daylune-cli alike: the file that
// $DAYLUNE_SETTINGS names, when set (the tests give every run one of its own); else daylune.ini
// beside the program when the program runs from its own writable folder (the build tree, a
// portable folder); else, for an installed program or a folder it may not write,
// $XDG_CONFIG_HOME/daylune/daylune.ini (~/.config/daylune/daylune.ini), on Windows
// %APPDATA%\Daylune\daylune.ini beside the user's packages.
std::filesystem::path settingsFilePath();

inline constexpr int kMaxReminderMinutes = 60;

// Hands the calculation choices to the prayer engine in the order the loader always uses:
// method, asr rule, the manual method's three angles (passed whatever the method), the
// high-latitude rule and the offsets. The
// engine ignores a method or asr rule out of its range and keeps its previous choice.
void applyPrayerSettings(const Settings& s);
// The files that lay newer months over the built-in table of Iran's lunar months:
// iran-lunar-months.tsv in the user's data folder ($XDG_DATA_HOME/daylune).
std::vector<std::filesystem::path> lunarTableFiles();

// Makes the settings' lunar calendar the one the program shows (setHijriCalendar). The table
// files are read once, at the first call; their errors are returned by that call only, so that
// they are shown once.
std::vector<std::string> applyHijriSettings(const Settings& s);

// The same decision for a program in the given folder.
std::filesystem::path settingsFilePathFor(const std::filesystem::path& programDir);

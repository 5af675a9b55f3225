// SPDX-License-Identifier: GPL-3.0-or-later
// The prayer-time method a place commonly keeps: the method of its country, by the table that
// ships as DB/prayer-methods.tsv, the country being that of the nearest city of the place list.
// A settings file that names no method (a first run, a file the options never saved) computes
// with it, so that a first run in Tehran gives Iran's official times and one in Mecca Umm
// al-Qura's; a method the user saved is never replaced.
//
//     Settings s = readSettings(file);
//     places::methodFollowsPlace(s);             // s.prayMethod: 7 in Tehran, 4 in Mecca, ...
//     places::methodForPlace(21.42, 39.83);      // 4, Umm al-Qura: proposed by the options
#pragma once

#include "Settings.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace places {

// The country code of the place list's city nearest to a point (great-circle distance), as the
// list writes it (ISO 3166-1 alpha-2); empty for a list without places. The list's text is that
// of PlaceList; a line that is not a place is passed over.
std::string nearestCountry(std::string_view placeList, double latitude, double longitude);

// The method of a country by the table's text (tab-separated country code and method; '#'
// begins a comment), or of its "*" line when the country has none; the Muslim World League's
// when the table has neither.
std::uint16_t methodForCountry(std::string_view table, std::string_view country);

// DB/prayer-methods.tsv in the program's data folder.
std::filesystem::path defaultPrayerMethodsFile();

// The method of a point, from the place list and the table beside the program. The default
// place, Tehran, needs neither file. A file that cannot be read throws a std::runtime_error
// naming it.
std::uint16_t methodForPlace(double latitude, double longitude);
std::uint16_t methodForPlace(double latitude, double longitude,
                             const std::filesystem::path& placeListFile,
                             const std::filesystem::path& methodsFile);

// When the settings' file named no method (s.prayMethodSaved is false), the method of their
// place; a saved method stays.
void methodFollowsPlace(Settings& s);

} // namespace places

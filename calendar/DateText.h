// SPDX-License-Identifier: GPL-3.0-or-later
// The three-line date text of the tray balloon and the month view's hints: the Jalali, Hijri
// and Gregorian dates of one day, each "day month-name year", month names in Persian.
#pragma once

#include "JalaliLib.h"

#include <string>
#include <string_view>

// Lines are joined by `separator` (a carriage return in the balloon and the hints) with none
// after the last; numbers in the given digits. The Hijri date is the one hijriCalendar() gives.
std::string threeLineDateText(dateRec gregorian, Digits digits, std::string_view separator = "\r");

// A text of lines as a right-to-left window should show it: each line (split at carriage
// returns and line feeds, joined by line feeds) after a right-to-left mark (U+200F) and between
// a first-strong isolate (U+2068) and its end (U+2069), so that a line such as "17 Dec 2026"
// takes its own left-to-right direction instead of the window's and reads as written, while
// every line stays in a right-to-left paragraph, aligned to the right. A Persian line stays
// right to left.
std::string isolatedLines(std::string_view text);

// The text with the Arabic letters that Persian writes otherwise in their Persian form: yeh
// (U+064A) and alef maksura (U+0649) as ی (U+06CC), kaf (U+0643) as ک (U+06A9). For texts the
// program shows but did not write (the packages' titles): a final Arabic yeh reads as a
// misspelling in every Persian face.
std::string withPersianLetters(std::string_view text);

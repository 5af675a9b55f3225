// SPDX-License-Identifier: GPL-3.0-or-later
// The tray program's way to the printed pages: the "چاپ…" of the month view's menu and of the
// day details. A small dialog asks what to print of the day's month (its calendar page, its
// prayer timetable, or the timetable of its lunar month, Ramadan's for a day of Ramadan) and on
// which paper, then sends it to a printer through the printer dialog, or to a PDF file.
//
//     print::showPrintDialog(this, theMainWindow->settings, {2027, 2, 20});   // a day of Ramadan
//
// The pages are drawn by the print part, loaded on the first print (PrintJob.h).
#pragma once

#include "JalaliLib.h"
#include "PrintJob.h"
#include "Settings.h"

#include <optional>

class QWidget;

namespace print {

enum class PrintWhat { monthCalendar, monthTimetable, lunarMonthTimetable };

// The pages of one choice for the day's month, by the settings in force: their place, method
// and packages, with the prayer engine and the Hijri calendar as the program set them up.
// Nothing when the lunar month lies outside the dates the program knows.
std::optional<Job> jobFor(const Settings& settings, dateRec gregorianDay, PrintWhat what);

// The file name a PDF of the job is proposed under ("timetable-1405-10.pdf").
std::string proposedFileName(dateRec gregorianDay, PrintWhat what);

// The dialog over parent, modal; it prints or saves the choice and says what went wrong in a
// message box.
void showPrintDialog(QWidget* parent, const Settings& settings, dateRec gregorianDay);

} // namespace print

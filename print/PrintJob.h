// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the pages of Pages.h: to a PDF file or to a printer, on A4 or Letter.
//
//     print::Job job;
//     job.page = timetable::timetablePage(table, Digits::persian);
//     job.pdfFile = "dey-1405.pdf";
//     const print::Outcome done = print::printPages(job);   // loads the print part on first use
//     if (done.status == print::Outcome::failed) report(done.message);
//
// The drawing is a part of its own (libdaylune_print.so, daylune_print.dll), loaded on the first
// print: Qt Gui's painting and Qt Print Support weigh on every start, of daylune-cli above all,
// and most runs never print. The part makes a Qt Gui application on the offscreen platform when
// the caller has none (daylune-cli), registers the shipped faces, and paints with QPainter on a
// QPdfWriter or a QPrinter.
#pragma once

#include "Pages.h"

#include <QtGlobal>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace print {

enum class PageSize : std::uint8_t { a4, letter };

struct Job {
    std::variant<timetable::TimetablePage, timetable::CalendarPage, timetable::YearPage> page;
    PageSize pageSize = PageSize::a4;
    // Where the pages go: a PDF file when pdfFile is set, else a printer: the one named, or the
    // system's default.
    std::filesystem::path pdfFile;
    std::string printerName;
    // A QWidget of the caller's: the printer dialog is shown over it first, where the user
    // chooses the printer (or a file) and may cancel. Null: no dialog.
    void* dialogParent = nullptr;
    // The shipped faces (fonts/ beside the program's data).
    std::filesystem::path fontFolder;
    std::string title; // the document's title, for the PDF's information and the print queue
};

struct Outcome {
    enum Status : std::uint8_t { done, cancelled, failed } status = failed;
    std::string message; // why it failed, in Persian, and the cause on a line of its own
};

// The part's file: beside the program, or in <prefix>/lib/daylune when it is installed.
std::filesystem::path defaultPrintModuleFile();

// What the user reads when the part is missing or does not load.
inline constexpr std::string_view kPrintModuleMessage =
    "بخش چاپ برنامه بار نشد؛ چاپ ممکن نیست. برنامه را دوباره نصب کنید.";

// The job by the part in `moduleFile` (default: defaultPrintModuleFile()); the part stays
// loaded to the program's end. A part that is missing or does not load is a failed outcome
// with kPrintModuleMessage and the loader's reason.
Outcome printPages(const Job& job);
Outcome printPages(const Job& job, const std::filesystem::path& moduleFile);

} // namespace print

// The part's one entry, which printPages finds by this name.
extern "C" Q_DECL_EXPORT void daylune_print_pages(const print::Job* job, print::Outcome* outcome);

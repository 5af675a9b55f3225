// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandTable.h"
#include "Commands.h"

#include <algorithm>
#include <vector>

namespace cli {

namespace {

// The options that several commands share.
constexpr Option kHijri{"--hijri", "iran|arithmetic",
                        "the lunar calendar: Iran's table of months or the arithmetical one"};
// These shared options are copied by value into the arrays below, so a change to the wording or
// the accepted values here reaches each command that lists the constant.
constexpr Option kSettings{"--settings", "FILE",
                           "the settings file to read instead of Daylune's own"};
// Used by convert and events. "events add" declares its own --from instead, because it takes hijri
// as well.
constexpr Option kFromGregorianJalali{"--from", "gregorian|jalali",
                                      "the calendar of the date (default gregorian)"};
constexpr Option kAll{"--all", "", "read every event package, not only the active ones"};
constexpr Option kPersianDigits{"--persian-digits", "",
                                "numbers in Persian digits (not with --json)"};
// The place, zone and method of the commands that compute times (loadCliTimeSettings).
constexpr Option kLat{"--lat", "D", "latitude in degrees, -90..90"};
constexpr Option kLon{"--lon", "D", "longitude in degrees, -180..180"};
// 0 is a special value here: it selects the system's clock, summer time included, and is not a
// request for UTC.
constexpr Option kTz{"--tz", "H", "offset from UTC in hours, -14..14; 0: the system's clock"};
// The range is repeated by the "methods:" paragraph in the summary of times, which says what each
// number means; keep the two in step.
constexpr Option kMethod{"--method", "0-7", "the calculation method"};
constexpr Option kAsr{"--asr", "0|1", "asr: 0 standard, 1 Hanafi"};

// The order of the entries is the order in which the synopsis and the option list of --help show
// them. Each array stands at namespace scope because Command keeps only a std::span over it, so
// the array has to live as long as the table.
constexpr Option kTodayOptions[] = {
    {"--json", "", "print JSON"}, kPersianDigits, kHijri, kSettings};

constexpr Option kConvertOptions[] = {
    kFromGregorianJalali,
    {"--json", "", "print JSON, with where the Hijri date comes from"},
    kPersianDigits,
    kHijri,
    kSettings,
};

constexpr Option kRangeOptions[] = {kHijri, kSettings};
constexpr Option kMonthOptions[] = {kPersianDigits, kHijri, kSettings};

// The default angles 18, 0 and 17 are written out again in the summary of times. There is no
// --hijri, since the rows of --days carry Jalali and Gregorian dates only.
constexpr Option kTimesOptions[] = {
    {"--date", "YYYY-MM-DD", "the Gregorian day (default today), the first with --days"},
    kLat,
    kLon,
    kTz,
    kMethod,
    kAsr,
    {"--fajr-angle", "D", "the manual method's fajr angle (default 18)"},
    {"--maghrib-angle", "D", "the manual method's maghrib angle (default 0)"},
    {"--isha-angle", "D", "the manual method's isha angle (default 17)"},
    {"--high-lat", "middle|seventh|angle", "the rule where the night is too short"},
    {"--offset", "TIME=MIN,...", "minutes (-30..30) added to the named times"},
    {"--minutes", "", "print the minute of the day instead of HH:MM"},
    {"--days", "N", "a timetable of N days (1..3660)"},
    {"--json", "", "print JSON"},
    kPersianDigits,
    kSettings,
};

// Takes the place and zone of times but neither --method nor --asr, so parseArgs refuses those two
// as unknown flags.
constexpr Option kSkyOptions[] = {
    {"--date", "YYYY-MM-DD", "the Gregorian day (default today)"},
    kLat,
    kLon,
    kTz,
    {"--json", "", "print JSON"},
    kPersianDigits,
    kSettings,
};

// The pages printed by timetable and calendar, where they go, and the place and method of
// their times, as times takes them.
constexpr Option kPdf{"--pdf", "FILE",
                      "write the pages to this PDF file (default: a name in the "
                      "current folder, said on standard output)"};
// The brackets are part of the declaration, not decoration: they mark a value that may be left
// out, so a bare --printer is accepted and its value is then empty. The synopsis shows it as
// "[--printer [NAME]]".
constexpr Option kPrinter{"--printer", "[NAME]",
                          "print on the printer of that name, or the system's default"};
constexpr Option kPage{"--page", "a4|letter", "the paper (default a4)"};
constexpr Option kPlace{"--place", "NAME",
                        "the place's name in the header (default: the "
                        "settings', none for --lat and --lon)"};

// Both kinds of month are declared side by side; an Option has no field to say that one excludes
// another, so the table by itself does not express such a rule.
constexpr Option kTimetableOptions[] = {
    {"--month", "YYYY-MM", "a Jalali month (default this month)"},
    {"--hijri-month", "YYYY-MM", "a lunar month, e.g. 1448-09 for Ramadan"},
    kPdf,
    kPrinter,
    kPage,
    kLat,
    kLon,
    kTz,
    kMethod,
    kAsr,
    kPlace,
    kHijri,
    kSettings,
};

constexpr Option kCalendarOptions[] = {
    {"--month", "YYYY-MM", "a Jalali month (default this month)"},
    {"--year", "YYYY", "a Jalali year: twelve months and a plot of its prayer times"},
    kPdf,
    kPrinter,
    kPage,
    kLat,
    kLon,
    kTz,
    kMethod,
    kAsr,
    kPlace,
    kHijri,
    kSettings,
};

constexpr Option kEventsOptions[] = {
    kFromGregorianJalali, kAll, {"--json", "", "print JSON"}, kPersianDigits, kHijri, kSettings,
};

// --from is spelled out here rather than shared, as it accepts a third calendar, and the
// positional it applies to is called DATE.
constexpr Option kEventsAddOptions[] = {
    {"--from", "gregorian|jalali|hijri", "the calendar of DATE (default gregorian)"},
    {"--repeat", "once|yearly|monthly", "how often the event comes back (default yearly)"},
    {"--holiday", "", "the day is a holiday"},
    {"--remind", "HH:MM", "a reminder at that time"},
    {"--days-before", "N", "the reminder N (0..7) days before"},
    kHijri,
    kSettings,
};

// No --settings here, unlike the other listing commands, so giving it to "events mine" is a
// UsageError.
constexpr Option kEventsMineOptions[] = {{"--json", "", "print JSON"}};

constexpr Option kPackagesOptions[] = {{"--json", "", "print JSON"}, kSettings};

constexpr Option kLocateOptions[] = {
    kSettings,
    {"--json", "", "print JSON"},
};

constexpr Option kIcsOptions[] = {
    {"--year", "JY", "the Jalali year (default this year)"},
    kAll,
    kHijri,
    kSettings,
};

// The order of the usage.
constexpr Command kCommands[] = {
    {"today", "", 0, kTodayOptions, "today in the Jalali, Hijri and Gregorian calendars", cmdToday},
    {"convert", "YYYY-MM-DD", 1, kConvertOptions,
     "one day in all three calendars and its weekday; --json also says where the Hijri date "
     "comes from (hijriSource: published, observed, predicted or arithmetic)",
     cmdConvert},
    {"range", "FROM TO", 2, kRangeOptions,
     "every day from FROM to TO (Gregorian, inclusive): Gregorian, Jalali and Hijri dates, one "
     "line a day",
     cmdRange},
    {"month", "[JY JM]", 2, kMonthOptions,
     "a Jalali month as a grid, Saturday first, right to left; each cell: Jalali day, Gregorian "
     "day / Hijri day",
     cmdMonth},
    {"times", "", 0, kTimesOptions,
     "prayer times of a Gregorian day (default today): fajr, sunrise, dohr, asr, sunset, "
     "maghrib, isha and the Islamic midnight after it (halfway from sunset to the next fajr with "
     "methods 0 and 7, to the next sunrise with the others), HH:MM (--minutes: minute of the "
     "day; 00:00 where a time does not exist that day); with --tz 0 on the system's clock of that "
     "day, summer time included, else in "
     "the zone given; --days N (1..3660): one row a day from --date, its Jalali and Gregorian "
     "dates first; --json adds method, highLatitudeRule and zone (the offset from UTC used that "
     "day)\n"
     "methods: 0 Jafari, 1 Karachi, 2 ISNA, 3 MWL, 4 Umm al-Qura, 5 Egypt, 6 manual (the three "
     "angles, default 18, 0, 17), 7 Tehran (Institute of Geophysics: 17.7, 4.5, 14)\n"
     "--high-lat: where dawn and isha go when the night is too short: middle of the night "
     "(default), a seventh of it, or the method's angle / 60 of it\n"
     "--offset: minutes (-30..30) added to the named times, e.g. fajr=2,isha=-3\n"
     "what the options leave open comes from the settings file (--settings FILE, else Daylune's "
     "own); without one: --lat 35.7 --lon 51.4 --tz 0 --asr 0 (1: Hanafi); without a method "
     "there, the method of the place's country (7 in Iran, 4 in Saudi Arabia, 5 in Egypt and "
     "most of Africa, 1 in Pakistan, India, Bangladesh and Afghanistan, 2 in the United States "
     "and Canada, 3 elsewhere)",
     cmdTimes},
    {"sky", "", 0, kSkyOptions,
     "the Qibla from the place (degrees from true north along the great circle to the Kaaba) "
     "and the moon at the noon prayer of a Gregorian day (default today): its lit fraction, its "
     "age in days since the last new moon and its phase by the Persian name; the place and zone "
     "as for times; --json: date, noon, zone, qibla, illumination (0..1), moonAge, phase "
     "(newMoon, waxingCrescent, firstQuarter, waxingGibbous, fullMoon, waningGibbous, "
     "lastQuarter, waningCrescent) and phaseName",
     cmdSky},
    {"timetable", "", 0, kTimetableOptions,
     "a month's prayer timetable as a printed page, in Persian: a Jalali month (--month, default "
     "this month) or a lunar month (--hijri-month 1448-09 for Ramadan), one row a day with its "
     "Jalali, Hijri and Gregorian dates, the seven times and the Islamic midnight; the place, its "
     "coordinates, the method and where the Hijri dates come from in the header; holidays red, "
     "Fridays shaded; to a PDF file (--pdf FILE, else timetable-YYYY-MM.pdf in the current "
     "folder, its name on standard output) or to a printer (--printer [NAME]); place and method "
     "as times takes them",
     cmdTimetable},
    {"calendar", "", 0, kCalendarOptions,
     "a printed calendar: a Jalali month's page (--month, default this month), its days with "
     "their Gregorian and Hijri numbers, Fridays and holidays red, the month's occasions below; "
     "or a year at a glance (--year): twelve months on one page and a plot of the year's prayer "
     "times on a second; to a PDF file or a printer, as timetable",
     cmdCalendar},
    {"events", "[DATE]", 1, kEventsOptions,
     "the day's events (today by default) from the active event packages, one a line, and "
     "whether it is a holiday; --all reads every package; the user's own events are always read",
     cmdEvents},
    {"events add", "DATE TITLE", 2, kEventsAddOptions,
     "adds an event of your own on DATE (YYYY-MM-DD in the --from calendar, default gregorian), "
     "every year by default; --remind: a reminder at that time, N (0..7) days before; prints its "
     "id",
     cmdEventsAdd},
    {"events mine", "", 0, kEventsMineOptions,
     "your own events: id, calendar, repeat, date, holiday, reminder, title", cmdEventsMine},
    {"events remove", "ID", 1, {}, "deletes your event of that id", cmdEventsRemove},
    {"packages", "", 0, kPackagesOptions,
     "the event packages: file, calendar, event count, whether active, name", cmdPackages},
    // The words of a name need no quotes; up to 64 make one name.
    {"locate", "NAME", 64, kLocateOptions,
     "a place's longitude and latitude by its name, one match a line: address, longitude, "
     "latitude; through the geocoding service of the settings ([GEOCODER] host, key), else in "
     "the place list that ships with Daylune (DB/places.tsv; GeoNames, CC BY 4.0); a failed "
     "search prints the reason and exits with 1",
     cmdLocate},
    {"ics", "", 0, kIcsOptions,
     "the events of the active packages and your own for the Jalali year JY (default this year) "
     "as an iCalendar file on standard output, all-day events, holidays in the category تعطیل",
     cmdIcs},
};

// Printed as it stands, without passing through fill(), so its line breaks are the ones typed here
// and a longer line would not be wrapped. The text starts directly after the opening parenthesis;
// usage() adds the blank line before it.
constexpr std::string_view kNotes =
    R"(Dates are accepted from 1600-03-20 (Gregorian) and from the year 979 (Jalali) up to 9999.

The Hijri dates follow Iran's table of lunar months (the Calendar Center of the University of
Tehran; 1265 to 1449, 1848 to 2028) and the arithmetical calendar outside it, or the
arithmetical calendar throughout with --hijri arithmetic. The settings file's [PROGRAM]
"lunar calendar" (iran or arithmetic) and "lunar correction" (-2 to 2 days) are the defaults.
A newer table in $XDG_DATA_HOME/daylune/iran-lunar-months.tsv replaces or extends its months.
Bad input prints one line on standard error and exits with status 2.

Event packages are read from DB/events beside the program (or <prefix>/share/daylune/DB/events
when installed) and from $XDG_DATA_HOME/daylune/events (~/.local/share/daylune/events), where a
file shadows a shipped package of the same name. A package that cannot be read exits with
status 1. Your own events are kept in $XDG_DATA_HOME/daylune/events/my-events.s3db; a package
that cannot be written (locked by another program, or read-only) exits with status 1 and its
name, and nothing is written.
)";

// The layout of the usage: the synopses wrap before kSynopsisWidth, the summaries stand in a
// column from kSummaryColumn to kWidth.
constexpr std::size_t kSynopsisWidth = 90;
// Summaries get 98 - 42 = 56 columns. usageEntry() also uses this number as a byte offset, which
// works because the lines of summaryLines() begin with that many one-byte spaces.
constexpr std::size_t kSummaryColumn = 42;
constexpr std::size_t kWidth = 98;

// Columns on a terminal: UTF-8 continuation bytes take none.
std::size_t columns(std::string_view text) {
    // Counts the bytes that are not of the form 10xxxxxx, which is one per code point: the word
    // تعطیل in the summary of ics is 10 bytes but 5 columns. The cast keeps the mask independent
    // of whether char is signed.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The result has at least one element: an empty text gives one empty part, and two separators in a
// row give an empty part between them. Callers rely on this when they use front() or count the
// words. The parts are views into `text` and must not outlive what it refers to.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t at = text.find(separator);
        // When no separator is left, `at` is npos and substr() takes the whole rest, so the last
        // part is stored before the return below.
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

// Words or groups laid into lines of at most `width` columns, the first of them starting at
// column `first` (what stands before it is the caller's), the others indented by `indent`; a
// piece longer than a line stands alone.
std::vector<std::string> fill(const std::vector<std::string>& pieces, std::size_t first,
                              std::size_t indent, std::size_t width) {
    // Starts with one empty line, so even without pieces the result has a front() for the callers
    // to prefix.
    std::vector<std::string> lines{std::string()};
    // `used` counts the columns before the first piece although that text is not in the returned
    // line; the caller inserts it afterwards.
    std::size_t used = first;
    // Means that no piece is on the current line yet; an indent alone does not count. It keeps a
    // separator from being put before the first piece, and keeps an overlong piece from leaving a
    // blank line behind it.
    bool empty = true;
    for (const std::string& piece : pieces) {
        const std::size_t length = columns(piece);
        // The 1 is the space that would join the piece. A line may fill the width exactly: with 80
        // columns used and a width of 90, a piece of 9 stays and a piece of 10 moves to the next
        // line.
        if (!empty && used + 1 + length > width) {
            lines.push_back(std::string(indent, ' '));
            used = indent;
            empty = true;
        }
        if (!empty) {
            lines.back() += ' ';
            ++used;
        }
        lines.back() += piece;
        used += length;
        empty = false;
    }
    return lines;
}

// The summary's paragraphs, each filled into lines of the column from `indent` to kWidth.
std::vector<std::string> summaryLines(std::string_view summary, std::size_t indent) {
    // A '\n' in a summary forces a new line, so the four in the summary of times give five
    // paragraphs, each wrapped on its own.
    std::vector<std::string> lines;
    for (const std::string_view paragraph : split(summary, '\n')) {
        std::vector<std::string> words;
        for (const std::string_view word : split(paragraph, ' ')) words.emplace_back(word);
        // `indent` is passed twice: as the start of the first line, which fill() only counts, and
        // as the indent of the later lines, which fill() writes.
        std::vector<std::string> filled = fill(words, indent, indent, kWidth);
        // Adds the spaces that fill() left out of the first line. After this each returned line
        // begins with `indent` spaces, which usageEntry() and commandHelp() depend on when they
        // cut or overwrite that margin.
        filled.front().insert(0, indent, ' ');
        lines.insert(lines.end(), filled.begin(), filled.end());
    }
    return lines;
}

// "today", "[--json]", "[--hijri iran|arithmetic]", ...: the pieces a synopsis wraps between.
std::vector<std::string> synopsisPieces(const Command& command) {
    // The name is one piece even when it has two words, so "events add" is not broken across lines
    // and its full width can be used for the indent of the lines that follow.
    std::vector<std::string> pieces{std::string(command.name)};
    if (!command.positionals.empty()) pieces.emplace_back(command.positionals);
    for (const Option& option : command.options) {
        // Flag and value go into one piece, so a line break cannot separate "--hijri" from
        // "iran|arithmetic".
        std::string piece = "[" + std::string(option.flag);
        if (!option.value.empty()) piece += " " + std::string(option.value);
        pieces.push_back(piece + "]");
    }
    return pieces;
}

// Ends every line with '\n', the last one too, so blocks can be appended to each other directly;
// no lines give an empty text.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    return text;
}

// A command's synopsis lines followed by its summary in the column, beside the synopsis when
// that is one short line.
std::string usageEntry(std::vector<std::string> synopsis, std::string_view summary) {
    std::vector<std::string> lines = summaryLines(summary, kSummaryColumn);
    // The 2 is the smallest gap between synopsis and summary. "  locate NAME [--settings FILE]
    // [--json]" is 40 columns, so it just qualifies; one column more would put the summary on the
    // lines below.
    if (synopsis.size() == 1 && columns(synopsis[0]) + 2 <= kSummaryColumn) {
        // Pads the synopsis up to the column and appends the first summary line without its
        // margin. "  events remove ID" is 18 columns and gets 24 spaces.
        synopsis[0] += std::string(kSummaryColumn - columns(synopsis[0]), ' ') +
                       lines.front().substr(kSummaryColumn);
        // That line now stands beside the synopsis and would otherwise be printed twice.
        lines.erase(lines.begin());
    }
    return joinLines(synopsis) + joinLines(lines);
}

} // namespace

// The span refers to the constant table itself, so it and pointers to its elements stay valid for
// the whole run.
std::span<const Command> commands() {
    return kCommands;
}

// Tells a caller of findCommand() how many leading words belong to the name; the arguments start
// after them.
std::size_t nameWords(const Command& command) {
    return split(command.name, ' ').size();
}

// Compares whole words, so "event" does not match "events". For "events add 2024-03-20 Title" both
// "events" and "events add" match and the second wins; for "events 2024-03-20" only the first
// does. An empty `words` gives nullptr. The result points into the table and is not the caller's
// to free.
const Command* findCommand(std::span<const std::string> words) {
    const Command* found = nullptr;
    for (const Command& command : kCommands) {
        const std::vector<std::string_view> name = split(command.name, ' ');
        // The size test has to come first: std::equal reads as many words as the name has and does
        // not know where `words` ends.
        if (name.size() > words.size() || !std::equal(name.begin(), name.end(), words.begin()))
            continue;
        // Only a strictly longer name replaces the match, so the result does not depend on whether
        // "events" stands before or after its subcommands in the table.
        if (!found || name.size() > nameWords(*found)) found = &command;
    }
    return found;
}

std::string usage() {
    std::string text = "usage: daylune-cli COMMAND [ARGS]\n"
                       "       daylune-cli COMMAND --help\n\ncommands:\n";
    for (const Command& command : kCommands) {
        // The entry starts after two spaces, hence the 2 in both arguments. Later lines are
        // indented to stand under the first piece after the name: for "times", 2 + 5 + 1 = 8
        // columns.
        std::vector<std::string> synopsis =
            fill(synopsisPieces(command), 2, 2 + columns(command.name) + 1, kSynopsisWidth);
        // Inserted only now because fill() was told about these two columns but does not write
        // them.
        synopsis.front().insert(0, "  ");
        text += usageEntry(synopsis, command.summary);
    }
    // --help is not a Command, so its line is built by hand, with the two leading spaces already
    // in it.
    text += usageEntry({"  --help"}, "this text");
    return text + '\n' + std::string(kNotes);
}

std::string commandHelp(const Command& command) {
    const std::string head = "usage: daylune-cli ";
    // The same layout as in usage(), with `head` (19 columns) in place of the two spaces: the
    // options of "today" continue at column 19 + 5 + 1 = 25. With a line to itself the synopsis
    // may use the full kWidth.
    std::vector<std::string> synopsis = fill(synopsisPieces(command), columns(head),
                                             columns(head) + columns(command.name) + 1, kWidth);
    // joinLines() has already ended the last synopsis line, so this extra '\n' makes the blank
    // line before the summary.
    std::string text = head + joinLines(synopsis) + '\n';
    for (const std::string& line : summaryLines(command.summary, 0)) text += line + '\n';

    // Width of the widest flag with its value. It stays 0 for a command without options, such as
    // "events remove", where neither the heading nor the loop below prints anything.
    std::size_t width = 0;
    // Unlike synopsisPieces(), this leaves out the outer brackets. The same spelling serves for
    // measuring and printing, so the column fits what is printed.
    const auto spelled = [](const Option& option) {
        return std::string(option.flag) +
               (option.value.empty() ? "" : " " + std::string(option.value));
    };
    for (const Option& option : command.options) width = std::max(width, columns(spelled(option)));
    if (!command.options.empty()) text += "\noptions:\n";
    for (const Option& option : command.options) {
        const std::string left = spelled(option);
        // Two spaces before the flag and at least two after the widest one. For locate the widest
        // is "--settings FILE" with 15 columns, so the help texts start at column 19.
        const std::size_t column = 2 + width + 2;
        std::vector<std::string> help = summaryLines(option.help, column);
        // Overwrites part of the margin instead of inserting, so the help text keeps its column:
        // for "--json" in locate, 8 of the 19 spaces are replaced by 8 characters and 11 remain as
        // the gap. The removed characters are spaces, so a count of columns is also the right
        // count of bytes.
        help.front().replace(0, 2 + columns(left), "  " + left);
        text += joinLines(help);
    }

    // A command with subcommands names them.
    std::string under;
    // A subcommand's name is this name, a space and more. The length test comes first because it
    // leaves out the command itself and makes the index of the space valid; the space keeps a name
    // that merely starts with the same letters from being listed. For "events" this finds add,
    // mine and remove.
    for (const Command& other : kCommands)
        if (other.name.size() > command.name.size() && other.name.starts_with(command.name) &&
            other.name[command.name.size()] == ' ')
            under += "  daylune-cli " + std::string(other.name) + " --help\n";
    if (!under.empty()) text += "\nits subcommands:\n" + under;
    return text;
}

} // namespace cli

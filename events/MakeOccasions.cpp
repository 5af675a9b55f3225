// SPDX-License-Identifier: GPL-3.0-or-later
// daylune_make_occasions OCCASIONS.tsv PACKAGES.tsv FOLDER: builds the shipped event packages
// at build time from the table of official occasions, one package per set and calendar as
// PACKAGES.tsv names and describes them. Every row of the table lands in exactly one package, in
// the table's order, and a row the tool does not understand stops the build with its line.
//
// OCCASIONS.tsv, one occasion a line (see its header):
//     set  calendar  rule  month  day  nth  weekday  offset  year  holiday(y/n)  title
// PACKAGES.tsv, one package a line:
//     file  set  calendar  name  author  last update  provider
// Lines that start with '#' and empty lines are skipped in both.
//
// Each package is built beside its place and renamed into it, so a failed build never leaves a
// half-made package behind.
#include "Sqlite.h"

#include <charconv>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The package format: the first format's columns, then the optional rule columns. A row that
// follows a rule leaves `day` empty, so that a reader of the first format passes over it.
constexpr const char* kSchema = R"(
CREATE TABLE db_definition (name TEXT NOT NULL, value TEXT);
CREATE TABLE events (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    description TEXT,
    holiday TEXT NOT NULL CHECK (holiday IN ('y', 'n')),
    month INTEGER NOT NULL CHECK (month BETWEEN 1 AND 12),
    day INTEGER CHECK (day BETWEEN 1 AND 31),
    nth INTEGER CHECK (nth BETWEEN -31 AND 31 AND nth <> 0),
    weekday INTEGER CHECK (weekday BETWEEN 0 AND 6),
    offset INTEGER,
    year INTEGER,
    CHECK ((day IS NULL) <> (nth IS NULL)),
    CHECK (weekday IS NULL OR nth IS NOT NULL)
);
)";

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw Failure(path.string() + ": cannot be read");
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) throw Failure(path.string() + ": cannot be read");
    return text;
}

struct Line {
    std::size_t number;
    std::vector<std::string> fields;
};

// The lines that are not comments, split at tabs.
std::vector<Line> tableLines(const fs::path& path) {
    const std::string text = readFile(path);
    std::vector<Line> lines;
    std::size_t number = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        Line fields{number, {}};
        for (std::size_t from = 0;;) {
            const std::size_t tab = line.find('\t', from);
            fields.fields.emplace_back(line.substr(from, tab - from));
            if (tab == std::string_view::npos) break;
            from = tab + 1;
        }
        lines.push_back(std::move(fields));
    }
    return lines;
}

struct Package {
    std::string file, set, calendar, name, author, lastUpdate, provider;
};

struct Row {
    std::string name;
    char holiday;
    int month;
    std::optional<int> day, nth, weekday, offset, year;
};

class Occasion {
public:
    Occasion(const fs::path& file, const Line& line) : m_file(file), m_line(line) {}

    [[noreturn]] void fail(const std::string& cause) const {
        throw Failure(m_file.string() + ":" + std::to_string(m_line.number) + ": " + cause);
    }
    const std::string& field(std::size_t i) const { return m_line.fields[i]; }

    // The field as a number in [low, high], or nothing when it is empty.
    std::optional<int> number(std::size_t i, const char* what, int low, int high) const {
        const std::string& text = field(i);
        if (text.empty()) return std::nullopt;
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
            fail(std::string(what) + " \"" + text + "\" is not a number from " +
                 std::to_string(low) + " to " + std::to_string(high));
        return value;
    }
    int required(std::size_t i, const char* what, int low, int high) const {
        const std::optional<int> value = number(i, what, low, high);
        if (!value) fail(std::string("the rule \"") + field(2) + "\" needs a " + what);
        return *value;
    }
    // The fields a rule does not use stay empty.
    void unused(std::initializer_list<std::size_t> fields) const {
        static constexpr const char* kNames[] = {"",    "",        "",       "month", "day",
                                                 "nth", "weekday", "offset", "year"};
        for (const std::size_t i : fields)
            if (!field(i).empty())
                fail(std::string("the rule \"") + field(2) + "\" takes no " + kNames[i]);
    }

private:
    const fs::path& m_file;
    const Line& m_line;
};

// The package row of one occasion, by the rules of the table's header.
Row rowOf(const Occasion& o, bool hijri) {
    enum { kSet, kCalendar, kRule, kMonth, kDay, kNth, kWeekday, kOffset, kYear, kHoliday, kTitle };
    Row row;
    row.name = o.field(kTitle);
    if (row.name.empty()) o.fail("no title");
    const std::string& holiday = o.field(kHoliday);
    if (holiday != "y" && holiday != "n") o.fail("holiday \"" + holiday + "\" is neither y nor n");
    row.holiday = holiday[0];
    row.month = o.required(kMonth, "month", 1, 12);
    const int lastDay = hijri ? 30 : 31;
    // The table writes weekday 7 for a whole week in two Afghan rows (the second week of Hamal,
    // the last week of Sawr): the nth week of a month is its days 7n-6 to 7n, the last week its
    // last seven, and the row stands on the week's first day.
    constexpr int kWeek = 7;

    const std::string& rule = o.field(kRule);
    if (rule == "simple") {
        o.unused({kNth, kWeekday, kOffset, kYear});
        row.day = o.required(kDay, "day", 1, lastDay);
    } else if (rule == "end of month") {
        o.unused({kDay, kNth, kWeekday, kOffset, kYear});
        row.nth = -1;
    } else if (rule == "nth weekday of month") {
        o.unused({kDay, kOffset, kYear});
        const int nth = o.required(kNth, "nth", 1, 5);
        const int weekday = o.required(kWeekday, "weekday", 0, kWeek);
        if (weekday == kWeek) {
            row.nth = 7 * (nth - 1) + 1;
        } else {
            row.nth = nth;
            row.weekday = weekday;
        }
    } else if (rule == "last weekday of month") {
        o.unused({kDay, kNth, kYear});
        const int weekday = o.required(kWeekday, "weekday", 0, kWeek);
        row.offset = o.number(kOffset, "offset", -366, 366);
        if (weekday == kWeek) {
            row.nth = -7;
        } else {
            row.nth = -1;
            row.weekday = weekday;
        }
    } else if (rule == "single event") {
        o.unused({kNth, kWeekday, kOffset});
        row.year = o.required(kYear, "year", 1, 9999);
        // Its day as nth, so that a reader of the first format does not show it every year.
        row.nth = o.required(kDay, "day", 1, lastDay);
    } else if (rule == "nth day from") {
        // The nth day counted from month/day, that day being the first: the 256th from 1 January.
        o.unused({kWeekday, kOffset, kYear});
        row.nth = o.required(kDay, "day", 1, lastDay);
        row.offset = o.required(kNth, "nth", 1, 366) - 1;
    } else {
        o.fail("unknown rule \"" + rule + "\"");
    }
    return row;
}

void bindNumber(events::Statement& q, int index, std::optional<int> value) {
    if (value)
        q.bind(index, std::int64_t{*value});
    else
        q.bindNull(index);
}

void writePackage(const fs::path& out, const Package& package, const std::vector<Row>& rows) {
    fs::path temp = out;
    temp += ".tmp";
    fs::remove(temp);
    try {
        events::Database db(temp, events::Database::Mode::CreateWrite);
        db.exec("BEGIN");
        db.exec(kSchema);
        static constexpr const char* kCalendarKind[][2] = {
            {"jalali", "jal"}, {"hijri", "hij"}, {"gregorian", "gre"}};
        std::string kind;
        for (const auto& [calendar, code] : kCalendarKind)
            if (package.calendar == calendar) kind = code;
        const std::pair<const char*, const std::string*> definitions[] = {
            {"DB_NAME", &package.name},      {"CALENDAR", &kind},
            {"AUTHOR", &package.author},     {"LAST_UPDATE", &package.lastUpdate},
            {"PROVIDER", &package.provider},
        };
        for (const auto& [key, value] : definitions) {
            events::Statement q = db.prepare("INSERT INTO db_definition VALUES (?1, ?2)");
            q.bind(1, key);
            q.bind(2, *value);
            q.step();
        }
        {
            events::Statement q = db.prepare(
                "INSERT INTO events (name, holiday, month, day, nth, weekday, offset, year)"
                " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
            for (const Row& row : rows) {
                q.reset();
                q.bind(1, row.name);
                q.bind(2, std::string_view(&row.holiday, 1));
                q.bind(3, std::int64_t{row.month});
                bindNumber(q, 4, row.day);
                bindNumber(q, 5, row.nth);
                bindNumber(q, 6, row.weekday);
                bindNumber(q, 7, row.offset);
                bindNumber(q, 8, row.year);
                q.step();
            }
        }
        db.exec("COMMIT");
        db.close();
        fs::rename(temp, out);
    } catch (...) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: daylune_make_occasions OCCASIONS.tsv PACKAGES.tsv FOLDER\n";
        return 2;
    }
    const fs::path occasionsFile = argv[1];
    const fs::path packagesFile = argv[2];
    const fs::path folder = argv[3];
    try {
        std::vector<Package> packages;
        std::map<std::pair<std::string, std::string>, std::size_t> packageOf; // set, calendar
        for (const Line& line : tableLines(packagesFile)) {
            const std::string where = packagesFile.string() + ":" + std::to_string(line.number);
            if (line.fields.size() != 7) throw Failure(where + ": expected 7 fields");
            const std::vector<std::string>& f = line.fields;
            if (f[2] != "jalali" && f[2] != "hijri" && f[2] != "gregorian")
                throw Failure(where + ": unknown calendar \"" + f[2] + "\"");
            if (!packageOf.emplace(std::pair(f[1], f[2]), packages.size()).second)
                throw Failure(where + ": a second package for " + f[1] + " " + f[2]);
            packages.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6]});
        }

        std::vector<std::vector<Row>> rows(packages.size());
        for (const Line& line : tableLines(occasionsFile)) {
            const Occasion occasion(occasionsFile, line);
            if (line.fields.size() != 11) occasion.fail("expected 11 fields");
            const auto it = packageOf.find({line.fields[0], line.fields[1]});
            if (it == packageOf.end())
                occasion.fail("no package for " + line.fields[0] + " " + line.fields[1]);
            rows[it->second].push_back(rowOf(occasion, line.fields[1] == "hijri"));
        }

        fs::create_directories(folder);
        for (std::size_t i = 0; i < packages.size(); ++i) {
            if (rows[i].empty())
                throw Failure(packages[i].file + ": no occasion of " + packages[i].set + " " +
                              packages[i].calendar);
            writePackage(folder / packages[i].file, packages[i], rows[i]);
        }
    } catch (const std::exception& e) {
        std::cerr << "daylune_make_occasions: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

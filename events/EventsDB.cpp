// SPDX-License-Identifier: GPL-3.0-or-later
#include "EventsDB.h"

#include "DateText.h"
#include "ProgramPaths.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <system_error>
#include <tuple>

namespace fs = std::filesystem;

namespace events {

namespace {

constexpr std::string_view kExtension = ".s3db";

constexpr std::string_view kDefinitionQuery = "SELECT `value` FROM db_definition WHERE `name`=?1";

// The columns of the rules that are not a fixed day. A package may have any of them; a package
// without them is read as the first format was, and a reader of that format never sees them.
// `calendar` gives a row's own calendar where it is not the package's.
constexpr std::string_view kRuleColumns[] = {"nth", "weekday", "offset", "year", "calendar"};
constexpr std::size_t kRuleColumnCount = std::size(kRuleColumns);
using RuleColumns = std::array<bool, kRuleColumnCount>; // which of kRuleColumns the table has

bool anyOf(const RuleColumns& columns) {
    return std::find(columns.begin(), columns.end(), true) != columns.end();
}

// "`nth` IS NULL AND ..." over the rule columns the table has, joined by `join`.
std::string ruleColumnsAre(const RuleColumns& columns, std::string_view test,
                           std::string_view join) {
    std::string sql;
    for (std::size_t i = 0; i < kRuleColumnCount; ++i) {
        if (!columns[i]) continue;
        if (!sql.empty()) sql += join;
        sql += '`';
        sql += kRuleColumns[i];
        sql += "` ";
        sql += test;
    }
    return sql;
}

// The events of many days in one pass over the table, in its order: the rows whose month is one
// of the wanted months and whose day one of the wanted days, bound in that order (a month and a
// day of two different wanted days match too, and are passed over afterwards), and every row
// that follows a rule. The wanted numbers
// are bound parameters, which have no affinity, so `month` IN (...) compares exactly as
// `month`=?1 would: texts for the Jalali and Hijri numbers and integers for the Gregorian ones
// match INTEGER and TEXT columns, and an untyped column only values stored the same way. Where
// the table has rule columns the rows carry their rowid, which orders rules and days together.
// A row without a month, which stands on its day of every month, is read as a rule.
std::string eventsQuery(std::size_t months, std::size_t days, const RuleColumns& columns) {
    const auto parameters = [](std::size_t from, std::size_t count) {
        std::string list;
        for (std::size_t i = 0; i < count; ++i) {
            if (i) list += ',';
            list += '?' + std::to_string(from + i);
        }
        return list;
    };
    std::string sql = "SELECT `name`,`description`,`holiday`,`month`,`day`";
    // A table without rule columns may be WITHOUT ROWID: its rows keep SQLite's order.
    sql += anyOf(columns) ? ",rowid" : ",NULL";
    for (std::size_t i = 0; i < kRuleColumnCount; ++i) {
        sql += ',';
        sql += columns[i] ? "`" + std::string(kRuleColumns[i]) + "`" : std::string("NULL");
    }
    sql += " FROM events WHERE (`month` IN (" + parameters(1, months) + ") AND `day` IN (" +
           parameters(1 + months, days) + ")";
    if (anyOf(columns))
        sql += " AND " + ruleColumnsAre(columns, "IS NULL", " AND ") + ") OR " +
               ruleColumnsAre(columns, "IS NOT NULL", " OR ");
    else
        sql += ")";
    sql += " OR `month` IS NULL";
    return sql;
}

std::string asciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// "*.s3db" as the Windows listing matches it: the extension in any case.
bool hasPackageExtension(std::string_view name) {
    return name.size() >= kExtension.size() &&
           asciiLower(name.substr(name.size() - kExtension.size())) == kExtension;
}

// The value of the first row of that key, if any.
std::optional<std::string> definition(Database& db, std::string_view key) {
    Statement q = db.prepare(kDefinitionQuery);
    q.bind(1, key);
    if (!q.step()) return std::nullopt;
    return std::string(q.text(0));
}

std::string calendarKind(Database& db) {
    return asciiLower(definition(db, "CALENDAR").value_or(std::string()));
}

RuleColumns ruleColumnsOf(Database& db) {
    // Prepared and never run: the statement knows the table's columns.
    const Statement all = db.prepare("SELECT * FROM events");
    RuleColumns columns{};
    for (int i = 0; i < all.columnCount(); ++i) {
        const std::string name = asciiLower(all.columnName(i));
        for (std::size_t c = 0; c < kRuleColumnCount; ++c)
            if (name == kRuleColumns[c]) columns[c] = true;
    }
    return columns;
}

// A row that follows a rule. A number that is not a whole number makes it match no day.
struct RuleRow {
    std::int64_t rowid = 0;
    std::string name;
    bool holiday = false;
    bool readable = true;
    std::optional<std::int64_t> month; // none: every month
    std::optional<std::int64_t> day, nth, weekday, offset, year;
    std::string kind; // the calendar of its numbers: its own, else the package's
};

// The columns of eventsQuery's rows.
enum Column { cName, cDescription, cHoliday, cMonth, cDay, cRowid, cFirstRule };

bool isRuleRow(const Statement& q) {
    if (q.isNull(cMonth)) return true;
    for (std::size_t i = 0; i < kRuleColumnCount; ++i)
        if (!q.isNull(cFirstRule + static_cast<int>(i))) return true;
    return false;
}

RuleRow readRuleRow(const Statement& q, std::string_view packageKind) {
    RuleRow row;
    row.rowid = q.integer(cRowid).value_or(0);
    row.name = q.text(cName);
    row.holiday = asciiLower(q.text(cHoliday)) != "n";
    const auto number = [&](int column) -> std::optional<std::int64_t> {
        if (q.isNull(column)) return std::nullopt;
        const std::optional<std::int64_t> value = q.integer(column);
        if (!value) row.readable = false;
        return value;
    };
    row.month = number(cMonth);
    row.day = number(cDay);
    row.nth = number(cFirstRule + 0);
    row.weekday = number(cFirstRule + 1);
    row.offset = number(cFirstRule + 2);
    row.year = number(cFirstRule + 3);
    row.kind =
        q.isNull(cFirstRule + 4) ? std::string(packageKind) : asciiLower(q.text(cFirstRule + 4));
    return row;
}

// A day of the package's calendar as the rules look at it.
struct RuleDay {
    std::int64_t year = 0, month = 0, day = 0, monthLength = 0;
    std::int64_t weekday = 0; // 0 Saturday .. 6 Friday
};

std::uint16_t gregorianMonthLength(std::uint16_t year, std::uint16_t month) {
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return static_cast<std::uint16_t>(calendar_detail::kGregorianMonthDays[month - 1] +
                                      (month == 2 && leap ? 1 : 0));
}

RuleDay ruleDayOf(std::string_view kind, const CalendarDay& day) {
    const dateRec g = day.gregorian;
    // Julian day 0 was a Monday, so Saturday is 5 and +2 makes it 0.
    const std::int64_t weekday = (gregorianToJulianDay(g.year, g.month, g.day) + 2) % 7;
    if (kind == "hij") {
        const dateRec h = day.hijri.date;
        return {h.year, h.month, h.day, day.hijri.monthLength, weekday};
    }
    if (kind == "jal") {
        const dateRec j = day.jalali;
        return {j.year, j.month, j.day, jalaliMonthLength(j.year, j.month), weekday};
    }
    return {g.year, g.month, g.day, gregorianMonthLength(g.year, g.month), weekday};
}

// The day `offset` days before the given one, where a rule with that offset names the given one;
// nothing outside the calendars' domain.
std::optional<RuleDay> ruleDayBefore(std::string_view kind, const CalendarDay& day,
                                     std::int64_t offset) {
    constexpr std::int64_t kFirst = gregorianToJulianDay(1600, 1, 1);
    constexpr std::int64_t kLast = gregorianToJulianDay(9999, 12, 31);
    const dateRec g = day.gregorian;
    const std::int64_t own = gregorianToJulianDay(g.year, g.month, g.day);
    // The offset is the package's, any 64-bit number: it is weighed before it is subtracted.
    if (offset > own - kFirst || offset < own - kLast) return std::nullopt;
    const std::int64_t jd = own - offset;
    CalendarDay before;
    before.gregorian = julianDayToGregorian(static_cast<std::int32_t>(jd));
    before.jalali =
        gregorianToJalali(before.gregorian.year, before.gregorian.month, before.gregorian.day);
    if (kind == "hij") before.hijri = hijriDayOf(before.gregorian);
    return ruleDayOf(kind, before);
}

enum class Match {
    none,
    own,       // the rule names the day itself
    thirtieth, // the 30th of a Hijri month, on the last day of a 29-day one
};

Match matches(const RuleRow& row, const RuleDay& at, bool hijri) {
    if (!row.readable || (row.month && *row.month != at.month) ||
        (row.year && *row.year != at.year))
        return Match::none;
    if (!row.nth) {
        if (!row.day || row.weekday) return Match::none; // a weekday goes with nth
        if (*row.day == at.day) return Match::own;
        if (hijri && *row.day == 30 && at.monthLength == 29 && at.day == 29)
            return Match::thirtieth;
        return Match::none;
    }
    const std::int64_t nth = *row.nth; // from the month's end when negative: -1 the last
    if (!row.weekday)
        return (nth > 0 ? nth : at.monthLength + 1 + nth) == at.day ? Match::own : Match::none;
    if (*row.weekday != at.weekday) return Match::none;
    const std::int64_t week = nth > 0 ? (at.day - 1) / 7 + 1 : -((at.monthLength - at.day) / 7 + 1);
    return week == nth ? Match::own : Match::none;
}

} // namespace

std::vector<fs::path> packageFolders() {
    std::vector<fs::path> folders;
    if (const fs::path program = platform::programDataDir(); !program.empty())
        folders.push_back(program / "DB" / "events");
    if (const fs::path user = platform::userDataDir(); !user.empty())
        folders.push_back(user / "events");
    return folders;
}

std::vector<PackageFile> listPackages(const std::vector<fs::path>& folders) {
    std::map<std::string, fs::path> byName;
    for (const fs::path& folder : folders) {
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) continue;
        fs::directory_iterator it(folder, ec);
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
            const std::string name = utf8Path(it->path().filename());
            // The user's own events are always read, so whatever stands at their name is listed:
            // a folder there is a package that cannot be read, and said so, not one left out.
            std::error_code typeError;
            if (it->is_directory(typeError) && name != kOwnPackage) continue;
            if (hasPackageExtension(name)) byName[name] = it->path();
        }
        if (ec) throw PackageError(utf8Path(folder) + ": " + ec.message());
    }
    std::vector<PackageFile> packages;
    packages.reserve(byName.size());
    for (auto& [name, path] : byName) packages.push_back({name, std::move(path)});
    return packages;
}

bool canBeActive(std::string_view fileName) {
    return fileName.find('|') == std::string_view::npos;
}

bool isActivePackage(std::string_view fileName, std::string_view activePackages) {
    if (!canBeActive(fileName)) return false;
    while (!activePackages.empty()) {
        const std::size_t bar = activePackages.find('|');
        if (activePackages.substr(0, bar) == fileName) return true;
        if (bar == std::string_view::npos) break;
        activePackages.remove_prefix(bar + 1);
    }
    return false;
}

std::string readCalendarKind(const fs::path& file) {
    Database db(file);
    return calendarKind(db);
}

std::string DayEvents::eventsText() const {
    std::string text;
    for (const std::string& name : names) {
        text += name;
        text += '\r';
    }
    return text;
}

DayEvents dayEvents(const CalendarDay& day, std::string_view activePackages,
                    const std::vector<fs::path>& folders) {
    return daysEvents({day}, activePackages, folders).front();
}

std::vector<DayEvents> daysEvents(const std::vector<CalendarDay>& days,
                                  std::string_view activePackages,
                                  const std::vector<fs::path>& folders) {
    std::vector<DayEvents> result(days.size());
    if (days.empty()) return result;

    // A wanted month and day of a package's calendar, and the days it serves: a day's own date,
    // and the 30th on the last day of a 29-day Hijri month.
    struct Serves {
        std::size_t dayIndex;
        bool thirtieth;
    };
    using Key = std::pair<std::int64_t, std::int64_t>;
    const auto keysOf = [&](std::string_view kind) {
        std::map<Key, std::vector<Serves>> keys;
        for (std::size_t i = 0; i < days.size(); ++i) {
            const CalendarDay& d = days[i];
            if (kind == "gre") {
                keys[{d.gregorian.month, d.gregorian.day}].push_back({i, false});
            } else if (kind == "jal") {
                keys[{d.jalali.month, d.jalali.day}].push_back({i, false});
            } else {
                const dateRec h = d.hijri.date;
                keys[{h.month, h.day}].push_back({i, false});
                if (h.day == 29 && d.hijri.monthLength == 29)
                    keys[{h.month, 30}].push_back({i, true});
            }
        }
        return keys;
    };

    for (const PackageFile& package : listPackages(folders)) {
        if (!isActivePackage(package.fileName, activePackages) && package.fileName != kOwnPackage)
            continue;
        Database db(package.path);
        db.beginRead(); // one snapshot and one lock for every query
        const std::string kind = calendarKind(db);
        const bool quoted = kind == "hij" || kind == "jal";
        if (!quoted && kind != "gre") continue; // a calendar it cannot read adds nothing
        const RuleColumns columns = ruleColumnsOf(db);
        const bool rules = anyOf(columns);

        const std::map<Key, std::vector<Serves>> keys = keysOf(kind);
        std::set<std::int64_t> months, monthDays;
        for (const auto& [key, serves] : keys) {
            months.insert(key.first);
            monthDays.insert(key.second);
        }
        Statement q = db.prepare(eventsQuery(months.size(), monthDays.size(), columns));
        int at = 1;
        for (const std::set<std::int64_t>* numbers : {&months, &monthDays})
            for (const std::int64_t n : *numbers) {
                if (quoted)
                    q.bind(at++, std::to_string(n));
                else
                    q.bind(at++, n);
            }

        // Every row of a day counts: its own rows in row order, then the 30th's. Without rule
        // columns no order is asked, so it is the order in which SQLite returns them.
        struct Found {
            bool thirtieth;
            std::int64_t order;
            std::string name;
            bool holiday;
        };
        std::vector<std::vector<Found>> found(days.size());
        std::map<std::string, std::vector<RuleDay>> ruleDays; // by the rows' calendars
        std::int64_t returned = 0;
        while (q.step()) {
            const std::int64_t order = rules ? q.integer(cRowid).value_or(0) : returned++;
            if (isRuleRow(q)) {
                const RuleRow row = readRuleRow(q, kind);
                if (row.kind != "jal" && row.kind != "gre" && row.kind != "hij") continue;
                std::vector<RuleDay>& own = ruleDays[row.kind];
                if (own.empty())
                    for (const CalendarDay& d : days) own.push_back(ruleDayOf(row.kind, d));
                const std::int64_t offset = row.offset.value_or(0);
                for (std::size_t i = 0; i < days.size(); ++i) {
                    // The day the rule names before its offset.
                    const std::optional<RuleDay> day =
                        offset == 0 ? own[i] : ruleDayBefore(row.kind, days[i], offset);
                    const Match match = day ? matches(row, *day, row.kind == "hij") : Match::none;
                    if (match != Match::none)
                        found[i].push_back(
                            {match == Match::thirtieth, order, row.name, row.holiday});
                }
                continue;
            }
            // The row matched a wanted month and a wanted day, so each reads as its number; a
            // month and a day of two different wanted days name no key.
            const auto key = keys.find({q.int64(cMonth), q.int64(cDay)});
            if (key == keys.end()) continue;
            const bool holiday = asciiLower(q.text(cHoliday)) != "n";
            for (const Serves& serves : key->second)
                found[serves.dayIndex].push_back(
                    {serves.thirtieth, order, std::string(q.text(cName)), holiday});
        }

        for (std::size_t i = 0; i < days.size(); ++i) {
            std::vector<Found>& rows = found[i];
            std::stable_sort(rows.begin(), rows.end(), [](const Found& a, const Found& b) {
                return std::tie(a.thirtieth, a.order) < std::tie(b.thirtieth, b.order);
            });
            for (Found& row : rows) {
                result[i].isHoliday = result[i].isHoliday || row.holiday;
                result[i].names.push_back(withPersianLetters(row.name));
                result[i].holidays.push_back(row.holiday);
                result[i].packages.push_back(package.fileName);
            }
        }
    }
    return result;
}

std::vector<PackageRow> fillPackageList(std::string_view activePackages,
                                        const std::vector<fs::path>& folders) {
    std::vector<PackageRow> rows;
    for (const PackageFile& package : listPackages(folders)) {
        const bool active =
            isActivePackage(package.fileName, activePackages) || package.fileName == kOwnPackage;
        try {
            Database db(package.path);
            if (std::optional<std::string> name = definition(db, "DB_NAME"))
                rows.push_back({package.fileName, withPersianLetters(*name), active, {}});
        } catch (const PackageError& e) {
            // The message names the file, which the row names already.
            std::string error = e.what();
            if (const std::string prefix = utf8Path(package.path) + ": "; error.starts_with(prefix))
                error.erase(0, prefix.size());
            rows.push_back({package.fileName, {}, active, std::move(error)});
        }
    }
    return rows;
}

std::optional<std::string_view> calendarDisplayText(std::string_view kind) {
    if (kind == "hij") return "هجری قمری";
    if (kind == "gre") return "میلادی (گرگوری)";
    if (kind == "jal") return "جلالی (هجری شمسی)";
    return std::nullopt;
}

std::optional<PackageInfo> readPackageInfo(std::string_view fileName,
                                           const std::vector<fs::path>& folders) {
    // Only a listed package is opened: a name from outside never becomes a path of its own.
    const std::vector<PackageFile> packages = listPackages(folders);
    const auto it = std::find_if(packages.begin(), packages.end(),
                                 [&](const PackageFile& p) { return p.fileName == fileName; });
    if (it == packages.end())
        throw PackageError(std::string(fileName) + ": no such package in the package folders");

    Database db(it->path);
    db.beginRead(); // one snapshot for the description and the count
    PackageInfo info;
    bool any = false;
    Statement rows = db.prepare("SELECT `name`,`value` FROM db_definition");
    while (rows.step()) {
        any = true;
        const std::string_view name = rows.text(0);
        const std::string value = withPersianLetters(rows.text(1));
        if (name == "AUTHOR") {
            info.author = value;
        } else if (name == "DB_NAME") {
            info.name = value;
        } else if (name == "LAST_UPDATE") {
            info.lastUpdate = value;
        } else if (name == "PROVIDER") {
            info.provider = value;
        } else if (name == "CALENDAR") {
            // An unknown kind leaves the text that an earlier row gave.
            if (auto text = calendarDisplayText(asciiLower(rows.text(1))))
                info.calendarText = *text;
        }
    }
    if (!any) return std::nullopt;

    Statement count = db.prepare("SELECT COUNT(`id`) FROM events");
    if (count.step()) info.eventCount = count.text(0);
    return info;
}

} // namespace events

#include "EventsDB.h"

#include "ProgramPaths.h"

#include <algorithm>
#include <map>
#include <system_error>

namespace fs = std::filesystem;

namespace events {

namespace {

constexpr std::string_view kExtension = ".s3db";

constexpr std::string_view kDefinitionQuery = "SELECT `value` FROM db_definition WHERE `name`=?1";
// The events of many days in one pass. The wanted days come as a table of bound parameters,
// which have no affinity, so `month`=w.m compares exactly as `month`=?1 would: texts for the
// Jalali and Hijri numbers and integers for the Gregorian ones match INTEGER and TEXT columns,
// and an untyped column only values stored the same way. The package's table is the outer loop,
// so each day's rows come in the order a query of that day alone would return them.
std::string eventsQuery(std::size_t keys) {
    std::string sql = "WITH w(m,d,k) AS (VALUES ";
    for (std::size_t i = 0; i < keys; ++i) {
        if (i) sql += ',';
        const std::string n = std::to_string(3 * i + 1);
        sql += "(?" + n + ",?" + std::to_string(3 * i + 2) + ",?" + std::to_string(3 * i + 3) + ")";
    }
    sql += ") SELECT w.k,`name`,`description`,`holiday` FROM events CROSS JOIN w "
           "WHERE `month`=w.m AND `day`=w.d";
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
            std::error_code typeError;
            if (it->is_directory(typeError)) continue;
            const std::string name = utf8Path(it->path().filename());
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
    if (activePackages.empty() || days.empty()) return result;

    // A wanted (month, day) of a package's calendar, and the days it serves: a day's own date
    // comes first, the 30th on the last day of a 29-day Hijri month second.
    struct Key {
        std::uint16_t month, day;
        std::size_t dayIndex;
        bool fallback;
    };
    const auto keysOf = [&](std::string_view kind) {
        std::vector<Key> keys;
        for (std::size_t i = 0; i < days.size(); ++i) {
            const CalendarDay& d = days[i];
            if (kind == "gre") {
                keys.push_back({d.gregorian.month, d.gregorian.day, i, false});
            } else if (kind == "jal") {
                keys.push_back({d.jalali.month, d.jalali.day, i, false});
            } else {
                const dateRec h = d.hijri.date;
                keys.push_back({h.month, h.day, i, false});
                if (h.day == 29 && d.hijri.monthLength == 29)
                    keys.push_back({h.month, 30, i, true});
            }
        }
        return keys;
    };

    for (const PackageFile& package : listPackages(folders)) {
        if (!isActivePackage(package.fileName, activePackages)) continue;
        Database db(package.path);
        db.beginRead(); // one snapshot and one lock for both queries
        const std::string kind = calendarKind(db);
        const bool quoted = kind == "hij" || kind == "jal";
        if (!quoted && kind != "gre") continue; // a calendar it cannot read adds nothing

        // Only a day's first row counts; no order is asked, so it is the one SQLite returns
        // first. The 30th stands in only where the day has no row of its own.
        struct Found {
            std::string name;
            bool holiday = false;
            bool fallback = true;
        };
        std::vector<std::optional<Found>> found(days.size());
        const std::vector<Key> keys = keysOf(kind);
        // In batches that stay under the smallest parameter limit SQLite has had (999).
        constexpr std::size_t kBatch = 300;
        for (std::size_t from = 0; from < keys.size(); from += kBatch) {
            const std::size_t count = std::min(kBatch, keys.size() - from);
            Statement q = db.prepare(eventsQuery(count));
            for (std::size_t i = 0; i < count; ++i) {
                const Key& key = keys[from + i];
                const int at = static_cast<int>(3 * i);
                if (quoted) {
                    q.bind(at + 1, std::to_string(key.month));
                    q.bind(at + 2, std::to_string(key.day));
                } else {
                    q.bind(at + 1, std::int64_t{key.month});
                    q.bind(at + 2, std::int64_t{key.day});
                }
                q.bind(at + 3, static_cast<std::int64_t>(from + i));
            }
            while (q.step()) {
                const Key& key = keys[static_cast<std::size_t>(std::stoul(std::string(q.text(0))))];
                std::optional<Found>& slot = found[key.dayIndex];
                // The first row of the day itself wins; the first 30th stands only until then.
                if (slot && (!slot->fallback || key.fallback)) continue;
                slot = Found{std::string(q.text(1)), asciiLower(q.text(3)) != "n", key.fallback};
            }
        }
        for (std::size_t i = 0; i < days.size(); ++i) {
            if (!found[i]) continue;
            if (found[i]->holiday) result[i].isHoliday = true;
            result[i].names.push_back(std::move(found[i]->name));
        }
    }
    return result;
}

std::vector<PackageRow> fillPackageList(std::string_view activePackages,
                                        const std::vector<fs::path>& folders) {
    std::vector<PackageRow> rows;
    for (const PackageFile& package : listPackages(folders)) {
        const bool active = isActivePackage(package.fileName, activePackages);
        try {
            Database db(package.path);
            if (std::optional<std::string> name = definition(db, "DB_NAME"))
                rows.push_back({package.fileName, std::move(*name), active, {}});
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
    if (kind == "hij") return "هجري قمري";
    if (kind == "gre") return "ميلادي (گرگورين)";
    if (kind == "jal") return "جلالي (هجري شمسي)";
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
        const std::string_view value = rows.text(1);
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
            if (auto text = calendarDisplayText(asciiLower(value))) info.calendarText = *text;
        }
    }
    if (!any) return std::nullopt;

    Statement count = db.prepare("SELECT COUNT(`id`) FROM events");
    if (count.step()) info.eventCount = count.text(0);
    return info;
}

} // namespace events

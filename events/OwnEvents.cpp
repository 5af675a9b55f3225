// SPDX-License-Identifier: GPL-3.0-or-later
#include "OwnEvents.h"

#include "ProgramPaths.h"
#include "Sqlite.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace events {

namespace {

constexpr int kWriteWaitMs = 1000;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS db_definition (name TEXT NOT NULL, value TEXT);"
    "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY, name TEXT NOT NULL, "
    "description TEXT, holiday TEXT NOT NULL, month INTEGER, day INTEGER, nth INTEGER, "
    "weekday INTEGER, offset INTEGER, year INTEGER, calendar TEXT, remind TEXT, "
    "remind_days INTEGER);";

// Columns a package made by hand may lack; added before the first write that needs them.
constexpr std::string_view kOptionalColumns[][2] = {
    {"nth", "INTEGER"},   {"weekday", "INTEGER"}, {"offset", "INTEGER"},      {"year", "INTEGER"},
    {"calendar", "TEXT"}, {"remind", "TEXT"},     {"remind_days", "INTEGER"},
};

constexpr const char* kInsert =
    "INSERT INTO events (name, description, holiday, month, day, nth, year, calendar, remind, "
    "remind_days) VALUES (?1, NULL, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)";
constexpr const char* kUpdate =
    "UPDATE events SET name=?1, description=NULL, holiday=?2, month=?3, day=?4, nth=?5, "
    "weekday=NULL, offset=NULL, year=?6, calendar=?7, remind=?8, remind_days=?9 WHERE id=?10";

std::string asciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The number of characters of a UTF-8 text; nothing when it is not UTF-8 or holds a control
// character (a line break would split the event in every list that shows it).
std::optional<std::size_t> titleLength(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x06 ? 2
                                   : (lead >> 4) == 0x0E ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || i + length > text.size()) return std::nullopt;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (next & 0x3F);
        }
        constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < kMinimum[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return std::nullopt; // overlong, beyond Unicode, or a surrogate
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029)
            return std::nullopt;
        i += length;
    }
    return count;
}

std::uint16_t gregorianMonthLength(int year, int month) {
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return static_cast<std::uint16_t>(calendar_detail::kGregorianMonthDays[month - 1] +
                                      (month == 2 && leap ? 1 : 0));
}

// The longest a month of the calendar is in any year: the day a yearly event may name.
int longestMonth(EventCalendar calendar, int month) {
    switch (calendar) {
    case EventCalendar::jalali:
        return month <= 6 ? 31 : 30;
    case EventCalendar::hijri:
        return 30;
    case EventCalendar::gregorian:
        return month == 2 ? 29 : gregorianMonthLength(2001, month);
    }
    return 0;
}

// The Gregorian day of a Hijri date by hijriCalendar(), if that date exists. Iran's table and a
// correction move a month's first day a few days from the arithmetical calendar's, so the days
// around the arithmetical one are asked.
std::optional<dateRec> hijriToGregorian(int year, int month, int day) {
    // Days before 1 Muharram of the year, then before the month (30 and 29 alternately).
    const std::int64_t yearStart = 1948439 + (year - 1) * std::int64_t{354} + (3 + 11 * year) / 30;
    const std::int64_t jd = yearStart + (59 * (month - 1) + 1) / 2 + day;
    constexpr std::int64_t kFirst = gregorianToJulianDay(1600, 3, 20);
    constexpr std::int64_t kLast = gregorianToJulianDay(9999, 12, 31);
    for (std::int64_t near = jd - 8; near <= jd + 8; ++near) {
        if (near < kFirst || near > kLast) continue;
        const dateRec g = julianDayToGregorian(static_cast<std::int32_t>(near));
        const dateRec h = hijriDayOf(g).date;
        if (h.year == year && h.month == month && h.day == day) return g;
    }
    return std::nullopt;
}

// The day of the event's calendar, and its month's length, on a day.
struct Day {
    int year = 0, month = 0, day = 0, monthLength = 0;
};

Day dayIn(EventCalendar calendar, const CalendarDay& day) {
    switch (calendar) {
    case EventCalendar::jalali: {
        const dateRec j = day.jalali;
        return {j.year, j.month, j.day, jalaliMonthLength(j.year, j.month)};
    }
    case EventCalendar::hijri: {
        const dateRec h = day.hijri.date;
        return {h.year, h.month, h.day, day.hijri.monthLength};
    }
    case EventCalendar::gregorian: {
        const dateRec g = day.gregorian;
        return {g.year, g.month, g.day, gregorianMonthLength(g.year, g.month)};
    }
    }
    return {};
}

CalendarDay calendarDayAfter(dateRec gregorian, int days) {
    return calendarDayOf(julianDayToGregorian(
        gregorianToJulianDay(gregorian.year, gregorian.month, gregorian.day) + days));
}

// A write: the folder and the package made when missing, then one transaction that fails at
// once when another program holds the file.
class Writer {
public:
    explicit Writer(const fs::path& file)
        : m_db((makeFolder(file), file), Database::Mode::CreateWrite) {
        // A reader (the tray program looking at the change just made) holds the file for
        // moments; a writer that holds it longer is reported.
        m_db.setBusyTimeout(kWriteWaitMs);
        m_db.exec("BEGIN IMMEDIATE");
        m_db.exec(kSchema);
        std::set<std::string> have;
        {
            const Statement all = m_db.prepare("SELECT * FROM events");
            for (int i = 0; i < all.columnCount(); ++i) have.insert(asciiLower(all.columnName(i)));
        }
        for (const auto& [name, type] : kOptionalColumns)
            if (!have.count(std::string(name)))
                m_db.exec("ALTER TABLE events ADD COLUMN `" + std::string(name) + "` " +
                          std::string(type));
        Statement count = m_db.prepare("SELECT COUNT(*) FROM db_definition");
        if (count.step() && count.int64(0) == 0) {
            Statement add = m_db.prepare("INSERT INTO db_definition VALUES (?1, ?2)");
            const std::pair<std::string_view, std::string_view> rows[] = {
                {"DB_NAME", kOwnPackageName}, {"CALENDAR", "jal"}, {"AUTHOR", "Daylune"}};
            for (const auto& [name, value] : rows) {
                add.bind(1, name);
                add.bind(2, value);
                add.step();
                add.reset();
            }
        }
    }
    ~Writer() {
        // Not committed: the transaction is rolled back and the file stays as it was.
        if (!m_committed) {
            try {
                m_db.exec("ROLLBACK");
            } catch (const PackageError&) {
            }
        }
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    Database& db() { return m_db; }
    void commit() {
        m_db.exec("COMMIT");
        m_committed = true;
        m_db.close();
    }

private:
    // The folder and the package are the user's alone, as the settings file is, whatever the
    // umask: the events are private. The package is made empty and private before SQLite opens
    // it, which takes an empty file for a new database and gives its journal the package's mode.
    static void makeFolder(const fs::path& file) {
        std::error_code ec;
        const fs::path folder = file.parent_path();
        if (fs::create_directories(folder, ec))
            fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
        if (ec) throw PackageError(utf8Path(folder) + ": " + ec.message());
#ifndef _WIN32
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::fchmod(fd, 0600); // the umask could have taken the owner's own permissions
            ::close(fd);
        } else if (errno != EEXIST) {
            throw PackageError(utf8Path(file) + ": " + std::strerror(errno));
        }
#endif
    }

    Database m_db;
    bool m_committed = false;
};

void bindEvent(Statement& q, const OwnEvent& e) {
    q.bind(1, e.title);
    q.bind(2, std::string_view(e.holiday ? "y" : "n"));
    if (e.repeat == Repeat::monthly)
        q.bindNull(3);
    else
        q.bind(3, std::int64_t{e.month});
    // A Jalali date of every year or every month reads right to a reader of the first format;
    // any other is given by nth, which that reader passes over.
    const bool plainDay = e.calendar == EventCalendar::jalali && e.repeat != Repeat::once;
    if (plainDay) {
        q.bind(4, std::int64_t{e.day});
        q.bindNull(5);
    } else {
        q.bindNull(4);
        q.bind(5, std::int64_t{e.calendar == EventCalendar::hijri && e.day == 30 ? -1 : e.day});
    }
    if (e.repeat == Repeat::once)
        q.bind(6, std::int64_t{e.year});
    else
        q.bindNull(6);
    q.bind(7, calendarKind(e.calendar));
    if (e.remindMinute) {
        q.bind(8, clockText(*e.remindMinute));
        q.bind(9, std::int64_t{e.daysBefore});
    } else {
        q.bindNull(8);
        q.bindNull(9);
    }
}

void check(const fs::path& file, const OwnEvent& event) {
    if (const auto problem = checkEvent(event))
        throw PackageError(utf8Path(file) + ": " + std::string(problemText(*problem)));
}

} // namespace

fs::path ownPackagePath() {
    const fs::path user = platform::userDataDir();
    return user.empty() ? fs::path() : user / "events" / std::string(kOwnPackage);
}

std::string_view calendarKind(EventCalendar calendar) noexcept {
    switch (calendar) {
    case EventCalendar::jalali:
        return "jal";
    case EventCalendar::hijri:
        return "hij";
    case EventCalendar::gregorian:
        return "gre";
    }
    return "jal";
}

std::optional<EventCalendar> calendarOfKind(std::string_view kind) noexcept {
    if (kind == "jal") return EventCalendar::jalali;
    if (kind == "hij") return EventCalendar::hijri;
    if (kind == "gre") return EventCalendar::gregorian;
    return std::nullopt;
}

std::optional<EventProblem> checkEvent(const OwnEvent& e) {
    const std::optional<std::size_t> length = titleLength(e.title);
    if (!length) return EventProblem::badTitle;
    if (e.title.find_first_not_of(' ') == std::string::npos) return EventProblem::emptyTitle;
    if (*length > kMaxTitleLength) return EventProblem::longTitle;
    if (e.remindMinute && (*e.remindMinute < 0 || *e.remindMinute > 1439 || e.daysBefore < 0 ||
                           e.daysBefore > kMaxDaysBefore))
        return EventProblem::badReminder;
    if (e.repeat != Repeat::monthly && (e.month < 1 || e.month > 12))
        return EventProblem::noSuchDate;
    const int month = e.repeat == Repeat::monthly ? 1 : e.month; // every calendar's month 1 is long
    if (e.day < 1 || e.day > longestMonth(e.calendar, month)) return EventProblem::noSuchDate;
    if (e.repeat != Repeat::once) return std::nullopt;
    switch (e.calendar) {
    case EventCalendar::jalali: {
        if (e.year < kFirstJalaliDay.year || e.year > kLastJalaliDay.year)
            return EventProblem::outOfRange;
        const dateRec j{static_cast<std::uint16_t>(e.year), static_cast<std::uint16_t>(e.month),
                        static_cast<std::uint16_t>(e.day)};
        if (!isValidJalali(j)) return EventProblem::noSuchDate;
        break;
    }
    case EventCalendar::gregorian: {
        if (e.year < kFirstGregorianDay.year || e.year > 9999) return EventProblem::outOfRange;
        if (e.day > gregorianMonthLength(e.year, e.month)) return EventProblem::noSuchDate;
        const dateRec g{static_cast<std::uint16_t>(e.year), static_cast<std::uint16_t>(e.month),
                        static_cast<std::uint16_t>(e.day)};
        if (!isValidGregorian(g)) return EventProblem::outOfRange;
        break;
    }
    case EventCalendar::hijri: {
        if (hijriToGregorian(e.year, e.month, e.day)) break;
        const int first = hijriDayOf(kFirstGregorianDay).date.year;
        const int last = hijriDayOf({9999, 12, 31}).date.year;
        return e.year < first || e.year > last ? EventProblem::outOfRange
                                               : EventProblem::noSuchDate;
        break;
    }
    }
    return std::nullopt;
}

std::string_view problemText(EventProblem problem) noexcept {
    switch (problem) {
    case EventProblem::emptyTitle:
        return "عنوان رویداد خالی است.";
    case EventProblem::longTitle:
        return "عنوان رویداد بیش از ۲۰۰ نویسه است.";
    case EventProblem::badTitle:
        return "عنوان رویداد نویسه‌ای دارد که نمی‌شود نگه "
               "داشت "
               "(مانند "
               "شکستن "
               "سطر).";
    case EventProblem::noSuchDate:
        return "این تاریخ در تقویم انتخاب‌شده وجود ندارد.";
    case EventProblem::outOfRange:
        return "سال رویداد بیرون از بازه‌ی تقویم‌هاست.";
    case EventProblem::badReminder:
        return "ساعت یادآوری باید از ۰۰:۰۰ تا ۲۳:۵۹ و روزهای پیش از آن از ۰ تا ۷ باشد.";
    }
    return {};
}

std::vector<OwnEvent> readOwnEvents(const fs::path& file) {
    std::error_code ec;
    // Nothing at the path is no events; anything else, a link to nothing included, is a package
    // that must read or be reported.
    if (file.empty() || fs::symlink_status(file, ec).type() == fs::file_type::not_found) return {};
    Database db(file);
    db.beginRead();
    std::string packageKind = "jal";
    {
        Statement q = db.prepare("SELECT `value` FROM db_definition WHERE `name`='CALENDAR'");
        if (q.step()) packageKind = asciiLower(q.text(0));
    }
    Statement q = db.prepare("SELECT * FROM events ORDER BY rowid");
    std::vector<int> at(16, -1);
    enum {
        cId,
        cName,
        cHoliday,
        cMonth,
        cDay,
        cNth,
        cWeekday,
        cOffset,
        cYear,
        cCalendar,
        cRemind,
        cRemindDays
    };
    constexpr std::string_view kNames[] = {"id",   "name",     "holiday", "month",
                                           "day",  "nth",      "weekday", "offset",
                                           "year", "calendar", "remind",  "remind_days"};
    for (int i = 0; i < q.columnCount(); ++i)
        for (std::size_t k = 0; k < std::size(kNames); ++k)
            if (asciiLower(q.columnName(i)) == kNames[k]) at[k] = i;
    const auto number = [&](int column) -> std::optional<std::int64_t> {
        if (at[column] < 0 || q.isNull(at[column])) return std::nullopt;
        return q.integer(at[column]);
    };
    const auto present = [&](int column) { return at[column] >= 0 && !q.isNull(at[column]); };

    std::vector<OwnEvent> events;
    while (q.step()) {
        // Rows a hand may have added that are not one of ours (a weekday rule, an offset) are
        // left to the package readers.
        if (present(cWeekday) || present(cOffset) || at[cName] < 0) continue;
        OwnEvent e;
        e.id = number(cId).value_or(0);
        e.title = q.text(at[cName]);
        e.holiday = at[cHoliday] >= 0 && asciiLower(q.text(at[cHoliday])) != "n";
        const std::optional<EventCalendar> calendar =
            calendarOfKind(present(cCalendar) ? asciiLower(q.text(at[cCalendar])) : packageKind);
        if (!calendar) continue;
        e.calendar = *calendar;
        const auto year = number(cYear), month = number(cMonth), day = number(cDay),
                   nth = number(cNth);
        if ((present(cYear) && !year) || (present(cMonth) && !month)) continue;
        e.repeat = year ? Repeat::once : month ? Repeat::yearly : Repeat::monthly;
        if (e.repeat == Repeat::monthly && year) continue;
        e.year = static_cast<int>(year.value_or(0));
        e.month = static_cast<int>(month.value_or(0));
        if (day && !nth)
            e.day = static_cast<int>(*day);
        else if (nth && !day)
            e.day = *nth == -1 && e.calendar == EventCalendar::hijri ? 30 : static_cast<int>(*nth);
        else
            continue;
        if (present(cRemind)) {
            e.remindMinute = parseClock(q.text(at[cRemind]));
            e.daysBefore = static_cast<int>(number(cRemindDays).value_or(0));
        }
        if (e.id == 0 || checkEvent(e)) continue;
        events.push_back(std::move(e));
    }
    return events;
}

std::int64_t addOwnEvent(const fs::path& file, const OwnEvent& event) {
    check(file, event);
    Writer writer(file);
    std::int64_t added = 0;
    {
        Statement q = writer.db().prepare(kInsert);
        bindEvent(q, event);
        q.step();
        Statement id = writer.db().prepare("SELECT last_insert_rowid()");
        if (id.step()) added = id.int64(0);
    } // finalized before the commit closes the file
    writer.commit();
    return added;
}

bool changeOwnEvent(const fs::path& file, const OwnEvent& event) {
    check(file, event);
    std::error_code ec;
    if (!fs::exists(file, ec)) return false;
    Writer writer(file);
    bool changed = false;
    {
        Statement q = writer.db().prepare(kUpdate);
        bindEvent(q, event);
        q.bind(10, event.id);
        q.step();
        Statement count = writer.db().prepare("SELECT changes()");
        changed = count.step() && count.int64(0) > 0;
    }
    writer.commit();
    return changed;
}

bool removeOwnEvent(const fs::path& file, std::int64_t id) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return false;
    Writer writer(file);
    bool removed = false;
    {
        Statement q = writer.db().prepare("DELETE FROM events WHERE id=?1");
        q.bind(1, id);
        q.step();
        Statement count = writer.db().prepare("SELECT changes()");
        removed = count.step() && count.int64(0) > 0;
    }
    writer.commit();
    return removed;
}

bool occursOn(const OwnEvent& e, const CalendarDay& day) {
    const Day at = dayIn(e.calendar, day);
    if (e.repeat == Repeat::once && at.year != e.year) return false;
    if (e.repeat != Repeat::monthly && at.month != e.month) return false;
    if (at.day == e.day) return true;
    // The Hijri 30th is the month's last day.
    return e.calendar == EventCalendar::hijri && e.day == 30 && at.monthLength == 29 &&
           at.day == 29;
}

std::vector<OwnEvent> ownEventsOn(const std::vector<OwnEvent>& events, const CalendarDay& day) {
    std::vector<OwnEvent> on;
    for (const OwnEvent& e : events)
        if (occursOn(e, day)) on.push_back(e);
    return on;
}

std::vector<OwnEvent> remindersAt(const std::vector<OwnEvent>& events, dateRec day, int minute) {
    std::vector<OwnEvent> due;
    for (const OwnEvent& e : events)
        if (e.remindMinute == minute && occursOn(e, calendarDayAfter(day, e.daysBefore)))
            due.push_back(e);
    return due;
}

std::optional<DueReminders> nextReminders(const std::vector<OwnEvent>& events, dateRec today,
                                          int nowMinute, int days) {
    std::optional<DueReminders> best;
    for (const OwnEvent& e : events) {
        if (!e.remindMinute) continue;
        for (int offset = 0; offset < days; ++offset) {
            const ReminderTime at{offset, *e.remindMinute};
            if (offset == 0 && at.minute <= nowMinute) continue;
            if (best && at > best->at) break;
            if (!occursOn(e, calendarDayAfter(today, offset + e.daysBefore))) continue;
            if (!best || at < best->at) best = DueReminders{at, {}};
            best->events.push_back(e);
            break;
        }
    }
    return best;
}

std::string reminderText(const OwnEvent& event, Digits digits) {
    if (event.daysBefore == 0) return event.title;
    if (event.daysBefore == 1) return event.title + " — فردا";
    return event.title + " — " + inDigits(std::to_string(event.daysBefore), digits) + " روز دیگر";
}

std::string clockText(int minute) {
    const int hour = minute / 60, rest = minute % 60;
    return {static_cast<char>('0' + hour / 10), static_cast<char>('0' + hour % 10), ':',
            static_cast<char>('0' + rest / 10), static_cast<char>('0' + rest % 10)};
}

std::optional<int> parseClock(std::string_view text) {
    const auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    // "H:MM" or "HH:MM".
    if (text.size() == 4) return parseClock("0" + std::string(text));
    if (text.size() != 5 || !digit(0) || !digit(1) || text[2] != ':' || !digit(3) || !digit(4))
        return std::nullopt;
    const int hour = (text[0] - '0') * 10 + (text[1] - '0');
    const int minute = (text[3] - '0') * 10 + (text[4] - '0');
    if (hour > 23 || minute > 59) return std::nullopt;
    return hour * 60 + minute;
}

} // namespace events

// SPDX-License-Identifier: GPL-3.0-or-later
#include "HijriCalendar.h"

#include "IranLunarMonths.h"
#include "SmallFile.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <system_error>
#include <utility>

namespace {

bool isArithmeticLeap(std::uint32_t year) noexcept {
    return (14 + 11 * year) % 30 < 11;
}

std::uint16_t arithmeticMonthLength(dateRec h) noexcept {
    if (h.month == 12) return isArithmeticLeap(h.year) ? 30 : 29;
    return h.month % 2 == 1 ? 30 : 29;
}

std::int32_t julianDayOf(dateRec g) noexcept {
    return gregorianToJulianDay(g.year, g.month, g.day);
}

// How many days to add to a day so that the arithmetical calendar gives the month's first day
// on the table's first day of that month. The two calendars part by a few days at most.
std::int32_t arithmeticShift(const LunarMonth& m, std::int32_t firstJd) {
    for (std::int32_t shift = 0; shift <= 15; ++shift)
        for (const std::int32_t s : {shift, -shift})
            if (julianDayToHijri(firstJd + s) == dateRec{m.year, m.month, 1}) return s;
    throw LunarTableError(std::to_string(m.year) + "/" + std::to_string(m.month) +
                          " begins more than 15 days away from the arithmetical calendar");
}

std::string where(const LunarMonth& m) {
    if (m.file.empty()) return "the built-in table";
    return m.file + ":" + std::to_string(m.line);
}

std::string monthName(const LunarMonth& m) {
    return std::to_string(m.year) + "/" + std::to_string(m.month);
}

bool monthBefore(const LunarMonth& a, const LunarMonth& b) {
    return std::pair(a.year, a.month) < std::pair(b.year, b.month);
}

std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// The next field, up to a tab or a space; `rest` moves past it and the blanks after it.
std::string_view nextField(std::string_view& rest) {
    std::size_t end = 0;
    while (end < rest.size() && rest[end] != '\t' && rest[end] != ' ') ++end;
    const std::string_view field = rest.substr(0, end);
    while (end < rest.size() && (rest[end] == '\t' || rest[end] == ' ')) ++end;
    rest.remove_prefix(end);
    return field;
}

bool readNumber(std::string_view text, std::uint16_t& out) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value > 0xFFFF) return false;
    out = static_cast<std::uint16_t>(value);
    return true;
}

bool readIsoDate(std::string_view text, dateRec& out) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    dateRec d;
    if (!readNumber(text.substr(0, 4), d.year) || !readNumber(text.substr(5, 2), d.month) ||
        !readNumber(text.substr(8, 2), d.day))
        return false;
    if (d.year < 1600 || d.month < 1 || d.month > 12 || d.day < 1) return false;
    const std::uint16_t days = d.month == 2 && calendar_detail::isGregorianLeap(d.year)
                                   ? 29
                                   : calendar_detail::kGregorianMonthDays[d.month - 1];
    if (d.day > days) return false;
    out = d;
    return true;
}

bool readSource(std::string_view text, HijriSource& out) {
    for (const HijriSource s :
         {HijriSource::published, HijriSource::observed, HijriSource::predicted}) {
        if (text == hijriSourceName(s)) {
            out = s;
            return true;
        }
    }
    return false;
}

} // namespace

HijriDay arithmeticHijriDay(std::int32_t jd) noexcept {
    const dateRec h = julianDayToHijri(jd);
    return {h, arithmeticMonthLength(h), HijriSource::arithmetic};
}

std::string_view hijriSourceName(HijriSource source) noexcept {
    switch (source) {
    case HijriSource::published:
        return "published";
    case HijriSource::observed:
        return "observed";
    case HijriSource::predicted:
        return "predicted";
    case HijriSource::arithmetic:
        return "arithmetic";
    }
    return "arithmetic";
}

std::vector<LunarMonth> parseLunarTable(std::string_view text, std::string_view fileName) {
    std::vector<LunarMonth> rows;
    std::uint32_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (lineNumber == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
        line = trimmed(line);
        if (line.empty() || line.front() == '#') continue;

        const auto fail = [&](const std::string& cause) {
            return LunarTableError(std::string(fileName) + ":" + std::to_string(lineNumber) + ": " +
                                   cause);
        };
        LunarMonth m;
        const std::string_view year = nextField(line);
        const std::string_view month = nextField(line);
        const std::string_view first = nextField(line);
        const std::string_view status = nextField(line);
        if (status.empty())
            throw fail("a line needs a Hijri year, a month, a first day and a status");
        if (!readNumber(year, m.year) || m.year < 1)
            throw fail("'" + std::string(year) + "' is not a Hijri year");
        if (!readNumber(month, m.month) || m.month < 1 || m.month > 12)
            throw fail("'" + std::string(month) + "' is not a month from 1 to 12");
        if (!readIsoDate(first, m.firstDay))
            throw fail("'" + std::string(first) + "' is not a Gregorian day YYYY-MM-DD from 1600");
        if (!readSource(status, m.source))
            throw fail("'" + std::string(status) +
                       "' is not a status: published, observed or predicted");
        m.origin = std::string(line);
        m.file = std::string(fileName);
        m.line = lineNumber;
        rows.push_back(std::move(m));
    }
    return rows;
}

LunarTable::LunarTable(std::vector<LunarMonth> months) : m_months(std::move(months)) {
    // A table file lists its months in order; sorting only what is not spares the start.
    if (!std::is_sorted(m_months.begin(), m_months.end(), monthBefore))
        std::stable_sort(m_months.begin(), m_months.end(), monthBefore);
    m_starts.reserve(m_months.size());
    for (std::size_t i = 0; i < m_months.size(); ++i) {
        const LunarMonth& m = m_months[i];
        m_starts.push_back(
            {julianDayOf(m.firstDay), m.year, static_cast<std::uint8_t>(m.month), m.source});
        if (i == 0) continue;
        const LunarMonth& prev = m_months[i - 1];
        // Blame the row a file brought, not the built-in one it meets.
        const LunarMonth& blamed = m.file.empty() ? prev : m;
        if (!monthBefore(prev, m))
            throw LunarTableError(where(blamed) + ": the month " + monthName(m) +
                                  " is listed twice");
        const bool next = m.month == prev.month + 1 ||
                          (m.month == 1 && prev.month == 12 && m.year == prev.year + 1);
        if (!next)
            throw LunarTableError(where(blamed) + ": the months between " + monthName(prev) +
                                  " and " + monthName(m) + " are missing");
        const std::int32_t length = m_starts[i].firstJd - m_starts[i - 1].firstJd;
        if (length != 29 && length != 30)
            throw LunarTableError(where(blamed) + ": " + monthName(m) + " would make " +
                                  monthName(prev) + " " + std::to_string(length) +
                                  " days long; a month has 29 or 30 days");
    }
    if (m_months.empty()) return;
    const auto shiftOf = [this](std::size_t i) {
        try {
            return arithmeticShift(m_months[i], m_starts[i].firstJd);
        } catch (const LunarTableError& e) {
            throw LunarTableError(where(m_months[i]) + ": " + e.what());
        }
    };
    m_shiftBefore = shiftOf(0);
    m_shiftAfter = shiftOf(m_months.size() - 1);
}

LunarTable LunarTable::withRows(std::vector<LunarMonth> rows) const {
    if (!std::is_sorted(rows.begin(), rows.end(), monthBefore))
        std::stable_sort(rows.begin(), rows.end(), monthBefore);
    for (std::size_t i = 1; i < rows.size(); ++i)
        // Two rows of one month in the same file are a mistake, not an override.
        if (!monthBefore(rows[i - 1], rows[i]))
            throw LunarTableError(where(rows[i]) + ": the month " + monthName(rows[i]) +
                                  " is listed twice");
    // Both lists are in order: merge them, a row of the file replacing the table's month.
    std::vector<LunarMonth> merged;
    merged.reserve(m_months.size() + rows.size());
    auto mine = m_months.begin();
    for (LunarMonth& row : rows) {
        while (mine != m_months.end() && monthBefore(*mine, row)) merged.push_back(*mine++);
        if (mine != m_months.end() && !monthBefore(row, *mine)) ++mine;
        merged.push_back(std::move(row));
    }
    merged.insert(merged.end(), mine, m_months.end());
    return LunarTable(std::move(merged));
}

HijriDay LunarTable::dayOf(std::int32_t jd) const noexcept {
    if (m_starts.empty()) return arithmeticHijriDay(jd);
    if (jd < m_starts.front().firstJd) return arithmeticHijriDay(jd + m_shiftBefore);
    const Start& last = m_starts.back();
    if (jd >= last.firstJd) {
        HijriDay d = arithmeticHijriDay(jd + m_shiftAfter);
        if (d.date.year == last.year && d.date.month == last.month) d.source = last.source;
        return d;
    }
    // Months are consecutive, so the mean month (29.530589 days) lands on the month or a row
    // beside it; the loops step the rest of the way.
    const std::int32_t since = jd - m_starts.front().firstJd; // [0, the table's days)
    auto i = static_cast<std::size_t>((static_cast<std::int64_t>(since) * 1000000) / 29530589);
    i = std::min(i, m_starts.size() - 2);
    while (m_starts[i].firstJd > jd) --i;
    while (m_starts[i + 1].firstJd <= jd) ++i;
    const Start& m = m_starts[i];
    return {{m.year, m.month, static_cast<std::uint16_t>(jd - m.firstJd + 1)},
            static_cast<std::uint16_t>(m_starts[i + 1].firstJd - m.firstJd),
            m.source};
}

std::shared_ptr<const LunarTable> iranLunarTable() {
    static const std::shared_ptr<const LunarTable> table = [] {
        std::vector<LunarMonth> months;
        months.reserve(kIranLunarMonthCount);
        for (std::size_t i = 0; i < kIranLunarMonthCount; ++i) {
            const IranLunarMonthRow& r = kIranLunarMonths[i];
            months.push_back({r.year, r.month, {r.gy, r.gm, r.gd}, r.source, r.origin, {}, 0});
        }
        return std::make_shared<const LunarTable>(std::move(months));
    }();
    return table;
}

std::shared_ptr<const LunarTable>
iranLunarTableWithFiles(const std::vector<std::filesystem::path>& files,
                        std::vector<std::string>& errors) {
    std::shared_ptr<const LunarTable> table = iranLunarTable();
    for (const std::filesystem::path& file : files) {
        const std::u8string u8 = file.u8string();
        const std::string name(u8.begin(), u8.end());
        std::optional<std::string> text;
        try {
            text = platform::readSmallFile(file, kMaxLunarTableBytes);
        } catch (const platform::SmallFileError& e) {
            errors.emplace_back(e.what());
            continue;
        }
        if (!text) continue;
        try {
            table =
                std::make_shared<const LunarTable>(table->withRows(parseLunarTable(*text, name)));
        } catch (const LunarTableError& e) {
            errors.emplace_back(e.what());
        }
    }
    return table;
}

namespace {
HijriCalendar& activeCalendar() noexcept {
    static HijriCalendar calendar;
    return calendar;
}
} // namespace

const HijriCalendar& hijriCalendar() noexcept {
    return activeCalendar();
}

void setHijriCalendar(HijriCalendar calendar) {
    calendar.correction =
        std::clamp(calendar.correction, -kMaxHijriCorrection, kMaxHijriCorrection);
    activeCalendar() = std::move(calendar);
}

CalendarDay calendarDayOf(dateRec gregorian) noexcept {
    return {gregorian, gregorianToJalali(gregorian.year, gregorian.month, gregorian.day),
            hijriDayOf(gregorian)};
}

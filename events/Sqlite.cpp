// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sqlite.h"

#include <sqlite3.h>

#include <charconv>
#include <climits>
#include <system_error>
#include <utility>

namespace events {

namespace {

namespace fs = std::filesystem;

// SQLite opens whatever the path names: a FIFO (at the package's path or its journal's) would
// hold the open until some writer came, a device would be read as a database. Only a regular
// file, or nothing yet, is opened.
void requireRegularOrAbsent(const fs::path& path) {
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(path, ec);
    if (link.type() == fs::file_type::not_found) return;
    const fs::file_status target = fs::status(path, ec);
    if (target.type() == fs::file_type::regular) return;
    throw PackageError(utf8Path(path) + ": " +
                       (target.type() == fs::file_type::not_found
                            ? std::string("a link to nothing")
                            : std::string("not a regular file")));
}

} // namespace

std::string utf8Path(const std::filesystem::path& path) {
#ifdef _WIN32
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
#else
    return path.string();
#endif
}

Database::Database(const std::filesystem::path& file, Mode mode) : m_file(file) {
    const int flags =
        mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    requireRegularOrAbsent(file);
    for (const char* companion : {"-journal", "-wal"}) {
        fs::path side = file;
        side += companion;
        requireRegularOrAbsent(side);
    }
    const int rc = sqlite3_open_v2(utf8Path(file).c_str(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite hands back a connection even when the open fails; it carries the message.
        const std::string message = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw PackageError(utf8Path(m_file) + ": " + message);
    }
    // A locked package is not waited for.
    sqlite3_busy_timeout(m_db, 0);
    sqlite3_extended_result_codes(m_db, 1);
    // The days a query asks for become a small table of SQLite's own; in memory it costs
    // microseconds, in a temporary file (the default) a millisecond of system calls.
    if (sqlite3_exec(m_db, "PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(m_db);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw PackageError(utf8Path(m_file) + ": " + message);
    }
}

Database::~Database() {
    sqlite3_close_v2(m_db);
}

void Database::close() {
    if (!m_db) return;
    if (sqlite3_close(m_db) != SQLITE_OK) fail();
    m_db = nullptr;
}

void Database::fail() const {
    throw PackageError(utf8Path(m_file) + ": " +
                       (m_db ? sqlite3_errmsg(m_db) : "the database is closed"));
}

Statement Database::prepare(std::string_view sql) {
    if (!m_db || sql.size() > INT_MAX) fail();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(stmt);
        fail();
    }
    return Statement(*this, stmt);
}

void Database::exec(const std::string& sql) {
    if (!m_db) fail();
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(m_db);
        sqlite3_free(error);
        throw PackageError(utf8Path(m_file) + ": " + message);
    }
}

void Database::setBusyTimeout(int milliseconds) {
    if (!m_db) fail();
    sqlite3_busy_timeout(m_db, milliseconds);
}

void Database::beginRead() {
    // BEGIN alone defers the lock to the first statement that reads, and preparing a query
    // reads the schema under a lock of its own; reading the schema cookie, which needs no
    // schema, takes the lock for the transaction at once.
    exec("BEGIN; PRAGMA schema_version");
}

Statement::~Statement() {
    sqlite3_finalize(m_stmt);
}

Statement::Statement(Statement&& other) noexcept
    : m_db(other.m_db), m_stmt(std::exchange(other.m_stmt, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_db = other.m_db;
        m_stmt = std::exchange(other.m_stmt, nullptr);
    }
    return *this;
}

void Statement::bind(int index, std::string_view text) {
    if (text.size() > INT_MAX ||
        sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        m_db->fail();
}

void Statement::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK) m_db->fail();
}

void Statement::bindNull(int index) {
    if (sqlite3_bind_null(m_stmt, index) != SQLITE_OK) m_db->fail();
}

void Statement::reset() {
    // A failure of the last step was reported by that step; reset only repeats it.
    sqlite3_reset(m_stmt);
}

bool Statement::step() {
    switch (sqlite3_step(m_stmt)) {
    case SQLITE_ROW:
        return true;
    case SQLITE_DONE:
        return false;
    default:
        m_db->fail();
    }
}

std::string_view Statement::text(int column) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    if (!p) return {};
    return {p, static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column))};
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

std::optional<std::int64_t> Statement::integer(int column) const {
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(m_stmt, column);
    case SQLITE_TEXT: {
        const std::string_view digits = text(column);
        std::int64_t value = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
        return value;
    }
    default:
        return std::nullopt;
    }
}

std::int64_t Statement::int64(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

int Statement::columnCount() const {
    return sqlite3_column_count(m_stmt);
}

std::string_view Statement::columnName(int column) const {
    const char* name = sqlite3_column_name(m_stmt, column);
    return name ? std::string_view(name) : std::string_view();
}

} // namespace events

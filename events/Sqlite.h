// SPDX-License-Identifier: GPL-3.0-or-later
// A small owner of an SQLite connection and its statements, so that no path through the
// package readers, error paths included, leaves a handle open.
//
//     Database db(file);                                   // read-only, busy time-out 0
//     Statement q = db.prepare("SELECT `value` FROM db_definition WHERE `name`=?1");
//     q.bind(1, "CALENDAR");
//     while (q.step()) use(q.text(0));
//
// Every failure throws a PackageError whose message is "<file>: <SQLite's own message>".
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace events {

// A package (or a package folder) that cannot be read; the message names the file.
struct PackageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A path as the UTF-8 text that SQLite takes and that messages carry (on Windows the narrow
// form of a path would be in the ANSI code page instead).
std::string utf8Path(const std::filesystem::path& path);

class Statement;

class Database {
public:
    enum class Mode {
        ReadOnly,    // how Daylune reads packages: never writes, never waits for a lock
        CreateWrite, // for the tool that builds packages and for tests
    };

    explicit Database(const std::filesystem::path& file, Mode mode = Mode::ReadOnly);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // One statement; its parameters are bound afterwards, never written into the text.
    Statement prepare(std::string_view sql);
    // Runs SQL text that needs no parameters (several statements at once).
    void exec(const std::string& sql);
    // Starts a read transaction that holds the file's shared lock from here until close():
    // the schema and every later query read one snapshot, and the file is locked and checked
    // for a journal once instead of once per statement.
    void beginRead();
    // How long a statement waits for another connection's lock before it fails (0, the
    // default: not at all).
    void setBusyTimeout(int milliseconds);
    // Closes the connection now, reporting a failure (the destructor cannot).
    void close();

    const std::filesystem::path& file() const { return m_file; }
    // Throws the connection's last error as a PackageError.
    [[noreturn]] void fail() const;

private:
    std::filesystem::path m_file;
    sqlite3* m_db = nullptr;
};

class Statement {
public:
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1, as in SQLite. A text is bound as TEXT, a number as INTEGER, so
    // each compares by SQLite's affinity rules exactly as a quoted or a bare literal would.
    void bind(int index, std::string_view text);
    void bind(int index, std::int64_t value);
    void bindNull(int index);
    // Makes the statement ready to run again, keeping its bindings.
    void reset();

    // Advances to the next row: true when there is one, false at the end.
    bool step();
    // The column of the current row as UTF-8 text; NULL reads as the empty text. Valid until
    // the next step.
    std::string_view text(int column) const;
    bool isNull(int column) const;
    // The column as a whole number: an INTEGER, or a TEXT that is one in plain decimal (an
    // optional minus sign, then digits); nothing for NULL and anything else.
    std::optional<std::int64_t> integer(int column) const;
    // The column as SQLite converts it to a whole number (a text by its leading digits, a real
    // truncated; 0 for NULL).
    std::int64_t int64(int column) const;

    // The columns of the statement's result, known once it is prepared.
    int columnCount() const;
    std::string_view columnName(int column) const;

private:
    friend class Database;
    Statement(const Database& db, sqlite3_stmt* stmt) : m_db(&db), m_stmt(stmt) {}

    const Database* m_db;
    sqlite3_stmt* m_stmt;
};

} // namespace events

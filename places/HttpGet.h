// SPDX-License-Identifier: GPL-3.0-or-later
// One HTTP GET at a time, bounded in time and size, that waits without freezing the program.
//
//     const std::unique_ptr<places::HttpGet> http = places::loadHttpGet(file);
//     const places::HttpResult r = http->get("http://127.0.0.1:8080/maps/geo?q=x", {});
//     if (r.status == places::HttpStatus::Ok) use(r.body);   // inflated already
//
// The transfer is a part of its own (libdaylune_http.so, daylune_http.dll), loaded when a
// service is first asked: the network library and what it pulls in weigh on every start of the
// tray program, and most users never search a service.
//
// get() waits in a local event loop, so the caller's windows keep painting and its timers keep
// running meanwhile; a QCoreApplication must exist. The client offers gzip and deflate and
// inflates the answer itself, keeps the service's cookies for its own lifetime, uses no proxy
// and follows no redirect (a redirect is a failure).
#pragma once

#include <QtGlobal>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace places {

struct HttpLimits {
    // From sending the request to the answer's last byte.
    std::chrono::milliseconds time{20000};
    // For the answer's body as it arrives and again once inflated.
    std::size_t bytes = 1024 * 1024;
};

enum class HttpStatus {
    Ok,
    Failed,   // no connection, an error status (not 2xx), a body that does not inflate
    TimedOut, // past HttpLimits::time
    TooLarge, // past HttpLimits::bytes
    Aborted,  // abort(), or the application leaving its event loops
};

struct HttpResult {
    HttpStatus status = HttpStatus::Failed;
    std::string body; // only with Ok
};

// Everything inline: the part that implements it links nothing of the program.
class HttpGet {
public:
    virtual ~HttpGet() = default;

    // The URL as percent-encoded text, sent as it stands. Throws std::logic_error when a get()
    // is already waiting (a caller that lets its user start a second one has a bug).
    virtual HttpResult get(const std::string& encodedUrl, HttpLimits limits) = 0;

    // Ends the get() that is waiting, with Aborted; nothing when none is.
    virtual void abort() = 0;
    virtual bool busy() const = 0;

protected:
    HttpGet() = default;
    HttpGet(const HttpGet&) = delete;
    HttpGet& operator=(const HttpGet&) = delete;
};

// The part's file: beside the program, or in <prefix>/lib/daylune when it is installed.
std::filesystem::path defaultHttpModuleFile();

// What the user reads when the part is missing or does not load.
inline constexpr std::string_view kHttpModuleMessage =
    "بخش ارتباط با اینترنت برنامه بار نشد؛ جستجو در اینترنت ممکن نیست. برنامه را دوباره نصب کنید.";

// A transfer of the part in `moduleFile`. The part stays loaded to the program's end. Throws a
// std::runtime_error with kHttpModuleMessage (and on a line of its own the loader's reason, which
// names the file) when the file is missing,
// does not load or lacks the part's entry.
std::unique_ptr<HttpGet> loadHttpGet(const std::filesystem::path& moduleFile);

} // namespace places

// The part's one entry, which loadHttpGet finds by this name: a new transfer for the caller to
// own.
extern "C" Q_DECL_EXPORT places::HttpGet* daylune_new_http_get();

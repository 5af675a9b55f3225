// SPDX-License-Identifier: GPL-3.0-or-later
// One HTTP GET at a time, bounded in time and size, that waits without freezing the program.
//
//     places::HttpGet http;
//     const places::HttpResult r = http.get("http://127.0.0.1:8080/maps/geo?q=x", {});
//     if (r.status == places::HttpStatus::Ok) use(r.body);   // inflated already
//
// get() waits in a local event loop, so the caller's windows keep painting and its timers keep
// running meanwhile; a QCoreApplication must exist. The client offers gzip and deflate and
// inflates the answer itself, keeps the service's cookies for its own lifetime, uses no proxy
// and follows no redirect (a redirect is a failure).
#pragma once

#include <QObject>

#include <chrono>
#include <cstddef>
#include <string>

class QEventLoop;
class QNetworkAccessManager;
class QNetworkReply;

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

class HttpGet final : public QObject {
    Q_OBJECT
public:
    explicit HttpGet(QObject* parent = nullptr);
    ~HttpGet() override;

    // The URL as percent-encoded text, sent as it stands. Throws std::logic_error when a get()
    // is already waiting (a caller that lets its user start a second one has a bug).
    HttpResult get(const std::string& encodedUrl, HttpLimits limits);

    // Ends the get() that is waiting, with Aborted; nothing when none is.
    void abort();
    bool busy() const { return m_reply != nullptr; }

private:
    QNetworkAccessManager* m_manager = nullptr;
    QNetworkReply* m_reply = nullptr;
    bool m_aborted = false;
};

} // namespace places

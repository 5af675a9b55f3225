// SPDX-License-Identifier: GPL-3.0-or-later
// The HTTP transfer over Qt Network, built as a part of its own that the program loads when it
// first asks a service (places::loadHttpGet).
#include "ContentEncoding.h"
#include "HttpGet.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <optional>
#include <stdexcept>

namespace {

using places::HttpLimits;
using places::HttpResult;
using places::HttpStatus;

// Daylune names itself, with its version, to the service it asks.
constexpr const char* kUserAgent = "Daylune/" DAYLUNE_VERSION;
constexpr const char* kAccept = "text/html, */*";

// Carries one transfer at a time: get() blocks its caller in a nested event loop, and m_reply, set
// for the length of that wait, is what abort() and busy() go by.
class QtHttpGet final : public places::HttpGet {
public:
    QtHttpGet() { m_manager.setProxy(QNetworkProxy::NoProxy); }

    HttpResult get(const std::string& encodedUrl, HttpLimits limits) override;
    void abort() override;
    bool busy() const override { return m_reply != nullptr; }

private:
    QNetworkAccessManager m_manager;
    // Not owned: it points at the reply that get() holds in its unique_ptr, and is null again
    // before that reply is destroyed.
    QNetworkReply* m_reply = nullptr;
    // Tells a cancelled request from a network error, since both reach get() as a finished reply
    // with an error set.
    bool m_aborted = false;
};

HttpResult QtHttpGet::get(const std::string& encodedUrl, HttpLimits limits) {
    // The nested loop keeps delivering events, so a handler can call get() again before the first
    // call returns; a second request would overwrite m_reply.
    if (m_reply) throw std::logic_error("HttpGet::get while a request is waiting");

    QNetworkRequest request(QUrl::fromEncoded(QByteArray::fromStdString(encodedUrl)));
    request.setHeader(QNetworkRequest::UserAgentHeader, kUserAgent);
    request.setRawHeader("Accept", kAccept);
    // Asked for by name, the encodings are not inflated by Qt: decodeBody does it, within the
    // size limit.
    request.setRawHeader("Accept-Encoding", "gzip, deflate");
    // A 3xx answer is therefore not followed and ends as Failed in the status check below.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);

    const std::unique_ptr<QNetworkReply> reply(m_manager.get(request));
    m_reply = reply.get();
    m_aborted = false;
    HttpStatus status = HttpStatus::Ok;
    QByteArray body;
    // The first reason wins: a reply stopped as TooLarge stays so even if the deadline fires
    // afterwards.
    const auto stop = [&](HttpStatus why) {
        if (status == HttpStatus::Ok) status = why;
        reply->abort();
    };
    const auto tooLarge = [&](qint64 size) { return size > qint64(limits.bytes); };

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] { stop(HttpStatus::TimedOut); });
    // A declared length over the limit ends the transfer before its body is read; the header may
    // be absent, so readyRead counts the bytes as well.
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && tooLarge(length.toLongLong())) stop(HttpStatus::TooLarge);
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        body += reply->readAll();
        if (tooLarge(body.size())) stop(HttpStatus::TooLarge);
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The time covers the whole transfer and does not restart when data arrives.
    deadline.start(limits.time);
    // A reply already finished would not emit finished again, and the loop would run on until the
    // deadline.
    if (!reply->isFinished()) loop.exec();
    deadline.stop();

    // The loop also ends when the application leaves all its loops (quit while waiting).
    if (!reply->isFinished()) stop(HttpStatus::Aborted);
    if (m_aborted && status == HttpStatus::Ok) status = HttpStatus::Aborted;
    m_reply = nullptr;
    if (status != HttpStatus::Ok) return {status, {}};

    // Picks up bytes that came after the last readyRead, hence the second size check below.
    body += reply->readAll();
    // Without an HTTP status the attribute converts to 0, which falls outside 200 to 299 and
    // fails.
    const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || code < 200 || code > 299)
        return {HttpStatus::Failed, {}};
    if (tooLarge(body.size())) return {HttpStatus::TooLarge, {}};
    const QByteArray encoding = reply->rawHeader("Content-Encoding");
    std::optional<std::string> decoded = places::decodeBody(
        std::string_view(body.constData(), std::size_t(body.size())),
        std::string_view(encoding.constData(), std::size_t(encoding.size())), limits.bytes);
    if (!decoded) return {HttpStatus::Failed, {}};
    return {HttpStatus::Ok, std::move(*decoded)};
}

void QtHttpGet::abort() {
    if (!m_reply) return;
    m_aborted = true;
    // Finishing the reply quits the loop in get(), which then returns Aborted unless another
    // reason was recorded first.
    m_reply->abort();
}

} // namespace

places::HttpGet* daylune_new_http_get() {
    return new QtHttpGet;
}

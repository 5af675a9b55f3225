// SPDX-License-Identifier: GPL-3.0-or-later
// A small HTTP server on 127.0.0.1 for the tests of the location search: it records each
// request as it arrived and answers as the test says. It runs in the test's own thread, served
// by the event loop that the client waits in.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <zlib.h>

struct TestAnswer {
    QByteArray status = "200 OK";
    QList<QPair<QByteArray, QByteArray>> headers = {{"Content-Type", "text/xml; charset=UTF-8"}};
    QByteArray body;
    bool never = false; // keep the connection open without a word
};

inline TestAnswer answerWith(QByteArray body) {
    TestAnswer a;
    a.body = std::move(body);
    return a;
}

inline TestAnswer noAnswer() {
    TestAnswer a;
    a.never = true;
    return a;
}

class TestHttpServer final : public QObject {
public:
    TestHttpServer() {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        });
    }

    // "http://127.0.0.1:PORT"
    std::string host() const { return "http://127.0.0.1:" + std::to_string(m_server.serverPort()); }

    // Each request's head: the request line and the header lines, as sent.
    QList<QByteArray> requests;
    std::function<TestAnswer(const QByteArray& head)> answer = [](const QByteArray&) {
        return TestAnswer{};
    };

    // The request line's target: "/maps/geo?q=...".
    static QByteArray target(const QByteArray& head) {
        const QByteArray line = head.left(head.indexOf("\r\n"));
        return line.split(' ').value(1);
    }

private:
    void serve(QTcpSocket* socket) {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0) return;
        const QByteArray head = buffer.left(end);
        buffer.clear();
        requests << head;
        const TestAnswer a = answer(head);
        if (a.never) return;
        QByteArray response = "HTTP/1.1 " + a.status + "\r\n";
        for (const auto& [name, value] : a.headers) response += name + ": " + value + "\r\n";
        response += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
        response += "Connection: close\r\n\r\n" + a.body;
        socket->write(response);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

// The bytes compressed as gzip (windowBits 31) or zlib's deflate wrapping (15), or as a bare
// deflate stream (-15).
inline QByteArray compressed(const QByteArray& bytes, int windowBits) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&stream, uLong(bytes.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The location search against a real HTTP server on 127.0.0.1.
#include "LocationSearch.h"

#include "TempDir.h"
#include "TestHttpServer.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <zlib.h>

using namespace places;

namespace {

// Has each letter and digit besides '-' and '_', none of which needs escaping. The tests can
// therefore append it unchanged to the target they expect.
const QByteArray kKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"
                        "ABCDEFGHIJKLMNOPQRSTU";

// Nothing is escaped, so the arguments must already be valid XML text. The DOCTYPE test relies on
// this to pass an entity reference as the address.
QByteArray placemark(const QByteArray& address, const QByteArray& coordinates) {
    return "<Placemark><address>" + address + "</address><Point><coordinates>" + coordinates +
           "</coordinates></Point></Placemark>";
}

// The separator goes only between neighbours, and an empty list gives a valid answer without
// places.
QByteArray answerXml(const QByteArray& name, const QList<QByteArray>& placemarks,
                     const QByteArray& between = "\n    ") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml><Response>\n    <name>" + name +
           "</name>\n    " + placemarks.join(between) + "\n  </Response></kml>";
}

// Each test gets a new server and a new search, so changed limits, kept cookies and recorded
// requests do not carry over to the next one.
class LocationSearchTest : public ::testing::Test {
protected:
    // Returns when the search has ended, whether by an answer, a time limit or an abort. The
    // server's answer must be set before this call.
    SearchResult run(std::string_view text) {
        return search.run(text, {server.host(), kKey.toStdString()});
    }
    TestHttpServer server;
    // Declared after the server and so destroyed before it: the search never outlives the server
    // it talks to.
    LocationSearch search;
};

} // namespace

TEST_F(LocationSearchTest, PlainAnswer) {
    server.answer = [](const QByteArray&) {
        return answerWith(answerXml("Tehran", {placemark("Tehran, Iran", "51.4,35.7,0")}));
    };
    const SearchResult r = run("Tehran");
    ASSERT_EQ(r.status, SearchStatus::Found);
    EXPECT_EQ(r.answer.name, "Tehran");
    EXPECT_EQ(r.answer.rows, (std::vector<PlaceRow>{{"Tehran, Iran", "51.4", "35.7"}}));

    ASSERT_EQ(server.requests.size(), 1);
    const QByteArray head = server.requests[0];
    // The complete target is compared, so an extra parameter or a changed order fails as well.
    EXPECT_EQ(TestHttpServer::target(head), "/maps/geo?q=Tehran&output=xml&key=" + kKey);
    // The line breaks on both sides make this match one whole header line, not a part of a longer
    // value.
    EXPECT_TRUE(head.contains("\r\nUser-Agent: Daylune/" DAYLUNE_VERSION "\r\n"))
        << head.toStdString();
    EXPECT_TRUE(head.contains("\r\nAccept: text/html, */*\r\n"));
    EXPECT_TRUE(head.contains("\r\nAccept-Encoding: gzip, deflate\r\n"));
}

TEST_F(LocationSearchTest, CompressedAnswers) {
    const QByteArray xml = answerXml("تهران", {placemark("تهران، ایران", "51.4,35.7,0")});
    // 31 makes a gzip stream and 15 a zlib one, which is what HTTP calls deflate.
    for (const auto& [encoding, bits] : {std::pair<QByteArray, int>{"gzip", 31}, {"deflate", 15}}) {
        // The answer refers to this turn's encoding and bits, so the search has to run inside the
        // same turn of the loop.
        server.answer = [&](const QByteArray&) {
            TestAnswer a;
            a.headers << qMakePair(QByteArray("Content-Encoding"), encoding);
            a.body = compressed(xml, bits);
            return a;
        };
        const SearchResult r = run("Tehran");
        ASSERT_EQ(r.status, SearchStatus::Found) << encoding.constData();
        EXPECT_EQ(r.answer.name, "تهران");
        ASSERT_EQ(r.answer.rows.size(), 1u);
        EXPECT_EQ(r.answer.rows[0].address, "تهران، ایران");
    }
}

// Three places separated by a line feed and four spaces, and by a line feed and two: all rows.
TEST_F(LocationSearchTest, EveryPlacemarkWhateverTheIndentation) {
    for (const QByteArray& between : {QByteArray("\n    "), QByteArray("\n  ")}) {
        server.answer = [&](const QByteArray&) {
            return answerWith(answerXml(
                "Springfield",
                {placemark("A", "1,2,0"), placemark("B", "3,4,0"), placemark("C", "5,6,0")},
                between));
        };
        const SearchResult r = run("Springfield");
        ASSERT_EQ(r.status, SearchStatus::Found);
        EXPECT_EQ(r.answer.rows,
                  (std::vector<PlaceRow>{{"A", "1", "2"}, {"B", "3", "4"}, {"C", "5", "6"}}));
    }
}

// The server receives exactly the code page's bytes, and an ampersand stays inside "q".
TEST_F(LocationSearchTest, QueryArrivesAsCodePageBytes) {
    // An answer without places is enough here, as only the requests are looked at.
    server.answer = [](const QByteArray&) { return answerWith(answerXml("x", {})); };
    run("شیراز");
    run("Tom & Jerry=1");
    ASSERT_EQ(server.requests.size(), 2);
    EXPECT_EQ(TestHttpServer::target(server.requests[0]),
              "/maps/geo?q=%D4%ED%D1%C7%D2&output=xml&key=" + kKey);
    // Spaces, '&' and '=' become %20, %26 and %3D. Left bare, the ampersand would end "q" after
    // "Tom ".
    EXPECT_EQ(TestHttpServer::target(server.requests[1]),
              "/maps/geo?q=Tom%20%26%20Jerry%3D1&output=xml&key=" + kKey);
}

TEST_F(LocationSearchTest, EmptyTextSendsNothing) {
    const SearchResult r = run("");
    EXPECT_EQ(r.status, SearchStatus::EmptyText);
    EXPECT_EQ(statusMessage(r.status), kEmptyTextMessage);
    // Spaces are a text like any other.
    server.answer = [](const QByteArray&) { return answerWith(answerXml(" ", {})); };
    // Found means that an answer was read, not that it has rows: this one has none.
    EXPECT_EQ(run(" ").status, SearchStatus::Found);
    // Counts both searches of this test, so the one request belongs to the space and the empty
    // text sent none.
    EXPECT_EQ(server.requests.size(), 1);
}

TEST_F(LocationSearchTest, FailuresAreConnectionFailures) {
    constexpr const char* kStatuses[] = {"500 Internal Server Error", "404 Not Found", "302 Found",
                                         "403 Forbidden"};
    for (const char* status : kStatuses) {
        server.answer = [&](const QByteArray&) {
            // The body is a valid answer with a place in it, so the HTTP status alone must make
            // the search fail.
            TestAnswer a = answerWith(answerXml("x", {placemark("A", "1,2")}));
            a.status = status;
            // Sent with each status, though it matters for the 302: following it would add a fifth
            // request to the four counted below.
            a.headers << qMakePair(QByteArray("Location"), QByteArray("/elsewhere"));
            return a;
        };
        const SearchResult r = run("Tehran");
        EXPECT_EQ(r.status, SearchStatus::ConnectionFailed) << status;
        EXPECT_EQ(statusMessage(r.status), kConnectionMessage);
    }
    // The redirect was not followed.
    EXPECT_EQ(server.requests.size(), 4);

    // Nobody listening.
    const SearchResult refused = search.run("Tehran", {"http://127.0.0.1:1", kKey.toStdString()});
    // A refused connection gives the same status as an HTTP error, so the user sees one message
    // for both.
    EXPECT_EQ(refused.status, SearchStatus::ConnectionFailed);
}

// A server that never answers: the search gives up at its time limit, and the event loop runs
// meanwhile (a window would keep painting).
TEST_F(LocationSearchTest, TimeLimit) {
    server.answer = [](const QByteArray&) { return noAnswer(); };
    // Shortened from the default of 20 seconds to keep the test quick.
    search.limits.time = std::chrono::milliseconds(300);
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    // A tick each 20 ms gives about 15 during the 300 ms wait. Requiring only 5 leaves room for a
    // slow machine, while a blocked event loop would give none.
    tick.start(20);
    QElapsedTimer clock;
    clock.start();
    const SearchResult r = run("Tehran");
    EXPECT_EQ(r.status, SearchStatus::ConnectionFailed);
    // The 20 ms of slack allow for a timer that fires slightly early. The upper bound is far below
    // the default limit, so it shows that the shorter one was used.
    EXPECT_GE(clock.elapsed(), 280);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_GE(ticks, 5) << "the event loop did not run while waiting";
    // Read from a new object because the limit of the fixture's search was changed above.
    EXPECT_EQ(LocationSearch().limits.time, std::chrono::seconds(20));
}

TEST_F(LocationSearchTest, SizeLimit) {
    EXPECT_EQ(LocationSearch().limits.bytes, 1024u * 1024u);
    // The address alone fills 1 MiB, so the markup around it takes the body past the default
    // limit.
    const QByteArray big = answerXml("x", {placemark(QByteArray(1024 * 1024, 'a'), "1,2")});
    server.answer = [&](const QByteArray&) { return answerWith(big); };
    EXPECT_EQ(run("Tehran").status, SearchStatus::ConnectionFailed);

    // Small on the wire, past the limit once inflated.
    server.answer = [&](const QByteArray&) {
        TestAnswer a;
        a.headers << qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip"));
        // The same answer in gzip is tiny because the address repeats one letter, so only a limit
        // on the inflated size can stop it.
        a.body = compressed(big, 31);
        return a;
    };
    EXPECT_EQ(run("Tehran").status, SearchStatus::ConnectionFailed);

    // Just under the limit is fine.
    search.limits.bytes = std::size_t(big.size());
    server.answer = [&](const QByteArray&) { return answerWith(big); };
    EXPECT_EQ(run("Tehran").status, SearchStatus::Found);
}

// An answer whose DOCTYPE declares entities: nothing is expanded and nothing else is fetched.
TEST_F(LocationSearchTest, DoctypeEntitiesAreNotFetched) {
    server.answer = [&](const QByteArray& head) {
        TestAnswer a;
        // Anything but the search itself gets "SECRET", so a fetched entity would show up in the
        // name as well as in the number of requests.
        if (TestHttpServer::target(head).startsWith("/maps/geo"))
            a.body = "<?xml version=\"1.0\"?><!DOCTYPE kml [<!ENTITY ext SYSTEM \"" +
                     QByteArray::fromStdString(server.host()) +
                     "/secret\"><!ENTITY a \"aaaaaaaaaaaaaaaa\">"
                     "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
                     "<kml><Response><name>&ext;</name>" +
                     placemark("&b;", "1,2,0") + "</Response></kml>";
        else
            a.body = "SECRET";
        return a;
    };
    const SearchResult r = run("Tehran");
    ASSERT_EQ(r.status, SearchStatus::Found);
    EXPECT_EQ(r.answer.name.find("SECRET"), std::string::npos);
    ASSERT_EQ(r.answer.rows.size(), 1u);
    // The entity a is 16 characters long and b repeats it 16 times, 256 in all. Staying under 16
    // rules out even a single expanded a.
    EXPECT_LT(r.answer.rows[0].address.size(), 16u);
    EXPECT_EQ(server.requests.size(), 1);
}

TEST_F(LocationSearchTest, AnswerThatIsNotXml) {
    server.answer = [](const QByteArray&) { return answerWith("<html><body>Busy"); };
    // Text that cannot be parsed leaves run as an exception, unlike network and HTTP failures,
    // which come back as a status. Callers have to handle both.
    EXPECT_THROW(run("Tehran"), BadAnswer);
}

// The service's cookies go back to it on the next search of the same run.
TEST_F(LocationSearchTest, CookiesAreKeptForTheRun) {
    server.answer = [](const QByteArray&) {
        TestAnswer a = answerWith(answerXml("x", {}));
        // The path "/" covers /maps/geo, so the cookie applies to the next search.
        a.headers << qMakePair(QByteArray("Set-Cookie"), QByteArray("session=42; Path=/"));
        return a;
    };
    run("Tehran");
    run("Tehran");
    ASSERT_EQ(server.requests.size(), 2);
    EXPECT_FALSE(server.requests[0].contains("Cookie:"));
    EXPECT_TRUE(server.requests[1].contains("\r\nCookie: session=42"));
}

TEST_F(LocationSearchTest, AbortWhileWaiting) {
    server.answer = [](const QByteArray&) { return noAnswer(); };
    // Scheduled beforehand because run does not return while it waits; the timer fires in the
    // event loop that runs meanwhile.
    QTimer::singleShot(100, [&] {
        EXPECT_TRUE(search.busy());
        search.abort();
    });
    EXPECT_EQ(run("Tehran").status, SearchStatus::Aborted);
    EXPECT_FALSE(search.busy());
    // An abort has no message, as the user asked for it.
    EXPECT_EQ(statusMessage(SearchStatus::Aborted), std::nullopt);
}

// The HTTP part is loaded at the first search of a service. One that is missing or will not
// load is said in the user's words, and a later search loads it again once it is there.
TEST_F(LocationSearchTest, AnHttpPartThatDoesNotLoadIsSaid) {
    server.answer = [](const QByteArray&) { return answerWith(answerXml("x", {})); };
    TempDir dir;
    writeBytes(dir / "libdaylune_http.so", "not a library");
    Dl_info zlib{};
    // Asks the dynamic linker which file holds zlibVersion. That gives a real library that loads
    // but lacks the entry the search looks up, a later failure than a file that cannot be opened.
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&zlibVersion), &zlib), 0);
    const struct {
        const char* what;
        std::filesystem::path file;
    } kCases[] = {
        {"missing", dir / "missing" / "libdaylune_http.so"},
        {"not a library", dir / "libdaylune_http.so"},
        {"a library without the entry", zlib.dli_fname},
    };
    for (const auto& [what, file] : kCases) {
        LocationSearch broken;
        broken.httpModuleFile = file;
        try {
            broken.run("Tehran", {server.host(), kKey.toStdString()});
            ADD_FAILURE() << what << ": no error";
        } catch (const std::runtime_error& e) {
            // Only the beginning is fixed; the reason may follow it.
            EXPECT_TRUE(std::string_view(e.what()).starts_with(kHttpModuleMessage))
                << what << ": " << e.what();
        }
        EXPECT_FALSE(broken.busy()) << what;
        // Aborting with no search under way must do nothing, also after a failed load.
        broken.abort();
        EXPECT_TRUE(server.requests.isEmpty()) << what;
        // The same object gets the working file, so this shows that the earlier failure was not
        // remembered.
        broken.httpModuleFile = search.httpModuleFile;
        EXPECT_EQ(broken.run("Tehran", {server.host(), kKey.toStdString()}).status,
                  SearchStatus::Found)
            << what;
        // Lets the next case check again that a failed load sends no request.
        server.requests.clear();
    }
}

// Without a service the list that ships with Daylune answers, echoing the text as the name.
TEST(OfflineSearch, FindsTehranInBothScripts) {
    LocationSearch search;
    for (const char* text : {"Tehran", "تهران"}) {
        // Empty settings name no service, so the place list is searched and no server is needed.
        const SearchResult r = search.run(text, {});
        ASSERT_EQ(r.status, SearchStatus::Found) << text;
        EXPECT_EQ(r.answer.name, text);
        ASSERT_FALSE(r.answer.rows.empty()) << text;
        EXPECT_EQ(r.answer.rows[0].address, "تهران - Tehran, Tehran Province, Iran");
    }
    search.placeListFile = "/nonexistent/places.tsv";
    EXPECT_NO_THROW(search.run("Tehran", {})) << "the list read before is kept";
    // A new object has no list in memory and must read the file, so here the missing file is an
    // error.
    LocationSearch missing;
    missing.placeListFile = "/nonexistent/places.tsv";
    EXPECT_THROW(missing.run("Tehran", {}), std::runtime_error);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "Geocoder.h"

#include "ContentEncoding.h"

#include "TempDir.h"
#include "TestHttpServer.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace places;

namespace {

// Expected bytes from the code page's own table (Python's cp1256 codec), percent-encoded.
constexpr struct {
    // The input as UTF-8, the form toCp1256Nearest reads. It is also printed when a row fails, to
    // tell which one.
    const char* text;
    // The whole expected value of "q". Letters, digits and "~-._" stand for themselves and other
    // bytes become %XX in capital hex, so a space is %20 and not '+'.
    const char* query;
} kQueries[] = {
    {"Tehran", "Tehran"},
    {"تهران", "%CA%E5%D1%C7%E4"},
    // The Persian yeh U+06CC, as a Persian keyboard types it, goes as the Arabic yeh (0xED).
    {"شیراز", "%D4%ED%D1%C7%D2"},
    {"شيراز", "%D4%ED%D1%C7%D2"},
    {"کرج", "%98%D1%CC"},
    {"خرم‌آباد", "%CE%D1%E3%9D%C2%C8%C7%CF"}, // with the zero-width non-joiner
    {"۱۲ Main St", "12%20Main%20St"},                  // Persian digits as ASCII digits
    {"١٢", "12"},                                      // Arabic-Indic digits too
    {"Café", "Caf%E9"},                                // in the code page
    {"Āzādshahr", "Azadshahr"}, // a mark the code page lacks: the bare letter
    {"a&b=c+d", "a%26b%3Dc%2Bd"},
    {"~-._/?#%", "~-._%2F%3F%23%25"},
    {"   ", "%20%20%20"},
};

} // namespace

// Two steps are tested together: toCp1256Nearest picks one byte per character, then percentEncode
// escapes it. "Café" ends in the byte E9 and gives "Caf%E9", where UTF-8 would have given two
// escapes.
TEST(Geocoder, SearchTextAsPercentEncodedCodePageBytes) {
    for (const auto& [text, query] : kQueries)
        EXPECT_EQ(percentEncode(toCp1256Nearest(text)), query) << text;
}

// A character without any letter of the code page is refused by name rather than sent as '?'.
TEST(Geocoder, UnsendableCharacterIsNamed) {
    // The second text starts with letters that can be sent, so a good beginning must not let the
    // rest through.
    for (const char* text : {"東京", "Tehran 🌙"}) {
        try {
            // The result is dropped because only the exception matters; reaching the next line
            // means the text was accepted.
            toCp1256Nearest(text);
            ADD_FAILURE() << text << " was encoded";
        } catch (const UnsendableText& e) {
            // The first byte tells the two texts apart: 'T' belongs to "Tehran 🌙", whose moon must
            // be named. The other text must name 東, its first character.
            EXPECT_NE(std::string(e.what()).find(text[0] == 'T' ? "🌙" : "東"), std::string::npos)
                << e.what();
        }
    }
}

TEST(Geocoder, RequestUrl) {
    // This host ends in a slash and the one further down does not, yet both must give a single
    // slash before "maps". The '-' and '_' of the key stay unescaped.
    const GeocoderSettings service{"http://127.0.0.1:8080/", "k-1_x"};
    EXPECT_EQ(geocoderRequestUrl(service, "Tehran"),
              "http://127.0.0.1:8080/maps/geo?q=Tehran&output=xml&key=k-1_x");
    // Neither the search text nor the key can add a parameter.
    EXPECT_EQ(geocoderRequestUrl({"http://h", "a&b=c"}, "x&output=json"),
              "http://h/maps/geo?q=x%26output%3Djson&output=xml&key=a%26b%3Dc");
}

TEST(Geocoder, ServiceAddress) {
    constexpr struct {
        const char* host;
        const char* key;
        bool allowed;
    } kCases[] = {
        {"http://127.0.0.1:8080", "secret-key", true},
        {"http://localhost", "secret-key", true},
        {"http://[::1]:81", "secret-key", true},
        {"http://127.1", "secret-key", true},                  // 127.0.0.1 once read
        {"http://127.255.255.254", "secret-key", true},        // all of 127.0.0.0/8
        {"http://[0:0:0:0:0:0:0:1]", "secret-key", true},      // ::1 written out
        {"http://[::ffff:127.0.0.1]", "secret-key", true},     // IPv4 inside IPv6
        {"http://127.0.0.1.example.org", "secret-key", false}, // a name, not an address
        {"http://127.0.0.256", "secret-key", false},
        {"http://128.0.0.1", "secret-key", false},
        {"http://[::2]", "secret-key", false},
        {"http://[::ffff:10.0.0.1]", "secret-key", false},
        {"https://geo.example.org", "secret-key", true},
        {"http://geo.example.org", "", true}, // nothing secret travels
        {"http://geo.example.org", "secret-key", false},
        {"http://10.1.2.3:8080", "secret-key", false},
        {"ftp://geo.example.org", "", false},
        {"geo.example.org", "", false},
        {"http://user:pw@geo.example.org", "", false},
        {"http://geo.example.org?x=1", "", false},
    };
    for (const auto& [host, key, allowed] : kCases) {
        try {
            // A refusal is known only by the exception, so each row checks both ways out:
            // returning is right just for allowed rows, throwing just for the others.
            checkServiceAddress({host, key});
            EXPECT_TRUE(allowed) << host;
        } catch (const std::runtime_error& e) {
            EXPECT_FALSE(allowed) << host << ": " << e.what();
            // The message may quote the host but must not carry the key, since error texts end up
            // on screens and in logs.
            EXPECT_EQ(std::string(e.what()).find("secret-key"), std::string::npos) << e.what();
        }
    }
}

TEST(Geocoder, SettingsFromTheGeocoderSection) {
    TempDir dir;
    // The lines end in CR LF, so a reader that split at the line feed alone would leave a '\r' on
    // both values and fail the comparisons below. The section before [GEOCODER] shows that its
    // keys do not get in the way.
    writeBytes(dir / "daylune.ini", "[LOCATION]\r\nlatitude=35.7\r\n[GEOCODER]\r\n"
                                    "host=http://127.0.0.1:9\r\nkey=abc_DEF-123\r\n");
    const GeocoderSettings s = readGeocoderSettings(dir / "daylune.ini");
    EXPECT_EQ(s.host, "http://127.0.0.1:9");
    EXPECT_EQ(s.key, "abc_DEF-123");
    // A missing file is no error: it reads as an empty host and key, the settings with which a
    // search uses the place list.
    const GeocoderSettings none = readGeocoderSettings(dir / "missing.ini");
    EXPECT_TRUE(none.host.empty() && none.key.empty());
    // Reading must not leave an empty settings file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.ini"));
}

TEST(GeocoderAnswer, CoordinatesSplitAtTheFirstTwoCommas) {
    constexpr struct {
        const char* text;
        const char* longitude;
        // Longitude comes first in the text and in the result. One comma is enough for both
        // values, and whatever follows a second comma is dropped: "1,2,3,4" gives "1" and "2".
        // Without a comma both are empty, even though "51.4" is a number.
        const char* latitude;
    } kCases[] = {
        {"51.4,35.7,0", "51.4", "35.7"},
        {"51.4,35.7", "51.4", "35.7"},
        {"51.4", "", ""},
        {"", "", ""},
        {",", "", ""},
        {" 51.4 , 35.7 ,0", " 51.4 ", " 35.7 "}, // copied as written
        {"1,2,3,4", "1", "2"},
    };
    for (const auto& [text, longitude, latitude] : kCases) {
        const auto [lng, lat] = splitCoordinates(text);
        EXPECT_EQ(lng, longitude) << text;
        EXPECT_EQ(lat, latitude) << text;
    }
}

// Every Placemark of Response is a row, whatever stands between them.
TEST(GeocoderAnswer, EveryPlacemarkIsARow) {
    // Only the gap between the first two places varies; the second and third are always parted by
    // a line feed and four spaces. The count must stay 3 even when the gap holds a comment or
    // another element.
    const std::string placemark = "<Placemark><address>A</address><Point><coordinates>1,2,0"
                                  "</coordinates></Point></Placemark>";
    for (const std::string between :
         {"", "\n    ", "\n  ", "\n\t", " <!-- c --> ", "<Status><code>200</code></Status>"}) {
        const std::string xml = "<?xml version=\"1.0\"?><kml><Response><name>x</name>" + placemark +
                                between + placemark + "\n    " + placemark +
                                "\n  </Response></kml>";
        EXPECT_EQ(parseGeocoderAnswer(xml).rows.size(), 3u) << '[' << between << ']';
    }
}

TEST(GeocoderAnswer, TextsAsTheAnswerGivesThem) {
    // The default namespace on kml must not hide the elements, which other tests give without one.
    const GeocoderAnswer a = parseGeocoderAnswer(
        "<kml xmlns=\"http://earth.google.com/kml/2.0\"><Response><name>تهران</name>"
        "<Status><code>200</code></Status>"
        "<Placemark id=\"p1\"><address>Tehran, Iran</address><Point><coordinates>51.4,35.7,0"
        "</coordinates></Point></Placemark>"
        "<Placemark><Point><coordinates>52,36</coordinates></Point></Placemark>"
        "<Placemark><address>No point</address></Placemark>"
        "</Response></kml>");
    EXPECT_EQ(a.name, "تهران");
    // The fields are address, longitude, latitude. A Placemark that lacks its address or its Point
    // still makes a row, with empty texts for what is missing, so rows keep the number and order
    // of the places.
    const std::vector<PlaceRow> expected = {
        {"Tehran, Iran", "51.4", "35.7"}, {"", "52", "36"}, {"No point", "", ""}};
    EXPECT_EQ(a.rows, expected);
}

TEST(GeocoderAnswer, WithoutResponse) {
    // Well-formed XML without a Response is an empty answer, not a BadAnswer; that exception is
    // for text that cannot be parsed.
    const GeocoderAnswer a = parseGeocoderAnswer("<kml><Other/></kml>");
    EXPECT_TRUE(a.name.empty());
    EXPECT_TRUE(a.rows.empty());
}

TEST(GeocoderAnswer, NotXml) {
    for (const char* text : {"", "<html><body>busy", "<kml><Response></kml>", "\x1f\x8b\x08"})
        EXPECT_THROW(parseGeocoderAnswer(text), BadAnswer) << text;
}

// Entities declared by the answer are neither expanded nor fetched: the answer cannot read a
// file of this machine into a row, nor make the program ask another address, nor grow.
TEST(GeocoderAnswer, DoctypeEntitiesAreNotExpanded) {
    TestHttpServer server;
    TempDir dir;
    writeBytes(dir / "secret.txt", "root:x:0:0");
    // Expanded in full, c would be 10 x 10 x 10 = 1000 characters, since a has 10 and b repeats it
    // 10 times. The limit of 40 below is under even one b.
    const std::string xml =
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE kml [\n"
        "  <!ENTITY file SYSTEM \"file://" +
        (dir / "secret.txt").string() +
        "\">\n"
        "  <!ENTITY remote SYSTEM \"" +
        server.host() +
        "/dtd\">\n"
        "  <!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
        "  <!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
        "]>\n"
        "<kml><Response><name>&file;</name><Placemark><address>&remote;&c;</address>"
        "</Placemark></Response></kml>";
    const GeocoderAnswer a = parseGeocoderAnswer(xml);
    // Gives a connection started during parsing the chance to reach the server before its list of
    // requests is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(a.name.find("root:"), std::string::npos) << a.name;
    ASSERT_EQ(a.rows.size(), 1u);
    EXPECT_LT(a.rows[0].address.size(), 40u) << a.rows[0].address;
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST(AnswerBody, Encodings) {
    const QByteArray xml = "<kml><Response><name>تهران</name></Response></kml>";
    const std::string plain = xml.toStdString();
    // The length is passed along because compressed bytes may contain NULs, which would end a
    // plain C string early.
    const auto decoded = [](const QByteArray& body, const char* encoding) {
        return decodeBody(std::string_view(body.data(), std::size_t(body.size())), encoding,
                          1024 * 1024);
    };
    EXPECT_EQ(decoded(xml, ""), plain);
    EXPECT_EQ(decoded(xml, "identity"), plain);
    // The second argument follows zlib's window bits: 31 is a gzip wrapper, 15 a zlib wrapper and
    // -15 a deflate stream with no wrapper.
    EXPECT_EQ(decoded(compressed(xml, 31), "gzip"), plain);
    // The encoding's name is matched without regard to case or surrounding spaces.
    EXPECT_EQ(decoded(compressed(xml, 31), " GZIP "), plain);
    EXPECT_EQ(decoded(compressed(xml, 31), "x-gzip"), plain);
    EXPECT_EQ(decoded(compressed(xml, 15), "deflate"), plain);
    EXPECT_EQ(decoded(compressed(xml, -15), "deflate"), plain); // the bare stream some send
    EXPECT_EQ(decoded(compressed(xml, 31), "br"), std::nullopt);
    EXPECT_EQ(decoded(xml, "gzip"), std::nullopt);
    // A gzip stream ends in eight bytes of checksum and length. With six gone all the data is
    // still there, but the end cannot be verified, so nothing is returned rather than a text that
    // may be incomplete.
    EXPECT_EQ(decoded(compressed(xml, 31).chopped(6), "gzip"), std::nullopt); // cut short
}

// Small on the wire, too large once inflated: stopped at the limit.
TEST(AnswerBody, InflatedSizeIsLimited) {
    const QByteArray zeros(3 * 1024 * 1024, '\0');
    const QByteArray bomb = compressed(zeros, 31);
    // Guards the test itself: the body must be far below the limit, or the refusal would not show
    // that the inflated size is what counts.
    ASSERT_LT(bomb.size(), 10 * 1024);
    const std::string_view body(bomb.data(), std::size_t(bomb.size()));
    EXPECT_EQ(decodeBody(body, "gzip", 1024 * 1024), std::nullopt);
    // The limit is inclusive: exactly 3 MiB of output passes a limit of 3 MiB.
    EXPECT_EQ(decodeBody(body, "gzip", 3 * 1024 * 1024)->size(), std::size_t(zeros.size()));
    // A body without an encoding is held to the same limit; one byte over is refused.
    EXPECT_EQ(decodeBody(std::string(1024 * 1024 + 1, 'x'), "", 1024 * 1024), std::nullopt);
}

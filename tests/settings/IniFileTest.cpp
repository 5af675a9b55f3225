// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

IniFile iniOf(std::string_view text) {
    return IniFile::fromBytes(text);
}

TEST(IniFileValue, FollowsTheProfileFormat) {
    const struct {
        const char* text;
        const char* section;
        const char* key;
        std::optional<std::string> value;
    } kCases[] = {
        {"[LOCATION]\nlatitude=35.7\n", "LOCATION", "latitude", "35.7"},
        {"[location]\nLATITUDE=1\n", "Location", "Latitude", "1"},
        {"  [ LOCATION ]  \n\t latitude \t=  35.7 \t\n", "LOCATION", "latitude", "35.7"},
        {"[LOCATION]\r\nlatitude=35.7\r\n", "LOCATION", "latitude", "35.7"},
        {"[LOCATION]\nlatitude=35.7", "LOCATION", "latitude", "35.7"}, // no final line end
        {"[CALC]\nmethod=\n", "CALC", "method", ""},
        {"[CALC]\nmethod\n", "CALC", "method", std::nullopt}, // no '=': not a key
        {"[P]\nmsg=\"  quoted  \"\n", "P", "msg", "  quoted  "},
        {"[P]\nmsg='single'\n", "P", "msg", "single"},
        {"[P]\nmsg=\"half'\n", "P", "msg", "\"half'"},
        {"[P]\nmsg=\"\n", "P", "msg", "\""},
        {"[P]\nmsg=a=b\n", "P", "msg", "a=b"},
        {"[P]\nmsg=x ; not a comment\n", "P", "msg", "x ; not a comment"},
        {"[P]\n;msg=commented\n#msg=commented\n", "P", "msg", std::nullopt},
        {"msg=before any section\n[P]\n", "P", "msg", std::nullopt},
        {"[P]\nmsg=first\nmsg=second\n", "P", "msg", "first"},
        {"[P]\nother=1\n[Q]\n[p]\nmsg=later\n", "P", "msg", "later"},
        {"[P]\nmsg=1\n[Q]\n", "Q", "msg", std::nullopt},
        {"[P] trailing\nmsg=1\n", "P", "msg", "1"},
        {"", "P", "msg", std::nullopt},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(iniOf(c.text).value(c.section, c.key), c.value) << c.text;
}

// A file a user has edited by hand: the save must change the one line of the key.
constexpr std::string_view kHandEdited = "; Daylune settings\r\n"
                                         "[Location]\r\n"
                                         "LATITUDE = 35.7\r\n"
                                         "city=Tehran\r\n"
                                         "\r\n"
                                         "; the method\r\n"
                                         "[CALC]\r\n"
                                         "method=0\r\n";

TEST(IniFileWrite, ReplacesTheValueInPlace) {
    IniFile ini = iniOf(kHandEdited);
    ini.setValue("LOCATION", "latitude", "36.3");
    EXPECT_EQ(ini.lines(), (Lines{"; Daylune settings", "[Location]", "LATITUDE = 36.3",
                                  "city=Tehran", "", "; the method", "[CALC]", "method=0"}));
    EXPECT_EQ(ini.toBytes(),
              "; Daylune settings\r\n[Location]\r\nLATITUDE = 36.3\r\ncity=Tehran\r\n"
              "\r\n; the method\r\n[CALC]\r\nmethod=0\r\n");
}

TEST(IniFileWrite, NewKeyGoesAfterTheLastKeyOfItsSection) {
    IniFile ini = iniOf(kHandEdited);
    ini.setValue("location", "longitude", "51.4");
    ini.setValue("CALC", "asr method", "1");
    EXPECT_EQ(ini.lines(),
              (Lines{"; Daylune settings", "[Location]", "LATITUDE = 35.7", "city=Tehran",
                     "longitude=51.4", "", "; the method", "[CALC]", "method=0", "asr method=1"}));
}

TEST(IniFileWrite, NewSectionGoesAtTheEnd) {
    IniFile ini = iniOf(kHandEdited);
    ini.setValue("EVENTS", "active events", "a.s3db|");
    EXPECT_EQ(ini.lines().size(), 11u);
    EXPECT_EQ(ini.lines()[8], "");
    EXPECT_EQ(ini.lines()[9], "[EVENTS]");
    EXPECT_EQ(ini.lines()[10], "active events=a.s3db|");

    IniFile empty;
    empty.setValue("LOCATION", "latitude", "1");
    empty.setValue("CALC", "method", "2");
    EXPECT_EQ(empty.toBytes(), "[LOCATION]\r\nlatitude=1\r\n\r\n[CALC]\r\nmethod=2\r\n");
}

TEST(IniFileWrite, WritesTheKeyThatIsRead) {
    // A duplicate section and a duplicate key: the write must change the value the read gives.
    IniFile ini = iniOf("[P]\nx=1\n[P]\nmsg=first\nmsg=second\n");
    ini.setValue("p", "MSG", "new");
    EXPECT_EQ(ini.value("P", "msg"), "new");
    EXPECT_EQ(ini.lines(), (Lines{"[P]", "x=1", "[P]", "msg=new", "msg=second"}));
    EXPECT_EQ(ini.toBytes(), "[P]\nx=1\n[P]\nmsg=new\nmsg=second\n"); // its line ends kept
}

TEST(IniFileWrite, EveryValueReadsBackUnchanged) {
    const std::string kValues[] = {
        "",
        "plain",
        "  leading",
        "trailing\t",
        "\"quoted\"",
        "'single'",
        "\"",
        "\"\"",
        "a=b",
        "; x",
        "[x]",
        "وقت <time> است.",
        "ی",
        "x\"",
        "\" inner ",
        "\xD9\xAB"
        "1",
        "%$`\\",
    };
    for (const std::string& v : kValues) {
        IniFile ini = iniOf("[S]\nk=old\n");
        ini.setValue("S", "k", v);
        EXPECT_EQ(ini.value("S", "k"), v) << v;
        EXPECT_EQ(IniFile::fromBytes(ini.toBytes()).value("S", "k"), v) << v;
    }
}

TEST(IniFileWrite, RefusesWhatTheFormatCannotHold) {
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } kCases[] = {
        {"", "k", "v"},     {" S", "k", "v"}, {"S ", "k", "v"}, {"S]", "k", "v"},
        {"S\n", "k", "v"},  {"S", "", "v"},   {"S", "k ", "v"}, {"S", "a=b", "v"},
        {"S", ";k", "v"},   {"S", "#k", "v"}, {"S", "[k", "v"}, {"S", "k", "line\nbreak"},
        {"S", "k", "cr\r"},
    };
    for (const auto& c : kCases) {
        IniFile ini;
        EXPECT_THROW(ini.setValue(c.section, c.key, c.value), std::invalid_argument)
            << c.section << "/" << c.key << "/" << c.value;
        EXPECT_TRUE(ini.lines().empty());
    }
}

TEST(IniFileEncoding, TextsAreStoredInCodePage1256) {
    IniFile ini;
    ini.setValue("PRAYER NOTIFICATION", "msg", "وقت <time> است.");
    EXPECT_EQ(ini.toBytes(), "[PRAYER NOTIFICATION]\r\nmsg=\xE6\xDE\xCA <time> \xC7\xD3\xCA.\r\n");

    const IniFile read = IniFile::fromBytes("[P]\r\nmsg=\xE6\xDE\xCA <time> \xC7\xD3\xCA.\r\n");
    EXPECT_EQ(read.value("P", "msg"), "وقت <time> است.");
}

TEST(IniFileEncoding, TextsOutsideTheCodePageMakeTheFileUtf8) {
    // A typed Persian yeh (U+06CC) and the Arabic decimal separator (U+066B) have no byte in
    // code page 1256; the Arabic yeh (U+064A) has one.
    for (const std::string text : {"پیام", "35\xD9\xAB"
                                           "7"}) {
        IniFile ini = iniOf("; kept\r\n[P]\r\nmsg=old\r\n");
        ini.setValue("P", "msg", text);
        const std::string bytes = ini.toBytes();
        EXPECT_EQ(bytes, "\xEF\xBB\xBF; kept\r\n[P]\r\nmsg=" + text + "\r\n");
        EXPECT_EQ(IniFile::fromBytes(bytes).value("P", "msg"), text);
    }

    // Once the text fits again, the file goes back to the code page.
    IniFile ini = IniFile::fromBytes("\xEF\xBB\xBF[P]\nmsg=پیام\n");
    EXPECT_EQ(ini.value("P", "msg"), "پیام");
    ini.setValue("P", "msg", "پيام");
    EXPECT_EQ(ini.toBytes(), "[P]\nmsg=\x81\xED\xC7\xE3\n");
}

// What a Linux editor saves: UTF-8 without a byte-order mark. Well-formed UTF-8 reads as
// UTF-8; anything else is code page 1256, as before.
TEST(IniFileEncoding, Utf8WithoutAByteOrderMarkReadsAsUtf8) {
    const struct {
        const char* bytes;
        const char* text;
    } kCases[] = {
        {"\xD9\x88\xD9\x82\xD8\xAA <time> \xD8\xA7\xD8\xB3\xD8\xAA.", "وقت <time> است."},
        {"/home/\xDA\xA9\xD8\xA7\xD8\xB1\xD8\xA8\xD8\xB1/\xD8\xA7\xD8\xB0\xD8\xA7\xD9\x86.mp3",
         "/home/کاربر/اذان.mp3"},
        {"\xD9\x85\xD9\x86\xD8\xA7\xD8\xB3\xD8\xA8\xD8\xAA\xE2\x80\x8C\xD9\x87\xD8\xA7.s3db|",
         "مناسبت‌ها.s3db|"},
        {"\xE6\xDE\xCA <time> \xC7\xD3\xCA.", "وقت <time> است."}, // code page 1256
        {"\xD9\x88\xD9\x82\xD8\xAA \xED", "ظˆظ‚طھ ي"},            // one byte that is no UTF-8
        {"\xC0\x80", "ہ€"},                                       // an overlong form is no UTF-8
        {"plain", "plain"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(IniFile::fromBytes(std::string("[S]\nk=") + c.bytes + "\n").value("S", "k"),
                  c.text)
            << c.bytes;

    // Written as today: in the code page when it fits.
    IniFile ini = IniFile::fromBytes("[P]\nmsg=\xD9\xBE\xDB\x8C\xD8\xA7\xD9\x85\n");
    EXPECT_EQ(ini.value("P", "msg"), "پیام");
    ini.setValue("P", "msg", "پيام");
    EXPECT_EQ(ini.toBytes(), "[P]\nmsg=\x81\xED\xC7\xE3\n");
}

// Code page bytes that are well-formed UTF-8 of other characters would read back as those.
TEST(IniFileEncoding, CodePageBytesThatReadAsUtf8AreWrittenAsUtf8) {
    IniFile ini;
    ini.setValue("P", "msg", "طپ"); // D8 81 in code page 1256: U+0601 in UTF-8
    const std::string bytes = ini.toBytes();
    EXPECT_EQ(bytes, "\xEF\xBB\xBF[P]\r\nmsg=طپ\r\n");
    EXPECT_EQ(IniFile::fromBytes(bytes).value("P", "msg"), "طپ");
}

TEST(IniFileEncoding, CodePageBytesThatSpellAByteOrderMarkAreWrittenAsUtf8) {
    // "ï»؟" is EF BB BF in code page 1256: written so, the file would read back as UTF-8.
    const IniFile ini = IniFile::fromBytes("\xEF\xBB\xBFï»؟ a comment\n[S]\nk=v\n");
    ASSERT_EQ(ini.lines()[0], "ï»؟ a comment");
    EXPECT_EQ(IniFile::fromBytes(ini.toBytes()).lines(), ini.lines());
}

TEST(IniFileEncoding, EveryByteOfTheCodePageSurvivesARoundTrip) {
    std::string all = "[S]\nk=";
    for (int b = 0x20; b < 0x100; ++b) all += static_cast<char>(b);
    all += "\n";
    const IniFile ini = IniFile::fromBytes(all);
    EXPECT_EQ(ini.toBytes(), all);
}

TEST(ParseIniInteger, DecimalOrHexadecimal) {
    const struct {
        const char* text;
        std::optional<std::int32_t> value;
    } kCases[] = {
        {"0", 0},
        {"2", 2},
        {"-5", -5},
        {"+7", 7},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"0x1", 1},
        {"0X1f", 31},
        {"0x000000000A", 10},
        {"0xFFFFFFFF", -1},
        {"0x7FFFFFFF", 2147483647},
        {"", std::nullopt},
        {"yes", std::nullopt},
        {"true", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"0x100000000", std::nullopt},
        {"0x", std::nullopt},
        {"0xg", std::nullopt},
        {"-0x1", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"1 2", std::nullopt},
        {"\xDB\xB1", std::nullopt}, // Persian digit one
    };
    for (const auto& c : kCases) EXPECT_EQ(parseIniInteger(c.text), c.value) << c.text;
}

TEST(ParseIniReal, AcceptsTheRegionalSeparatorAndThePoint) {
    const struct {
        const char* text;
        const char* separator;
        std::optional<double> value;
    } kCases[] = {
        {"35.7", ".", 35.7},
        {"35,7", ",", 35.7},
        {"35.7", ",", 35.7},
        {"35\xD9\xAB"
         "7",
         "\xD9\xAB", 35.7},
        {"35.7", "\xD9\xAB", 35.7},
        // Written under other regional settings: the file still reads.
        {"35,7", ".", 35.7},
        {"35\xD9\xAB"
         "7",
         ".", 35.7},
        {"51", ".", 51.0},
        {"-0,5", ",", -0.5},
        {"+1.5", ".", 1.5},
        {".5", ".", 0.5},
        {"1e-05", ".", 1e-05},
        {"1,5E3", ",", 1500.0},
        {"3/5", "/", 3.5},
        {"", ".", std::nullopt},
        {"abc", ".", std::nullopt},
        {"1.2.3", ".", std::nullopt},
        {"1,2.3", ",", std::nullopt},
        {"35.7x", ".", std::nullopt},
        {"+-1", ".", std::nullopt},
        {"++1", ".", std::nullopt},
        {"nan", ".", std::nullopt},
        {"inf", ".", std::nullopt},
        {"1e999", ".", std::nullopt},
        {"0x1p3", ".", std::nullopt},
        {"\xDB\xB3\xDB\xB5.7", ".", std::nullopt}, // Persian digits
        {"1e", ".", std::nullopt},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(parseIniReal(c.text, c.separator), c.value) << c.text << " with " << c.separator;
}

TEST(FormatIniReal, FifteenSignificantDigitsWithTheRegionalSeparator) {
    const struct {
        double value;
        const char* separator;
        const char* text;
    } kCases[] = {
        {35.7, ".", "35.7"},
        {35.7, ",", "35,7"},
        {51.4, "\xD9\xAB",
         "51\xD9\xAB"
         "4"},
        {0, ".", "0"},
        {-12.5, ",", "-12,5"},
        {1.0 / 3, ".", "0.333333333333333"},
        {1e-05, ",", "1e-05"},
        {123456789012345678.0, ",", "1,23456789012346e+17"},
        {3.5, "", "3.5"},
    };
    for (const auto& c : kCases) EXPECT_EQ(formatIniReal(c.value, c.separator), c.text);
}

TEST(FormatIniReal, CoordinatesAndAnglesReadBackExactly) {
    // Every latitude, longitude and time zone to the hundredth, under each kind of separator.
    for (const char* separator : {".", ",", "\xD9\xAB"}) {
        for (int i = -18000; i <= 18000; ++i) {
            const double v = i / 100.0;
            ASSERT_EQ(parseIniReal(formatIniReal(v, separator), separator), v) << v;
        }
    }
}

TEST(IniFileTyped, DefaultsForWhatDoesNotRead) {
    const IniFile ini = iniOf("[S]\nreal=abc\nint=yes\nbool=yes\ntext=\ntwo=2\nhex=0x1\nzero=0\n"
                              "comma=1,5\n");
    EXPECT_EQ(ini.readReal("S", "real", 35.7, "."), 35.7);
    EXPECT_EQ(ini.readReal("S", "missing", 51.4, "."), 51.4);
    EXPECT_EQ(ini.readReal("S", "text", 18, "."), 18);
    EXPECT_EQ(ini.readReal("S", "comma", 0, ","), 1.5);
    EXPECT_EQ(ini.readInteger("S", "int", 3), 3);
    EXPECT_EQ(ini.readInteger("S", "text", 4), 4);
    EXPECT_TRUE(ini.readBool("S", "bool", true));
    EXPECT_FALSE(ini.readBool("S", "bool", false));
    EXPECT_TRUE(ini.readBool("S", "two", false));
    EXPECT_TRUE(ini.readBool("S", "hex", false));
    EXPECT_FALSE(ini.readBool("S", "zero", true));
    EXPECT_EQ(ini.readString("S", "text", "default"), "");
    EXPECT_EQ(ini.readString("S", "missing", "default"), "default");
}

TEST(IniFileDisk, LoadAndSave) {
    TempDir dir;
    EXPECT_TRUE(IniFile::load(dir / "missing.ini").lines().empty());
    EXPECT_TRUE(IniFile::load(dir / "no-folder" / "x.ini").lines().empty());

    // A file that is there but cannot be read is an error naming it, not an empty file.
    try {
        IniFile::load(dir.path());
        ADD_FAILURE() << "a folder read as a settings file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(dir.path().string()), std::string::npos) << e.what();
    }

    // A file that never ends, one far larger than any settings file, or a FIFO that no writer
    // will ever fill, is refused at once by name and reason, rather than read until memory runs
    // out or waited on.
    writeBytes(dir / "huge.ini", std::string(2 * 1024 * 1024, ';'));
#ifndef _WIN32 // no FIFO there, nor a device a link could reach
    std::filesystem::create_symlink("/dev/zero", dir / "zero.ini");
    ASSERT_EQ(mkfifo((dir / "fifo.ini").c_str(), 0600), 0);
#endif
    const std::pair<std::filesystem::path, const char*> kRefused[] = {
        {dir / "huge.ini", "larger than 1024 KB"},
#ifndef _WIN32
        {"/dev/zero", "not a regular file"},
        {dir / "zero.ini", "not a regular file"},
        {dir / "fifo.ini", "not a regular file"},
#endif
    };
    for (const auto& [endless, why] : kRefused) {
        try {
            IniFile::load(endless);
            ADD_FAILURE() << endless << " read as a settings file";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "cannot read '" + endless.string() + "': " + why);
        }
    }
    writeBytes(dir / "at-the-limit.ini", std::string(1024 * 1024, ';'));
    EXPECT_NO_THROW(IniFile::load(dir / "at-the-limit.ini"));

    const std::filesystem::path file = dir / "daylune.ini";
    writeBytes(file, kHandEdited);
    IniFile ini = IniFile::load(file);
    ini.setValue("CALC", "method", "6");
    ini.save(file);
    EXPECT_EQ(readBytes(file),
              "; Daylune settings\r\n[Location]\r\nLATITUDE = 35.7\r\ncity=Tehran\r\n"
              "\r\n; the method\r\n[CALC]\r\nmethod=6\r\n");

    try {
        ini.save(dir / "no-folder" / "x.ini");
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("x.ini"), std::string::npos) << e.what();
    }
}

} // namespace

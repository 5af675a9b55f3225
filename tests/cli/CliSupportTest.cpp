// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliSupport.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

using cli::Calendar;

TEST(ParseDate, AcceptsDaysOfTheDomain) {
    const struct {
        const char* text;
        Calendar calendar;
        dateRec date;
    } kCases[] = {
        {"2024-03-20", Calendar::Gregorian, {2024, 3, 20}},
        {"1600-03-20", Calendar::Gregorian, {1600, 3, 20}},
        {"2024-02-29", Calendar::Gregorian, {2024, 2, 29}},
        {"9999-12-31", Calendar::Gregorian, {9999, 12, 31}},
        {"1403-1-1", Calendar::Jalali, {1403, 1, 1}},
        {"1403-12-30", Calendar::Jalali, {1403, 12, 30}},
        {"0979-01-01", Calendar::Jalali, {979, 1, 1}},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(cli::parseDate(c.text, c.calendar, "date"), c.date) << c.text;
}

TEST(ParseDate, RejectsWithTheArgumentsName) {
    const struct {
        const char* text;
        Calendar calendar;
    } kCases[] = {
        {"", Calendar::Gregorian},
        {"2024", Calendar::Gregorian},
        {"2024-03", Calendar::Gregorian},
        {"2024-03-20x", Calendar::Gregorian},
        {"24-03-20", Calendar::Gregorian},
        {"2024-003-20", Calendar::Gregorian},
        {"2024-+3-20", Calendar::Gregorian},
        {"2024-00-10", Calendar::Gregorian},
        {"2024-13-10", Calendar::Gregorian},
        {"2023-02-29", Calendar::Gregorian},
        {"2024-04-31", Calendar::Gregorian},
        {"2024-01-00", Calendar::Gregorian},
        {"1600-03-19", Calendar::Gregorian},
        {"1599-12-31", Calendar::Gregorian},
        {"1402-12-30", Calendar::Jalali},
        {"1403-07-31", Calendar::Jalali},
        {"0978-12-29", Calendar::Jalali},
        {"1403-13-01", Calendar::Jalali},
        {"12345-01-01", Calendar::Gregorian},
    };
    for (const auto& c : kCases) {
        try {
            cli::parseDate(c.text, c.calendar, "FROM");
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const cli::UsageError& e) {
            EXPECT_NE(std::string(e.what()).find("FROM"), std::string::npos) << e.what();
        }
    }
}

TEST(ParseNumbers, RangesAndMalformedText) {
    EXPECT_EQ(cli::parseInteger("12", 1, 12, "JM"), 12);
    EXPECT_THROW(cli::parseInteger("13", 1, 12, "JM"), cli::UsageError);
    EXPECT_THROW(cli::parseInteger("1x", 1, 12, "JM"), cli::UsageError);
    EXPECT_THROW(cli::parseInteger("", 1, 12, "JM"), cli::UsageError);
    EXPECT_DOUBLE_EQ(cli::parseReal("-35.5", -90, 90, "--lat"), -35.5);
    EXPECT_THROW(cli::parseReal("90.5", -90, 90, "--lat"), cli::UsageError);
    EXPECT_THROW(cli::parseReal("nan", -90, 90, "--lat"), cli::UsageError);
    EXPECT_THROW(cli::parseReal("35,7", -90, 90, "--lat"), cli::UsageError);
}

TEST(ParseArgs, FlagsAndPositionals) {
    constexpr cli::Option kOptions[] = {{"--from", "gregorian|jalali", ""}, {"--json", "", ""}};
    const cli::Args a = cli::parseArgs({"1403-01-01", "--from", "jalali", "--json"}, kOptions, 1);
    EXPECT_EQ(a.positional, std::vector<std::string>{"1403-01-01"});
    EXPECT_EQ(a.value("--from"), "jalali");
    EXPECT_TRUE(a.has("--json"));
    EXPECT_FALSE(a.value("--json"));
    EXPECT_THROW(cli::parseArgs({"--from"}, kOptions, 1), cli::UsageError);
    EXPECT_THROW(cli::parseArgs({"--frobnicate"}, kOptions, 1), cli::UsageError);
    EXPECT_THROW(cli::parseArgs({"a", "b"}, {}, 1), cli::UsageError);
}

// A value in brackets may be left out: the flag stands alone, or before another flag, with an
// empty value, and takes the word after it otherwise.
TEST(ParseArgs, ValueThatMayBeLeftOut) {
    constexpr cli::Option kOptions[] = {{"--printer", "[NAME]", ""}, {"--page", "a4|letter", ""}};
    const struct {
        std::vector<std::string> argv;
        std::optional<std::string> printer;
    } kCases[] = {
        {{"--printer"}, ""},
        {{"--printer", "--page", "a4"}, ""},
        {{"--printer", "office"}, "office"},
        {{"--page", "a4"}, std::nullopt},
    };
    for (const auto& c : kCases) {
        const cli::Args a = cli::parseArgs(c.argv, kOptions, 0);
        EXPECT_EQ(a.value("--printer"), c.printer) << c.argv.size();
        EXPECT_EQ(a.has("--printer"), c.printer.has_value()) << c.argv.size();
        EXPECT_EQ(a.value("--page").has_value(), c.argv.back() == "a4") << c.argv.size();
    }
    // A value that may not be left out still may not.
    EXPECT_THROW(cli::parseArgs({"--printer", "--page"}, kOptions, 0), cli::UsageError);
}

TEST(JsonString, EscapesQuotesAndControls) {
    EXPECT_EQ(cli::jsonString("a\"b\\c\nd\x01"), "\"a\\\"b\\\\c\\nd\\u0001\"");
    EXPECT_EQ(cli::jsonString("نوروز"), "\"نوروز\"");
}

constexpr cli::Option kSettings[] = {{"--settings", "FILE", ""}};

TEST(LoadCliSettings, FromTheFileAfterSettings) {
    TempDir dir;
    const std::filesystem::path file = dir / "mine.ini";
    writeBytes(file, "[LOCATION]\r\nlatitude=36.3\r\n[EVENTS]\r\nactive events=a.s3db|\r\n");
    const Settings s =
        cli::loadCliSettings(cli::parseArgs({"--settings", file.string()}, kSettings, 0));
    EXPECT_EQ(s.latitude, 36.3);
    EXPECT_EQ(s.longitude, 51.4);
    EXPECT_EQ(s.activePackages, "a.s3db|");

    // A mistyped name is an error, not a silent set of defaults.
    const std::string missing = (dir / "mnie.ini").string();
    try {
        cli::loadCliSettings(cli::parseArgs({"--settings", missing}, kSettings, 0));
        ADD_FAILURE() << "read a missing file";
    } catch (const cli::UsageError& e) {
        EXPECT_NE(std::string(e.what()).find("--settings"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
}

// Without --settings, the file the tray program reads: here the one the test names for it.
TEST(LoadCliSettings, WithoutSettingsTheProgramsFile) {
    TempDir dir;
    const ScopedEnv own("DAYLUNE_SETTINGS", (dir / "daylune.ini").string());
    writeBytes(dir / "daylune.ini", "[PROGRAM]\ntry display=G\n");
    const Settings s = cli::loadCliSettings(cli::parseArgs({}, kSettings, 0));
    EXPECT_EQ(s.trayCalendar, 'G');
}

} // namespace

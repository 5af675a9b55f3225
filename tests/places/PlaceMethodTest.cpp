// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlaceMethod.h"
#include "PlaceList.h"

#include "PrayTimeLib.h"
#include "TempDir.h"

#include <gtest/gtest.h>

using namespace places;

namespace {

// Two cities on either side of a border, the nearer one decides: Herat (Afghanistan) lies 120 km
// east of the Iranian border town Taybad.
constexpr const char* kBorder =
    "# id name province country code latitude longitude population\n"
    "1\tTaybad\tRazavi Khorasan\tIran\tIR\t34.74\t60.7756\t56562\t\t\t\n"
    "2\tHerat\tHerat\tAfghanistan\tAF\t34.34817\t62.19967\t272806\t\t\t\n"
    "3\tbroken line\n"
    "4\tNowhere\tNone\tNone\tXX\tnorth\t10\t1\t\t\t\n"
    // Either side of the date line.
    "5\tLevuka\tEastern\tFiji\tFJ\t-17.68\t178.83\t1000\t\t\t\n"
    "6\tApia\tTuamasaga\tSamoa\tWS\t-13.83\t-171.76\t40000\t\t\t\n";

} // namespace

TEST(NearestCountry, TheNearestCityDecides) {
    EXPECT_EQ(nearestCountry(kBorder, 34.7, 60.9), "IR");
    EXPECT_EQ(nearestCountry(kBorder, 34.4, 61.9), "AF");
    // Across the date line the nearer city is on the other side of it: 1.3 degrees from Levuka,
    // 9 from Apia, though its longitude is nearer Apia's.
    EXPECT_EQ(nearestCountry(kBorder, -17.5, -179.9), "FJ");
    EXPECT_EQ(nearestCountry(kBorder, -14, -172.5), "WS");
    EXPECT_EQ(nearestCountry("# nothing\n", 0, 0), "");
}

TEST(MethodForCountry, TheCountrysLineElseTheOthers) {
    constexpr const char* kTable = "# comment\nIR\t7\tIran\nSA\t4\nXX\t9\tno such method\n*\t3\n";
    EXPECT_EQ(methodForCountry(kTable, "IR"), 7);
    EXPECT_EQ(methodForCountry(kTable, "SA"), 4);
    EXPECT_EQ(methodForCountry(kTable, "DE"), 3);
    EXPECT_EQ(methodForCountry(kTable, "XX"), 3) << "a method that does not exist is passed over";
    EXPECT_EQ(methodForCountry(kTable, ""), 3);
    EXPECT_EQ(methodForCountry("IR\t7\n", "DE"), 3) << "no '*' line: the Muslim World League's";
}

// The shipped place list and table: the methods the issue of a first run names, for cities of
// each region and near Iran's borders.
TEST(MethodForPlace, TheShippedTablesGiveEachRegionsMethod) {
    // clang-format off
    constexpr struct { const char* city; double latitude, longitude; std::uint16_t method; } kCities[] = {
        {"Tehran",   35.6892, 51.3890, kTehranMethod}, {"Mashhad", 36.2970, 59.6062, kTehranMethod},
        {"Tabriz",   38.0800, 46.2919, kTehranMethod}, {"Zahedan", 29.4963, 60.8629, kTehranMethod},
        {"Mecca",    21.4225, 39.8262, 4}, {"Riyadh",  24.7136, 46.6753, 4},
        {"Cairo",    30.0444, 31.2357, 5}, {"Nairobi", -1.2921, 36.8219, 5},
        {"Lagos",     6.5244,  3.3792, 5}, {"Karachi", 24.8607, 67.0011, 1},
        {"Delhi",    28.7041, 77.1025, 1}, {"Dhaka",   23.8103, 90.4125, 1},
        {"Kabul",    34.5553, 69.2075, 1}, {"Herat",   34.3482, 62.1997, 1},
        {"New York", 40.7128, -74.0060, 2}, {"Toronto", 43.6532, -79.3832, 2},
        {"London",   51.5074, -0.1278, 3}, {"Jakarta", -6.2088, 106.8456, 3},
        {"Istanbul", 41.0082, 28.9784, 3}, {"Baghdad", 33.3152, 44.3661, 3},
    };
    // clang-format on
    for (const auto& c : kCities)
        EXPECT_EQ(methodForPlace(c.latitude, c.longitude), c.method) << c.city;
}

TEST(MethodForPlace, FilesThatCannotBeReadAreNamed) {
    TempDir dir;
    const auto missing = dir / "places.tsv";
    try {
        methodForPlace(21.42, 39.83, missing, defaultPrayerMethodsFile());
        FAIL() << "read without a word";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos) << e.what();
    }
    // The default place needs neither file.
    EXPECT_EQ(methodForPlace(35.7, 51.4, missing, missing), kTehranMethod);
}

TEST(MethodFollowsPlace, OnlyAMethodTheFileDoesNotName) {
    Settings s;
    s.latitude = 21.4225;
    s.longitude = 39.8262;
    methodFollowsPlace(s);
    EXPECT_EQ(s.prayMethod, 4);
    s.prayMethod = 0;
    s.prayMethodSaved = true;
    methodFollowsPlace(s);
    EXPECT_EQ(s.prayMethod, 0) << "a saved method was changed behind the user's back";
}

TEST(PlaceNameOf, AsAHeadingShowsIt) {
    constexpr struct {
        const char* address;
        const char* name;
    } kCases[] = {
        {"تهران - Tehran, Tehran Province, Iran", "تهران"},
        {"برلین - آلمان", "برلین، آلمان"},
        {"Mecca, Makkah Region, Saudi Arabia", "Mecca, Makkah Region, Saudi Arabia"},
        {"", ""},
    };
    for (const auto& c : kCases) EXPECT_EQ(placeNameOf(c.address), c.name) << c.address;
}

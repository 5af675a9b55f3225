// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateText.h"
#include "HijriCalendar.h"

#include <gtest/gtest.h>

TEST(ThreeLineDateText, JalaliHijriGregorianJoinedByCarriageReturns) {
    setHijriCalendar({iranLunarTable(), HijriMode::arithmetic, 0});
    EXPECT_EQ(threeLineDateText({2024, 3, 20}, Digits::latin),
              "1 فروردین 1403\r10 رمضان 1445\r20 مارس 2024");
    EXPECT_EQ(threeLineDateText({2007, 11, 3}, Digits::persian, "\n"),
              "۱۲ آبان ۱۳۸۶\n۲۲ شوال ۱۴۲۸\n۳ نوامبر ۲۰۰۷");
    // The Hijri line follows the calendar in force: Ramadan 1445 began a day later in Iran.
    setHijriCalendar({});
    EXPECT_EQ(threeLineDateText({2024, 3, 20}, Digits::latin),
              "1 فروردین 1403\r9 رمضان 1445\r20 مارس 2024");
}

TEST(IsolatedLines, EachLineAMarkedIsolate) {
    constexpr struct {
        const char* text;
        const char* shown;
    } kCases[] = {
        {"", ""},
        {"17 Dec 2026", "\u200F\u206817 Dec 2026\u2069"},
        {"۲۶ آذر\r17 Dec 2026", "\u200F\u2068۲۶ آذر\u2069\n\u200F\u206817 Dec 2026\u2069"},
        {"a\n\nb", "\u200F\u2068a\u2069\n\u200F\u2068\u2069\n\u200F\u2068b\u2069"},
        {"a\r", "\u200F\u2068a\u2069\n"},
    };
    for (const auto& c : kCases) EXPECT_EQ(isolatedLines(c.text), c.shown) << c.text;
}

TEST(WithPersianLetters, ArabicYehKafAndAlefMaksuraBecomePersian) {
    constexpr struct {
        const char* text;
        const char* shown;
    } kCases[] = {
        {"\u0634\u0631\u0639\u064A", "\u0634\u0631\u0639\u06CC"},             // final yeh
        {"\u0643\u0631\u0628\u0644\u0627", "\u06A9\u0631\u0628\u0644\u0627"}, // kaf
        {"\u0645\u0635\u0637\u0641\u0649", "\u0645\u0635\u0637\u0641\u06CC"}, // alef maksura
        {"عید فطر", "عید فطر"},
        {"\u0660 \u0668", "\u0660 \u0668"}, // other letters of lead byte D9 stay
        {"Nowruz", "Nowruz"},
        {"", ""},
    };
    for (const auto& c : kCases) EXPECT_EQ(withPersianLetters(c.text), c.shown) << c.text;
}

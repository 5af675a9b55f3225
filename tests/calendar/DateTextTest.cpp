// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateText.h"
#include "HijriCalendar.h"

#include <gtest/gtest.h>

TEST(ThreeLineDateText, JalaliHijriGregorianJoinedByCarriageReturns) {
    setHijriCalendar({iranLunarTable(), HijriMode::arithmetic, 0});
    EXPECT_EQ(threeLineDateText({2024, 3, 20}, "Mar"),
              "1 فروردین 1403\r10 رمضان 1445\r20 Mar 2024");
    EXPECT_EQ(threeLineDateText({2007, 11, 3}, "نوامبر", "\n"),
              "12 آبان 1386\n22 شوّال 1428\n3 نوامبر 2007");
    // The Hijri line follows the calendar in force: Ramadan 1445 began a day later in Iran.
    setHijriCalendar({});
    EXPECT_EQ(threeLineDateText({2024, 3, 20}, "Mar"), "1 فروردین 1403\r9 رمضان 1445\r20 Mar 2024");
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

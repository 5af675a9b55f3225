// SPDX-License-Identifier: GPL-3.0-or-later
// ICU's Persian and civil Islamic calendars are independent implementations of the same two
// arithmetical calendars; every day of the domain must agree with them.
#include "HijriLib.h"
#include "JalaliLib.h"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<icu::Calendar> makeCalendar(const char* locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> cal(icu::Calendar::createInstance(
        icu::TimeZone::getGMT()->clone(), icu::Locale(locale), status));
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    return cal;
}

dateRec fieldsOf(icu::Calendar& cal) {
    UErrorCode status = U_ZERO_ERROR;
    const dateRec d{std::uint16_t(cal.get(UCAL_EXTENDED_YEAR, status)),
                    std::uint16_t(cal.get(UCAL_MONTH, status) + 1),
                    std::uint16_t(cal.get(UCAL_DATE, status))};
    EXPECT_TRUE(U_SUCCESS(status));
    return d;
}

TEST(IcuCrossCheck, EveryDayFrom1600To2999) {
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar gregorian(*icu::TimeZone::getGMT(), status);
    gregorian.setGregorianChange(-8.64e15, status); // proleptic Gregorian throughout
    ASSERT_TRUE(U_SUCCESS(status));
    auto persian = makeCalendar("fa_IR@calendar=persian");
    auto islamic = makeCalendar("ar@calendar=islamic-civil");

    gregorian.clear();
    gregorian.set(1600, UCAL_MARCH, 20);
    long failures = 0;
    for (;;) {
        const dateRec g = fieldsOf(gregorian);
        if (g.year > 2999) break;
        const UDate t = gregorian.getTime(status);
        persian->setTime(t, status);
        islamic->setTime(t, status);
        const dateRec j = gregorianToJalali(g.year, g.month, g.day);
        const dateRec h = gregorianToHijri(g.year, g.month, g.day);
        if ((j != fieldsOf(*persian) || h != fieldsOf(*islamic)) && ++failures <= 5)
            ADD_FAILURE() << g.year << '-' << g.month << '-' << g.day;
        gregorian.add(UCAL_DATE, 1, status);
    }
    ASSERT_TRUE(U_SUCCESS(status));
    EXPECT_EQ(failures, 0);
}

} // namespace

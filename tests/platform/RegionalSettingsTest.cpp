// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegionalSettings.h"

#include "TestLocales.h"

#include <gtest/gtest.h>

namespace {

TEST(DecimalSeparator, FollowsTheEnvironmentsLocale) {
    ScopedEnv locpath("LOCPATH", compiledLocales({"de_DE", "ps_AF"}).string());
    const struct {
        const char* lcAll;
        const char* lcNumeric;
        const char* separator;
    } kCases[] = {
        {"C", nullptr, "."},
        {"de_DE.UTF-8", nullptr, ","},
        {"ps_AF.UTF-8", nullptr, "\xD9\xAB"},
        {nullptr, "de_DE.UTF-8", ","},
        {"xx_XX.UTF-8", nullptr, "."}, // not a locale: the point
    };
    for (const auto& c : kCases) {
        ScopedEnv lang("LANG", "C");
        ScopedEnv all("LC_ALL", c.lcAll ? std::optional<std::string>(c.lcAll) : std::nullopt);
        ScopedEnv numeric("LC_NUMERIC",
                          c.lcNumeric ? std::optional<std::string>(c.lcNumeric) : std::nullopt);
        EXPECT_EQ(platform::decimalSeparator(), c.separator)
            << (c.lcAll ? c.lcAll : "") << " " << (c.lcNumeric ? c.lcNumeric : "");
    }
}

} // namespace

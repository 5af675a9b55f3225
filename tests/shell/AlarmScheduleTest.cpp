// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlarmSchedule.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr PrayerSwitches kAllOn = {true, true, true, true, true};
constexpr PrayerSwitches kAllOff = {};
// sobh 05:00, dhohr 12:05, asr 15:40, maghrib 18:20, isha 19:20
const PrayerMinutes kDay = {300, 725, 940, 1100, 1160};

} // namespace

TEST(NextAlarm, WorkedCases) {
    const struct {
        const char* name;
        PrayerMinutes minutes;
        PrayerSwitches play, notify;
        ClockTime now;
        std::optional<NextAlarm> next;
    } cases[] = {
        {"12:10:25 waits for asr", kDay, kAllOn, kAllOn, {12, 10, 25}, NextAlarm{2, 12'575'000}},
        {"21:00 after isha: sobh next morning",
         kDay,
         kAllOn,
         kAllOn,
         {21, 0, 0},
         NextAlarm{0, 480 * 60'000}},
        {"03:00 before sobh", kDay, kAllOn, kAllOn, {3, 0, 0}, NextAlarm{0, 120 * 60'000}},
        {"a prayer's own minute: the next prayer",
         kDay,
         kAllOn,
         kAllOn,
         {12, 5, 0},
         NextAlarm{2, 215 * 60'000}},
        {"isha's own minute: sobh tomorrow",
         kDay,
         kAllOn,
         kAllOn,
         {19, 20, 0},
         NextAlarm{0, (1440 - 1160 + 300) * 60'000}},
        {"the minute before a prayer, second 59",
         kDay,
         kAllOn,
         kAllOn,
         {18, 19, 59},
         NextAlarm{3, 1000}},
        {"midnight", kDay, kAllOn, kAllOn, {0, 0, 0}, NextAlarm{0, 300 * 60'000}},
        {"the notification alone counts",
         kDay,
         kAllOff,
         {false, false, true, false, false},
         {12, 10, 0},
         NextAlarm{2, 210 * 60'000}},
        {"the call to prayer alone counts",
         kDay,
         {false, false, false, true, false},
         kAllOff,
         {12, 10, 0},
         NextAlarm{3, 370 * 60'000}},
        {"all ten off", kDay, kAllOff, kAllOff, {12, 10, 25}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nextAlarm(c.minutes, c.play, c.notify, c.now), c.next) << c.name;
}

// The prayer whose window holds the current minute may have both alarms off: the next one
// that has an alarm is given instead of none, and the chain goes on over midnight.
TEST(NextAlarm, StepsOverPrayersWithoutAlarms) {
    const PrayerSwitches maghribOnly = {false, false, false, true, false};
    const PrayerSwitches sobhOnly = {true, false, false, false, false};
    EXPECT_EQ(nextAlarm(kDay, maghribOnly, kAllOff, {12, 10, 0}), (NextAlarm{3, 370 * 60'000}));
    EXPECT_EQ(nextAlarm(kDay, maghribOnly, kAllOff, {18, 20, 0}), (NextAlarm{3, 1440 * 60'000}));
    EXPECT_EQ(nextAlarm(kDay, sobhOnly, kAllOff, {6, 0, 30}),
              (NextAlarm{0, (1440 - 360 + 300) * 60'000 - 30'000}));
}

// Polar day or night: the times the sun does not give are skipped, the others still sound.
TEST(NextAlarm, SkipsTimesThatDoNotExist) {
    const PrayerMinutes polar = {std::nullopt, 742, 1055, std::nullopt, std::nullopt};
    EXPECT_EQ(nextAlarm(polar, kAllOn, kAllOff, {3, 0, 0}), (NextAlarm{1, 562 * 60'000}));
    EXPECT_EQ(nextAlarm(polar, kAllOn, kAllOff, {20, 0, 0}),
              (NextAlarm{1, (1440 - 1200 + 742) * 60'000}));
    const PrayerMinutes none = {};
    EXPECT_EQ(nextAlarm(none, kAllOn, kAllOn, {12, 0, 0}), std::nullopt);
}

// Out of their usual order (high latitudes) the prayer that comes first on the clock is next.
TEST(NextAlarm, TimesOutOfOrderGoByTheClock) {
    const PrayerMinutes summerNorth = {22, 742, 1024, 1360, 22}; // isha and fajr past midnight
    EXPECT_EQ(nextAlarm(summerNorth, kAllOn, kAllOn, {23, 0, 0}),
              (NextAlarm{0, (60 + 22) * 60'000}));
    EXPECT_EQ(nextAlarm(summerNorth, kAllOn, kAllOn, {0, 22, 0}), (NextAlarm{1, 720 * 60'000}));
}

TEST(PrayerMinute, ReadsWholeMinutesOnly) {
    const struct {
        const char* field;
        std::optional<int> minute;
    } cases[] = {
        {"313", 313},          {"0", 0},
        {"1439", 1439},        {"00:00", std::nullopt},
        {"", std::nullopt},    {"1440", std::nullopt},
        {"-5", std::nullopt},  {"12a", std::nullopt},
        {" 12", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(prayerMinute(c.field), c.minute) << c.field;
}

TEST(NotificationText, TheTimeTemplate) {
    const struct {
        const char* messageTemplate;
        std::uint16_t prayer;
        const char* text;
    } cases[] = {
        {"وقت <time> است.", 1, "وقت  ظهر  است."},
        {"وقت <time> است.", 0, "وقت  صبح  است."},
        {"وقت <time> است.", 4, "وقت  عشا  است."},
        {"<time>", 3, " مغرب "},
        {"اذان", 2, "اذان"},
        {"", 2, ""},
        {"<time> و <time>", 2, " عصر  و <time>"},
        {"<tim> <TIME>", 2, "<tim> <TIME>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(notificationText(c.messageTemplate, c.prayer), c.text) << c.messageTemplate;
}

// A reminder some minutes before each prayer whose notification is on; the prayer's own alarm
// follows at its minute.
TEST(NextAlarm, Reminders) {
    const PrayerSwitches asrNotified = {false, false, true, false, false};
    // fajr at 00:20 and isha at 23:40, as high latitudes give in summer
    const PrayerMinutes lateNight = {20, 742, 1024, 1330, 1420};
    const struct {
        const char* name;
        PrayerMinutes minutes;
        PrayerSwitches play, notify;
        ClockTime now;
        int reminder;
        std::optional<NextAlarm> next;
    } cases[] = {
        {"12:10:25, 10 minutes: asr's reminder at 15:30",
         kDay,
         kAllOff,
         kAllOn,
         {12, 10, 25},
         10,
         NextAlarm{2, 200 * 60'000 - 25'000, true}},
        {"at the reminder's minute: the prayer itself",
         kDay,
         kAllOff,
         kAllOn,
         {15, 30, 0},
         10,
         NextAlarm{2, 10 * 60'000}},
        {"no reminder without the notification",
         kDay,
         kAllOn,
         kAllOff,
         {12, 10, 0},
         10,
         NextAlarm{2, 210 * 60'000}},
        {"only the notified prayer has one",
         kDay,
         kAllOn,
         asrNotified,
         {12, 10, 0},
         60,
         NextAlarm{2, 150 * 60'000, true}},
        {"0 minutes: no reminders",
         kDay,
         kAllOff,
         kAllOn,
         {12, 10, 0},
         0,
         NextAlarm{2, 210 * 60'000}},
        {"out of range: no reminders",
         kDay,
         kAllOff,
         kAllOn,
         {12, 10, 0},
         61,
         NextAlarm{2, 210 * 60'000}},
        {"a fajr at 00:20: its reminder at 23:50, before midnight",
         lateNight,
         kAllOff,
         kAllOn,
         {23, 41, 0},
         30,
         NextAlarm{0, 9 * 60'000, true}},
        {"then the fajr after midnight",
         lateNight,
         kAllOff,
         kAllOn,
         {23, 50, 0},
         30,
         NextAlarm{0, 30 * 60'000}},
        {"a reminder at another prayer's minute gives way to the prayer",
         kDay,
         kAllOff,
         kAllOn,
         {17, 0, 0},
         80,
         NextAlarm{3, 80 * 60'000}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nextAlarm(c.minutes, c.play, c.notify, c.now, c.reminder), c.next) << c.name;
}

TEST(AlarmClockTime, TodayOrTomorrowAtTheAlarmsMinute) {
    const struct {
        ClockTime now;
        NextAlarm alarm;
        AlarmClockTime at;
    } cases[] = {
        {{12, 10, 25}, NextAlarm{2, 12'575'000}, {0, 940}},
        {{21, 0, 0}, NextAlarm{0, 480 * 60'000}, {1, 300}},
        {{23, 59, 59}, NextAlarm{0, 1000}, {1, 0}},
        {{0, 0, 0}, NextAlarm{0, 1440 * 60'000}, {1, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(alarmClockTime(c.now, c.alarm), c.at);
}

TEST(ReminderText, PersianDigits) {
    EXPECT_EQ(reminderText(10, 1, Digits::persian), "۱۰ دقیقه تا وقت ظهر مانده است.");
    EXPECT_EQ(reminderText(5, 0, Digits::latin), "5 دقیقه تا وقت صبح مانده است.");
}

TEST(ComingPrayer, NextPrayerAndTheWait) {
    const struct {
        ClockTime now;
        std::optional<int> tomorrowFajr;
        std::optional<ComingPrayer> coming;
        const char* text;
    } cases[] = {
        {{9, 50, 30}, 301, ComingPrayer{1, 725, 135}, "ظهر ۱۲:۰۵ — ۲ ساعت و ۱۵ دقیقه دیگر"},
        {{12, 5, 0}, 301, ComingPrayer{2, 940, 215}, "عصر ۱۵:۴۰ — ۳ ساعت و ۳۵ دقیقه دیگر"},
        {{18, 0, 0}, 301, ComingPrayer{3, 1100, 20}, "مغرب ۱۸:۲۰ — ۲۰ دقیقه دیگر"},
        {{17, 20, 0}, 301, ComingPrayer{3, 1100, 60}, "مغرب ۱۸:۲۰ — ۱ ساعت دیگر"},
        // After isha: tomorrow's dawn, a minute later than today's.
        {{22, 0, 0}, 301, ComingPrayer{0, 301, 421}, "صبح ۰۵:۰۱ — ۷ ساعت و ۱ دقیقه دیگر"},
        {{22, 0, 0}, std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        const auto coming = comingPrayer(kDay, c.now, c.tomorrowFajr);
        EXPECT_EQ(coming, c.coming) << c.text;
        if (!coming) continue;
        EXPECT_EQ(comingPrayerText(*coming, Digits::persian), c.text);
        EXPECT_EQ(comingPrayerText(*coming, Digits::latin), toLatinDigits(c.text));
    }
}

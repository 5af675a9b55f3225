// SPDX-License-Identifier: GPL-3.0-or-later
// The user's own events: a birthday every 12 Mehr, a memorial every 15 Sha'ban, the rent on the
// 1st of every Jalali month, an appointment on one day; each may carry a reminder at a time of
// day, on the day or up to a week before.
//
// They live in one package of the user's own, ownPackagePath() (my-events.s3db in the user's
// package folder), made on the first add. It is a Jalali package like any other, so every
// reader of packages reads it; what a yearly package cannot say goes into the optional columns:
//     calendar      "jal", "hij" or "gre", the calendar of the row's date
//     year          a single date's year
//     month         empty for an event of every month
//     remind        "HH:MM", the reminder's time of day; empty for none
//     remind_days   0..7, how many days before the event the reminder comes
// A row whose date a reader of the first format would misread leaves `day` empty and gives it
// in `nth` (a Hijri 30th as nth -1, the month's last day, so that it falls on the 29th of a
// month of 29 days, as in every Hijri package).
//
//     const auto file = events::ownPackagePath();
//     events::OwnEvent birthday{.title = "تولد مریم", .calendar = events::EventCalendar::jalali,
//                               .repeat = events::Repeat::yearly, .month = 7, .day = 12};
//     birthday.id = events::addOwnEvent(file, birthday);
//     events::ownEventsOn(events::readOwnEvents(file), calendarDayOf({2026, 10, 4}));  // birthday
//
// Reads and writes throw a PackageError naming the file and giving SQLite's message: a read
// does not wait for a lock, a write waits a second for readers to let go. Every write is one
// transaction: a crash leaves the package as it was before or after it, never between.
#pragma once

#include "EventsDB.h"
#include "JalaliLib.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace events {

// Its name in the package list.
inline constexpr std::string_view kOwnPackageName = "رویدادهای من";

// platform::userDataDir()/events/my-events.s3db; empty when there is no user folder.
std::filesystem::path ownPackagePath();

enum class EventCalendar : std::uint8_t { jalali, hijri, gregorian };
enum class Repeat : std::uint8_t { once, yearly, monthly };

// "jal", "hij", "gre": the package format's names.
std::string_view calendarKind(EventCalendar calendar) noexcept;
std::optional<EventCalendar> calendarOfKind(std::string_view kind) noexcept;

inline constexpr std::size_t kMaxTitleLength = 200; // characters
inline constexpr int kMaxDaysBefore = 7;

struct OwnEvent {
    std::int64_t id = 0; // the row's id; 0 before it is added
    std::string title;   // UTF-8
    EventCalendar calendar = EventCalendar::jalali;
    Repeat repeat = Repeat::yearly;
    int year = 0;  // a single date's year; otherwise unused
    int month = 0; // [1, 12]; 0 as read back for an event of every month, which has none
    int day = 0;   // [1, 31]
    bool holiday = false;
    std::optional<int> remindMinute; // [0, 1439], the reminder's minute of the day
    int daysBefore = 0;              // [0, 7]
    friend bool operator==(const OwnEvent&, const OwnEvent&) = default;
};

enum class EventProblem : std::uint8_t {
    emptyTitle,
    longTitle,   // over kMaxTitleLength characters
    badTitle,    // not UTF-8, or a line break or another control character
    noSuchDate,  // the date does not exist in its calendar (31 Mehr, 30 Esfand 1404)
    outOfRange,  // a year outside the calendars' domain
    badReminder, // a minute outside [0, 1439], or days before outside [0, 7]
};

// Why the event cannot be kept; nothing when it can. A yearly or monthly event's day must exist
// in some month of its calendar (30 Esfand does, in leap years; the Hijri 30th stands on the 29th
// in a month of 29 days); a single date must exist, the Hijri one by hijriCalendar().
std::optional<EventProblem> checkEvent(const OwnEvent& event);

// The problem in Persian, as the dialog shows it.
std::string_view problemText(EventProblem problem) noexcept;

// Every event of the package in row order; none when the file does not exist.
std::vector<OwnEvent> readOwnEvents(const std::filesystem::path& file);

// Adds the event (made valid by checkEvent first, else a PackageError with problemText) and
// returns its id. Creates the folder and the package when they are missing.
std::int64_t addOwnEvent(const std::filesystem::path& file, const OwnEvent& event);
// Replaces the event of event.id; false when there is none.
bool changeOwnEvent(const std::filesystem::path& file, const OwnEvent& event);
// Deletes the event of that id; false when there is none.
bool removeOwnEvent(const std::filesystem::path& file, std::int64_t id);

// Whether the event falls on the day: the day in its calendar, the Hijri one by day.hijri.
bool occursOn(const OwnEvent& event, const CalendarDay& day);
// The events that fall on the day, in the order given.
std::vector<OwnEvent> ownEventsOn(const std::vector<OwnEvent>& events, const CalendarDay& day);

// A reminder's place on the local clock: days after today and the minute of that day.
struct ReminderTime {
    int dayOffset = 0; // [0, days)
    int minute = 0;    // [0, 1439]
    friend constexpr auto operator<=>(ReminderTime, ReminderTime) = default;
};

// The reminders that fall at that minute of that day (local, Gregorian): those of the events
// that fall daysBefore days later. The alarm asks again when it fires, so an event deleted or
// changed since it was set gives nothing.
std::vector<OwnEvent> remindersAt(const std::vector<OwnEvent>& events, dateRec day, int minute);

struct DueReminders {
    ReminderTime at;
    std::vector<OwnEvent> events; // every event whose reminder is at that time
};

// The first reminder after now's minute (an alarm's own minute counts as passed, as the prayer
// alarms'), today or in the next `days` - 1 days; nothing when there is none. Two days are
// enough for the alarm, which looks again at every day's turn.
std::optional<DueReminders> nextReminders(const std::vector<OwnEvent>& events, dateRec today,
                                          int nowMinute, int days = 2);

// What the reminder's toast says: the title, and when the event is not today when it is
// ("تولد مریم — فردا", "تولد مریم — ۳ روز دیگر").
std::string reminderText(const OwnEvent& event, Digits digits);

// "HH:MM" of a minute of the day, and back (nothing for anything else).
std::string clockText(int minute);
std::optional<int> parseClock(std::string_view text);

} // namespace events

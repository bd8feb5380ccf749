#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Dates and times as interval files write them, on the Japanese calendar's
// days: a day is counted from 2000-01-01, a minute from its midnight. Japan
// keeps one time all year, so every day has 1,440 minutes.

namespace kandelo::interval {

struct Date {
    int year = 2000;
    int month = 1;
    int day = 1;

    friend bool operator==(const Date&, const Date&) = default;
};

// The days the program knows, as far as its calendar of holidays goes.
inline constexpr int FirstYear = 2000;
inline constexpr int LastYear = 2050;
inline constexpr int MinutesADay = 1440;

bool isValidDate(int year, int month, int day);
int daysInMonth(int year, int month);
// Days from 2000-01-01 (day 0), and back.
int dayNumber(const Date& date);
Date dateOf(int dayNumber);
// 0 for Sunday, 1 for Monday … 6 for Saturday.
int weekdayOf(int dayNumber);

// A minute counted from 2000-01-01 00:00.
using Minute = std::int32_t;
inline Minute minuteOf(int dayNumber, int minuteOfDay)
{
    return dayNumber * MinutesADay + minuteOfDay;
}
inline int dayOfMinute(Minute minute)
{
    return minute >= 0 ? minute / MinutesADay : -((-minute + MinutesADay - 1) / MinutesADay);
}
inline int minuteOfDay(Minute minute)
{
    return minute - dayOfMinute(minute) * MinutesADay;
}

// A date as files write one: 2025/04/01, 2025/4/1, 2025-04-01, 20250401.
// `wellFormed` without a date is a date of that form that is no day of the
// calendar (2025/02/30).
struct DateText {
    std::optional<Date> date;
    bool wellFormed = false;
};
DateText readDate(std::string_view text);

// A time of day as files write one, in minutes from midnight: 0:30, 00:30,
// 00:30:00, and 24:00 for the end of the day (1,440). Nothing for another
// form, for a time past 24:00 and for seconds other than 00.
std::optional<int> readTime(std::string_view text);

// A date and a time in one text, blanks or a "T" between them: each read as
// readDate and readTime read them (the time nothing when there is none).
struct StampText {
    DateText date;
    bool hasTime = false;
    std::optional<int> minuteOfDay; // nothing for a time of no form read
};
StampText readStamp(std::string_view text);

// "2025/04/01 00:30" as the program writes a minute, "2025/04/01" a day.
std::string minuteText(Minute minute);
std::string dateText(const Date& date);

} // namespace kandelo::interval

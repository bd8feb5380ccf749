/*
 * Decides which days are off and which minutes are night, reads the user's own days off from typed
 * text, and says whether a slot falls in the billed period. The constructor expands each typed
 * range into sorted day numbers so that isDayOff can find the user's own days with a binary
 * search. kindOf checks the day first, so a day off is never reported as night.
 */
#include "interval/calendar.h"

#include "core/blanks.h"
#include "interval/holidays.h"

#include <algorithm>

namespace kandelo::interval {

namespace {

// Minutes of the day: 480 and 1320. inBilledPeriod treats them as half-open, so the slot starting
// at 22:00 is not counted.
constexpr int BilledFrom = 8 * 60;
constexpr int BilledTo = 22 * 60;

} // namespace

Calendar::Calendar(const CalendarSettings& settings)
    : settings_(settings)
{
    // Each inclusive range adds one number per day. A range whose end comes before its start adds
    // nothing, and duplicates from overlapping ranges do no harm.
    for (const DayRange& range : settings.ownDaysOff)
        for (int day = dayNumber(range.from); day <= dayNumber(range.to); ++day)
            own_.push_back(day);
    std::sort(own_.begin(), own_.end());
}

bool Calendar::isDayOff(int day) const
{
    const int weekday = weekdayOf(day);
    if ((weekday == 6 && settings_.saturdays) || (weekday == 0 && settings_.sundays))
        return true;
    if (settings_.holidays && isHoliday(day))
        return true;
    if (settings_.yearEnd) {
        const Date date = dateOf(day);
        // The year end crosses the new year: 12/29 to 12/31, then 1/1 to 1/3 of any year.
        if ((date.month == 12 && date.day >= 29) || (date.month == 1 && date.day <= 3))
            return true;
    }
    return std::binary_search(own_.begin(), own_.end(), day);
}

TimeKind Calendar::kindOf(Minute start) const
{
    if (isDayOff(dayOfMinute(start)))
        return TimeKind::DayOff;
    return isNight(minuteOfDay(start)) ? TimeKind::Night : TimeKind::Day;
}

bool Calendar::isNight(int minute) const
{
    const int hour = minute / 60;
    const int from = settings_.nightFromHour;
    const int to = settings_.nightToHour;
    // With from 22 and to 8 the night wraps midnight: hour 23 and hour 7 are night, hour 8 is not.
    // With from equal to to, neither branch is ever true, so there is no night.
    return from <= to ? hour >= from && hour < to : hour >= from || hour < to;
}

namespace {

// The length of a separator of days at the start of the text, 0 for none.
std::size_t separatorLength(std::string_view text)
{
    for (const std::string_view mark : {std::string_view(","), std::string_view("、"), std::string_view("，")})
        if (text.starts_with(mark))
            return mark.size();
    return core::blankLength(text);
}

// The length of the mark of a range at the start of the text, 0 for none.
std::size_t rangeMarkLength(std::string_view text)
{
    for (const std::string_view mark : {std::string_view("～"), std::string_view("〜"), std::string_view("~")})
        if (text.starts_with(mark))
            return mark.size();
    return 0;
}

// The words of the text, each a date or a range's mark, without separators.
std::vector<std::string_view> wordsOf(std::string_view text)
{
    std::vector<std::string_view> words;
    while (!text.empty()) {
        if (const std::size_t skip = separatorLength(text)) {
            text.remove_prefix(skip);
            continue;
        }
        // A range mark is always a word of its own. Any other word runs to the next separator or
        // mark, so "2025/8/13～2025/8/16" gives three words.
        std::size_t end = rangeMarkLength(text);
        if (end == 0)
            while (end < text.size() && separatorLength(text.substr(end)) == 0
                && rangeMarkLength(text.substr(end)) == 0)
                ++end;
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

std::optional<Date> dayOfCalendar(std::string_view text)
{
    const std::optional<Date> date = rangeMarkLength(text) ? std::nullopt : readDate(text).date;
    if (!date || date->year < FirstYear || date->year > LastYear)
        return std::nullopt;
    return date;
}

} // namespace

TypedDaysOff readDaysOff(std::string_view typed, std::string_view caption)
{
    TypedDaysOff read;
    const std::vector<std::string_view> words = wordsOf(typed);
    for (std::size_t at = 0; at < words.size(); ++at) {
        const bool range = at + 2 < words.size() && rangeMarkLength(words[at + 1]) > 0;
        const std::optional<Date> from = dayOfCalendar(words[at]);
        const std::optional<Date> to = range ? dayOfCalendar(words[at + 2]) : from;
        const std::string entry = range ? std::string(words[at]) + "～" + std::string(words[at + 2]) : std::string(words[at]);
        // The first unreadable entry discards every day read so far.
        if (!from || !to) {
            return {{}, std::string(caption) + "：「" + entry
                    + "」は日付として読めません（2000年から2050年の日付を 2025/8/13 や 2025/8/13～2025/8/16 のように入力してください）"};
        }
        if (dayNumber(*to) < dayNumber(*from)) {
            return {{}, std::string(caption) + "：「" + entry + "」は終わりの日が始まりの日より前です"};
        }
        read.days.push_back({*from, *to});
        at += range ? 2 : 0;
    }
    return read;
}

bool inBilledPeriod(Minute start)
{
    const int minute = minuteOfDay(start);
    return minute >= BilledFrom && minute < BilledTo;
}

} // namespace kandelo::interval

#include "interval/calendar.h"

#include "interval/holidays.h"

#include <algorithm>

namespace kandelo::interval {

namespace {

constexpr int BilledFrom = 8 * 60;
constexpr int BilledTo = 22 * 60;

} // namespace

Calendar::Calendar(const CalendarSettings& settings)
    : settings_(settings)
{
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
    return from <= to ? hour >= from && hour < to : hour >= from || hour < to;
}

bool inBilledPeriod(Minute start)
{
    const int minute = minuteOfDay(start);
    return minute >= BilledFrom && minute < BilledTo;
}

} // namespace kandelo::interval

#pragma once

#include "interval/civil_time.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Which days are off and which hours are light load, as the user chooses
// them: by default Saturdays, Sundays, holidays and 12/29 to 1/3 are off, and
// light load is the night (22:00 to 8:00) and every hour of a day off.

namespace kandelo::interval {

struct DayRange {
    Date from;
    Date to; // the last day, included

    friend bool operator==(const DayRange&, const DayRange&) = default;
};

struct CalendarSettings {
    bool saturdays = true;
    bool sundays = true;
    bool holidays = true;
    bool yearEnd = true;              // 12/29 to 1/3
    std::vector<DayRange> ownDaysOff; // お盆, a plant shutdown
    int nightFromHour = 22;           // the night of a working day, from this hour …
    int nightToHour = 8;              // … to this one, across midnight when later

    friend bool operator==(const CalendarSettings&, const CalendarSettings&) = default;
};

// When a slot lies: in the day of a working day, in its night, or on a day off.
enum class TimeKind { Day, Night, DayOff };

class Calendar {
public:
    explicit Calendar(const CalendarSettings& settings);

    bool isDayOff(int dayNumber) const;
    // Whether a minute of a working day lies in its night.
    bool isNight(int minuteOfDay) const;
    // The kind of the slot that begins at `start`; a slot lies within one hour.
    TimeKind kindOf(Minute start) const;
    bool isLightLoad(Minute start) const { return kindOf(start) != TimeKind::Day; }

private:
    CalendarSettings settings_;
    std::vector<int> own_; // the user's days off, their numbers in order
};

// The user's own days off as typed: dates, and ranges of dates written with
// ～ (〜, ~), apart by commas, 、 or blanks: "2025/8/13～2025/8/16、2025/5/1".
// A date or a range that is none is named in the problem, which `caption`
// begins, and then no day is taken.
struct TypedDaysOff {
    std::vector<DayRange> days;
    std::optional<std::string> problem;
};
TypedDaysOff readDaysOff(std::string_view typed, std::string_view caption);

// The utility's power-factor period, 8:00 to 22:00 on every day: whether the
// slot that begins at `start` is counted in it.
bool inBilledPeriod(Minute start);

} // namespace kandelo::interval

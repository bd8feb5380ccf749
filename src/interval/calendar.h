#pragma once

#include "interval/civil_time.h"

#include <vector>

// Which days are off and which hours are light load, as the user chooses
// them: by default Saturdays, Sundays, holidays and 12/29 to 1/3 are off, and
// light load is the night (22:00 to 8:00) and every hour of a day off.

namespace kandelo::interval {

struct DayRange {
    Date from;
    Date to; // the last day, included
};

struct CalendarSettings {
    bool saturdays = true;
    bool sundays = true;
    bool holidays = true;
    bool yearEnd = true;              // 12/29 to 1/3
    std::vector<DayRange> ownDaysOff; // お盆, a plant shutdown
    int nightFromHour = 22;           // the night of a working day, from this hour …
    int nightToHour = 8;              // … to this one, across midnight when later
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

// The utility's power-factor period, 8:00 to 22:00 on every day: whether the
// slot that begins at `start` is counted in it.
bool inBilledPeriod(Minute start);

} // namespace kandelo::interval

#pragma once

#include <string_view>
#include <vector>

// Japan's national holidays from 2000 to 2050 as the law sets them (国民の祝日
// に関する法律): the fixed days, the Mondays, the equinox days, a holiday on
// a Sunday moved to the next day that is none (振替休日), a day between two
// holidays (国民の休日), and the changed years 2019 to 2021.

namespace kandelo::interval {

struct Holiday {
    int day = 0; // day number (civil_time.h)
    std::string_view name;
};

// The holidays of a year from 2000 to 2050, in order of their days; none
// for another year.
const std::vector<Holiday>& holidaysOf(int year);

// Whether a day (its number) is a holiday; false outside 2000 to 2050.
bool isHoliday(int dayNumber);

// The day of the March and the September equinox of a year (1980 to 2099)
// by the formula the official announcements follow.
int vernalEquinoxDay(int year);
int autumnalEquinoxDay(int year);

} // namespace kandelo::interval

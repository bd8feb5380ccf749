#include "interval/holidays.h"

#include "interval/civil_time.h"

#include <algorithm>
#include <array>

namespace kandelo::interval {

namespace {

// The n-th Monday of a month.
int nthMonday(int year, int month, int n)
{
    const int first = dayNumber({year, month, 1});
    const int toMonday = (8 - weekdayOf(first)) % 7;
    return first + toMonday + 7 * (n - 1);
}

// The day of the month of an equinox by the formula for 1980 to 2099: the
// whole part of base + 0.242194 (year − 1980) less the leap days since 1980,
// worked out in millionths so that no rounding enters.
int equinoxDay(int year, long baseMillionths)
{
    const long years = year - 1980;
    return static_cast<int>((baseMillionths + 242194 * years) / 1000000 - years / 4);
}

// The holidays the law names for a year, before the moved and the in-between days.
std::vector<Holiday> namedHolidays(int year)
{
    std::vector<Holiday> days;
    const auto on = [&](int month, int day, std::string_view name) {
        days.push_back({dayNumber({year, month, day}), name});
    };
    const auto monday = [&](int month, int n, std::string_view name) {
        days.push_back({nthMonday(year, month, n), name});
    };
    on(1, 1, "元日");
    monday(1, 2, "成人の日");
    on(2, 11, "建国記念の日");
    if (year >= 2020)
        on(2, 23, "天皇誕生日");
    on(3, vernalEquinoxDay(year), "春分の日");
    on(4, 29, year >= 2007 ? "昭和の日" : "みどりの日");
    on(5, 3, "憲法記念日");
    if (year >= 2007)
        on(5, 4, "みどりの日");
    on(5, 5, "こどもの日");
    if (year == 2020)
        on(7, 23, "海の日");
    else if (year == 2021)
        on(7, 22, "海の日");
    else if (year >= 2003)
        monday(7, 3, "海の日");
    else
        on(7, 20, "海の日");
    if (year == 2020)
        on(8, 10, "山の日");
    else if (year == 2021)
        on(8, 8, "山の日");
    else if (year >= 2016)
        on(8, 11, "山の日");
    if (year >= 2003)
        monday(9, 3, "敬老の日");
    else
        on(9, 15, "敬老の日");
    on(9, autumnalEquinoxDay(year), "秋分の日");
    if (year == 2020)
        on(7, 24, "スポーツの日");
    else if (year == 2021)
        on(7, 23, "スポーツの日");
    else
        monday(10, 2, year >= 2020 ? "スポーツの日" : "体育の日");
    on(11, 3, "文化の日");
    on(11, 23, "勤労感謝の日");
    if (year <= 2018)
        on(12, 23, "天皇誕生日");
    if (year == 2019) {
        on(5, 1, "即位の日");
        on(10, 22, "即位礼正殿の儀");
    }
    std::sort(days.begin(), days.end(), [](const Holiday& a, const Holiday& b) { return a.day < b.day; });
    return days;
}

bool named(const std::vector<Holiday>& days, int day)
{
    return std::any_of(days.begin(), days.end(), [day](const Holiday& h) { return h.day == day; });
}

std::vector<Holiday> yearHolidays(int year)
{
    const std::vector<Holiday> named_ = namedHolidays(year);
    std::vector<Holiday> days = named_;
    for (const Holiday& holiday : named_) {
        if (weekdayOf(holiday.day) != 0)
            continue;
        // Until 2006 only the Monday after; since 2007 the next day that is no holiday.
        int moved = holiday.day + 1;
        if (year >= 2007)
            while (named(named_, moved))
                ++moved;
        else if (named(named_, moved))
            continue;
        days.push_back({moved, "振替休日"});
    }
    // A day between two holidays of the law; until 2006 not on a Sunday, nor
    // on a day already moved to.
    for (const Holiday& holiday : named_) {
        const int between = holiday.day + 1;
        if (!named(named_, between) && named(named_, between + 1) && !named(days, between)
            && (year >= 2007 || weekdayOf(between) != 0))
            days.push_back({between, "国民の休日"});
    }
    std::sort(days.begin(), days.end(), [](const Holiday& a, const Holiday& b) { return a.day < b.day; });
    return days;
}

const std::array<std::vector<Holiday>, LastYear - FirstYear + 1>& allHolidays()
{
    static const auto table = [] {
        std::array<std::vector<Holiday>, LastYear - FirstYear + 1> years;
        for (int year = FirstYear; year <= LastYear; ++year)
            years[static_cast<std::size_t>(year - FirstYear)] = yearHolidays(year);
        return years;
    }();
    return table;
}

} // namespace

const std::vector<Holiday>& holidaysOf(int year)
{
    static const std::vector<Holiday> none;
    if (year < FirstYear || year > LastYear)
        return none;
    return allHolidays()[static_cast<std::size_t>(year - FirstYear)];
}

bool isHoliday(int day)
{
    static const std::vector<bool> table = [] {
        std::vector<bool> days(static_cast<std::size_t>(dayNumber({LastYear, 12, 31}) + 1));
        for (const std::vector<Holiday>& year : allHolidays())
            for (const Holiday& holiday : year)
                days[static_cast<std::size_t>(holiday.day)] = true;
        return days;
    }();
    return day >= 0 && static_cast<std::size_t>(day) < table.size() && table[static_cast<std::size_t>(day)];
}

int vernalEquinoxDay(int year)
{
    return equinoxDay(year, 20843100);
}

int autumnalEquinoxDay(int year)
{
    return equinoxDay(year, 23248800);
}

} // namespace kandelo::interval

/*
 * Converts between calendar dates, day numbers counted from 2000-01-01 and minutes, and reads the
 * date and time texts of interval files. Each reader trims blanks, then cuts digits or a single
 * separator off the front of a string_view, so every step sees only what the previous step left.
 * Day numbers come from a days-from-1970 formula shifted by the count of 2000-01-01, and dateOf
 * runs the same arithmetic backwards. minuteText and dateText write values in the program's slash
 * form.
 */
#include "interval/civil_time.h"

#include "core/blanks.h"

#include <array>
#include <cstdio>

namespace kandelo::interval {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The whole number of 1 to `most` digits at the start of text, cut from it.
std::optional<int> takeNumber(std::string_view& text, std::size_t most)
{
    std::size_t length = 0;
    int value = 0;
    while (length < text.size() && isDigit(text[length])) {
        // Fails as soon as one digit more than `most` follows, so "123" with most 2 gives nothing
        // rather than 12.
        if (++length > most)
            return std::nullopt;
        value = value * 10 + (text[length - 1] - '0');
    }
    if (length == 0)
        return std::nullopt;
    text.remove_prefix(length);
    return value;
}

bool takeChar(std::string_view& text, char c)
{
    if (text.empty() || text.front() != c)
        return false;
    text.remove_prefix(1);
    return true;
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days from 1970-01-01 of a civil date (the proleptic Gregorian calendar).
int daysFromCivil(int y, int m, int d)
{
    // Counts March as the year's first month so that February, with its leap day, ends the year;
    // January and February belong to the year before.
    y -= m <= 2 ? 1 : 0;
    // Rounds the 400-year era down for negative years: y = −1 gives era −1, not 0.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Day of the year counted from March 1: m = 3 gives (0 + 2) / 5 = 0, m = 4 gives (153 + 2) / 5
    // = 31.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days; 719468 moves the count from 0000-03-01 to 1970-01-01.
    return era * 146097 + doe - 719468;
}

// The offset that dayNumber subtracts and dateOf adds back, making 2000-01-01 day 0.
const int Epoch = daysFromCivil(2000, 1, 1);

} // namespace

bool isValidDate(int year, int month, int day)
{
    return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

int daysInMonth(int year, int month)
{
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Expects month 1 to 12, as isValidDate checks before calling it; the table is indexed
    // directly.
    return month == 2 && isLeapYear(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

int dayNumber(const Date& date)
{
    return daysFromCivil(date.year, date.month, date.day) - Epoch;
}

Date dateOf(int number)
{
    // Undoes both shifts, so z counts days from 0000-03-01.
    const int z = number + Epoch + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    // Year within the era, taking away the leap days of the 4-, 100- and 400-year cycles; doe /
    // 146096 only counts on the era's last day.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp < 10 ? mp + 3 : mp - 9;
    // Months 1 and 2 were counted in the March-based year before, so they take one year back.
    return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

int weekdayOf(int number)
{
    // 2000-01-01 was a Saturday.
    const int weekday = (number + 6) % 7;
    // A negative day number can give a negative remainder: day −7 gives (−7 + 6) % 7 = −1, turned
    // into 6, a Saturday like day 0.
    return weekday < 0 ? weekday + 7 : weekday;
}

DateText readDate(std::string_view text)
{
    text = core::trimmedBlanks(text);
    int year = 0, month = 0, day = 0;
    // Eight digits alone are read as year, month and day: "20250401" gives 2025, 4, 1.
    if (text.size() == 8 && text.find_first_not_of("0123456789") == std::string_view::npos) {
        year = std::stoi(std::string(text.substr(0, 4)));
        month = std::stoi(std::string(text.substr(4, 2)));
        day = std::stoi(std::string(text.substr(6, 2)));
    } else {
        std::string_view rest = text;
        const auto y = takeNumber(rest, 4);
        // The year must be exactly four digits, followed by '/' or '-'; the separator seen here
        // must repeat between month and day.
        if (!y || rest.size() + 4 != text.size() || rest.empty() || (rest.front() != '/' && rest.front() != '-'))
            return {};
        const char separator = rest.front();
        rest.remove_prefix(1);
        const auto m = takeNumber(rest, 2);
        if (!m || !takeChar(rest, separator))
            return {};
        const auto d = takeNumber(rest, 2);
        if (!d || !rest.empty())
            return {};
        year = *y;
        month = *m;
        day = *d;
    }
    // A text of the right form that is no calendar day, such as 2025/02/30, is reported well
    // formed but without a date.
    if (!isValidDate(year, month, day))
        return {std::nullopt, true};
    return {Date{year, month, day}, true};
}

std::optional<int> readTime(std::string_view text)
{
    text = core::trimmedBlanks(text);
    const auto hours = takeNumber(text, 2);
    if (!hours || !takeChar(text, ':'))
        return std::nullopt;
    const std::size_t before = text.size();
    const auto minutes = takeNumber(text, 2);
    // Minutes need exactly two digits: "0:5" fails while "0:05" gives 5; hours may have one or
    // two.
    if (!minutes || before - text.size() != 2 || *minutes > 59)
        return std::nullopt;
    if (takeChar(text, ':')) {
        const std::size_t start = text.size();
        const auto seconds = takeNumber(text, 2);
        if (!seconds || start - text.size() != 2 || *seconds != 0)
            return std::nullopt;
    }
    const int minute = *hours * 60 + *minutes;
    // Hours up to 99 pass takeNumber, so this is the only hour limit: 24:00 gives 1440, 24:30
    // gives 1470 and fails.
    if (!text.empty() || minute > MinutesADay)
        return std::nullopt;
    return minute;
}

StampText readStamp(std::string_view text)
{
    text = core::trimmedBlanks(text);
    std::size_t split = 0;
    // Date and time split at the first space or 'T'.
    while (split < text.size() && text[split] != ' ' && text[split] != 'T')
        ++split;
    if (split == text.size())
        return {readDate(text), false, std::nullopt};
    StampText stamp{readDate(text.substr(0, split)), true, std::nullopt};
    // split + 1 skips the one separator; readTime trims any further blanks.
    stamp.minuteOfDay = readTime(text.substr(split + 1));
    return stamp;
}

std::string minuteText(Minute minute)
{
    const int inDay = minuteOfDay(minute);
    char time[8];
    std::snprintf(time, sizeof time, "%02d:%02d", inDay / 60 % 100, inDay % 60);
    // dayOfMinute rounds down, so minute −1 is written as 1999/12/31 23:59.
    return dateText(dateOf(dayOfMinute(minute))) + ' ' + time;
}

std::string dateText(const Date& date)
{
    char text[16];
    // Each field is cut with % to its width so the text stays within the buffer.
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", date.year % 10000, date.month % 100, date.day % 100);
    return text;
}

} // namespace kandelo::interval

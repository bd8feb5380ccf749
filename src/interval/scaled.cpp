/*
 * Reads typed or filed figures into a Scaled, a whole count of a power of ten, and gives the
 * overflow-checked 128-bit arithmetic that sums and comparisons on such counts use.
 */
#include "interval/scaled.h"

#include "core/blanks.h"

namespace kandelo::interval {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether the commas of a whole part group it by thousands: "1,234,567".
bool groupedByThousands(std::string_view whole)
{
    const std::size_t first = whole.find(',');
    if (first == std::string_view::npos)
        return true;
    if (first == 0 || first > 3)
        return false;
    // Each comma must sit four characters after the one before, with exactly three characters
    // after it: for "1,234,567" commas sit at 1 and 5 and the size is 9, while "12,3456" fails
    // because position 6 holds '6'. The characters between commas are checked as digits only
    // later.
    for (std::size_t at = first; at < whole.size(); at += 4)
        if (whole[at] != ',' || at + 4 > whole.size() || whole.substr(at + 1, 3).find(',') != std::string_view::npos)
            return false;
    return true;
}

} // namespace

std::optional<Scaled> readScaled(std::string_view text)
{
    text = core::trimmedBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if ((whole.empty() && fraction.empty()) || !groupedByThousands(whole))
        return std::nullopt;
    // Dropped before counting, so "1.500" reads as count 15 with 1 decimal.
    while (!fraction.empty() && fraction.back() == '0')
        fraction.remove_suffix(1);
    std::uint64_t count = 0;
    int digits = 0;
    const auto take = [&](char c) {
        if (!isDigit(c))
            return false;
        if (count == 0 && c == '0')
            return true; // a leading zero adds nothing
        // Only significant digits count toward the limit, so a count of at most 18 digits always
        // fits an int64.
        if (++digits > MaxDecimals)
            return false;
        count = count * 10 + static_cast<std::uint64_t>(c - '0');
        return true;
    };
    for (const char c : whole)
        if (c != ',' && !take(c))
            return std::nullopt;
    // For "0.05" both zeros are skipped and the count is 5, but the decimals come from the
    // fraction's length, 2, so the value stays 5 × 10^−2.
    for (const char c : fraction)
        if (!take(c))
            return std::nullopt;
    // Needed because skipped leading zeros do not count as digits: 0 followed by 19 decimals would
    // pass the digit limit.
    if (fraction.size() > static_cast<std::size_t>(MaxDecimals))
        return std::nullopt;
    const auto signedCount = static_cast<std::int64_t>(count);
    return Scaled{negative ? -signedCount : signedCount, static_cast<int>(fraction.size())};
}

Uint128 powerOfTen(int exponent)
{
    Uint128 power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// A shift of zero or less returns the count unchanged; the overflow is checked at each
// multiplication by ten.
std::optional<Int128> shifted(Int128 count, int shift)
{
    for (int i = 0; i < shift; ++i) {
        Int128 times;
        if (__builtin_mul_overflow(count, Int128(10), &times))
            return std::nullopt;
        count = times;
    }
    return count;
}

std::optional<std::int64_t> product(std::int64_t a, std::int64_t b)
{
    std::int64_t result;
    if (__builtin_mul_overflow(a, b, &result))
        return std::nullopt;
    return result;
}

Int128 floorDivided(Int128 numerator, Int128 denominator)
{
    // C++ division truncates toward zero, so one is taken off when a remainder is left and the
    // signs differ: −7 / 2 gives −3 with remainder −1, so the result is −4. The denominator must
    // not be zero.
    const Int128 quotient = numerator / denominator;
    return (numerator % denominator != 0 && ((numerator < 0) != (denominator < 0))) ? quotient - 1 : quotient;
}

} // namespace kandelo::interval

/*
 * Turns finite doubles into Decimal digit strings, rounds on those digits, and writes them back as
 * text or as a double. Whole numbers below 2^53 are read digit by digit, and every other value
 * goes through std::to_chars in scientific form and fromScientific. Every path ends in
 * dropTrailingZeros, so the digits never end in 0, and zero is count_ 0 with no sign.
 * scaledAwayFromHalf is a separate fast path. It rounds straight from the double and declines any
 * case near a tie, which the caller then takes through Decimal.
 */
#include "core/decimal.h"

#include "core/arithmetic_error.h"
#include "core/checked.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace kandelo::core {

// Reads the output of std::to_chars in scientific form, "-d.ddde+XX".
Decimal Decimal::fromScientific(std::string_view text)
{
    // Example: "1.2500e+02" gives the digits 12500, an exponent of 2 and a pointPos_ of 3, which
    // trims to 0.125 × 10^3.
    Decimal d;
    if (text.front() == '-') {
        d.negative_ = true;
        text.remove_prefix(1);
    }
    const auto e = text.find('e');
    int leadingZeros = 0;
    for (const char c : text.substr(0, e)) {
        if (c == '.')
            continue;
        // Zeros before the first non-zero digit are not stored. Each one lowers pointPos_ by one,
        // and "0e+00" yields no digits, so it returns zero.
        if (d.count_ == 0 && c == '0') {
            ++leadingZeros;
            continue;
        }
        d.digits_[static_cast<std::size_t>(d.count_++)] = c;
    }
    if (d.count_ == 0)
        return Decimal{};
    int exponent = 0;
    const char* first = text.data() + e + 1;
    // std::from_chars does not take a leading '+', so it is skipped.
    if (*first == '+')
        ++first;
    std::from_chars(first, text.data() + text.size(), exponent);
    // Scientific form has one digit before the point: d.ddd × 10^e is 0.dddd × 10^(e+1).
    d.pointPos_ = exponent + 1 - leadingZeros;
    d.dropTrailingZeros();
    return d;
}

namespace {

template <typename... Precision> std::string_view scientific(double x, char (&buffer)[64], Precision... precision)
{
    // This raises for an infinity or NaN before std::to_chars could write "inf" or "nan".
    checked::finite(x);
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, precision...);
    return {buffer, static_cast<std::size_t>(result.ptr - buffer)};
}

} // namespace

Decimal Decimal::shortest(double x)
{
    // A whole number below 2^53 is its own shortest digits: no other number
    // with fewer digits lies within half a step of it. Most figures are whole,
    // and this spares writing them out and reading them back.
    constexpr double ExactWholes = 9007199254740992.0;
    if (x == std::trunc(x) && std::fabs(x) < ExactWholes) {
        Decimal d;
        if (x == 0)
            return d;
        d.negative_ = x < 0;
        char reversed[20];
        int length = 0;
        // The cast is exact because |x| is whole and below 2^53. Example: 1200 gives the reversed
        // digits "0021", a pointPos_ of 4, and then "12".
        for (auto n = static_cast<unsigned long long>(std::fabs(x)); n > 0; n /= 10)
            reversed[length++] = static_cast<char>('0' + n % 10);
        d.pointPos_ = length;
        while (length > 0)
            d.digits_[static_cast<std::size_t>(d.count_++)] = reversed[--length];
        d.dropTrailingZeros();
        return d;
    }
    char buffer[64];
    return fromScientific(scientific(x, buffer));
}

Decimal Decimal::significant(double x, int significant)
{
    char buffer[64];
    // The scientific precision counts digits after the point, so significant - 1 leaves
    // `significant` digits in all.
    return fromScientific(scientific(x, buffer, significant - 1));
}

void Decimal::dropTrailingZeros() noexcept
{
    while (count_ > 0 && digits_[static_cast<std::size_t>(count_ - 1)] == '0')
        --count_;
    if (count_ == 0)
        *this = Decimal{};
}

Decimal Decimal::rounded(int decimals, Tie tie) const
{
    // keep is how many leading significant digits survive. Example: 2.675 (digits 2675, pointPos_
    // 1) with 2 decimals keeps 3, and the next digit, '5', rounds it up to 2.68 under either tie
    // rule, since 7 is odd.
    const int keep = pointPos_ + decimals;
    if (keep >= count_)
        return *this;
    // All digits lie below the last kept place, so the result is unsigned zero. Example: 0.0004
    // with 2 decimals gives a keep of -1.
    if (keep < 0)
        return Decimal{};

    const char next = digitAt(keep);
    const bool moreAfterNext = keep + 1 < count_;
    const bool lastKeptOdd = keep > 0 && (digitAt(keep - 1) - '0') % 2 == 1;
    // For ToEven, a 5 rounds up only when more digits follow it or the last kept digit is odd.
    // When keep is 0, the last kept digit counts as even.
    const bool up =
        tie == Tie::AwayFromZero ? next >= '5' : next > '5' || (next == '5' && (moreAfterNext || lastKeptOdd));

    Decimal r = *this;
    r.count_ = keep;
    if (up) {
        int i = keep - 1;
        // The carry turns trailing 9s into 0s. Example: 9.96 to 1 decimal keeps "99", both become
        // 0, and then a 1 is prepended with pointPos_ raised, giving 10.
        for (; i >= 0 && r.digits_[static_cast<std::size_t>(i)] == '9'; --i)
            r.digits_[static_cast<std::size_t>(i)] = '0';
        if (i < 0) {
            // This also covers keep of 0. For example, 0.006 to 2 decimals has no kept digits,
            // becomes "1" with a pointPos_ of -1, and reads 0.01.
            std::copy_backward(r.digits_.begin(), r.digits_.begin() + keep, r.digits_.begin() + keep + 1);
            r.digits_[0] = '1';
            ++r.count_;
            ++r.pointPos_;
        } else {
            ++r.digits_[static_cast<std::size_t>(i)];
        }
    }
    r.dropTrailingZeros();
    return r;
}

std::string Decimal::integerDigits() const
{
    if (pointPos_ <= 0)
        return "0";
    // Places past the stored digits are zeros. Example: the digits 12 with a pointPos_ of 4 give
    // "1200".
    std::string whole(static_cast<std::size_t>(pointPos_), '0');
    std::copy_n(digits_.begin(), std::min(pointPos_, count_), whole.begin());
    return whole;
}

std::string Decimal::fractionDigits(int decimals) const
{
    std::string fraction(static_cast<std::size_t>(std::max(decimals, 0)), '0');
    // digitAt returns '0' outside the digits, and that pads both ends of the fraction.
    for (int i = 0; i < decimals; ++i)
        fraction[static_cast<std::size_t>(i)] = digitAt(pointPos_ + i);
    return fraction;
}

std::string Decimal::plainText() const
{
    if (isZero())
        return "0";
    // Written in one piece: the whole part ("0" for none), then the decimals.
    std::string text;
    // This reserves room for the sign, the point, and the whole and fraction parts, with "0" for
    // an empty whole part.
    text.reserve(static_cast<std::size_t>(std::max(pointPos_, 1) + std::max(count_ - pointPos_, 0) + 2));
    if (negative_)
        text += '-';
    if (pointPos_ <= 0)
        text += '0';
    for (int i = 0; i < pointPos_; ++i)
        text += digitAt(i);
    if (count_ > pointPos_) {
        text += '.';
        for (int i = pointPos_; i < count_; ++i)
            text += digitAt(i);
    }
    return text;
}

double Decimal::toDouble() const
{
    if (isZero())
        return 0.0;
    char text[48];
    char* end = text;
    if (negative_)
        *end++ = '-';
    end = std::copy_n(digits_.begin(), count_, end);
    *end++ = 'e';
    // The digits are written as a whole mantissa with the exponent pointPos_ - count_. Example:
    // the digits 125 with a pointPos_ of 3 give "125e0".
    end = std::to_chars(end, text + sizeof text, pointPos_ - count_).ptr;
    double value = 0.0;
    // A result outside the range of double fails here and is raised as Overflow.
    if (std::from_chars(text, end, value).ec != std::errc{})
        throw ArithmeticError(ArithmeticError::Kind::Overflow);
    return value;
}

std::optional<std::uint64_t> scaledAwayFromHalf(double x, int decimals)
{
    constexpr double Largest = 1125899906842624.0; // 2^50
    if (decimals < 0 || decimals > 15 || !std::isfinite(x))
        return std::nullopt;
    const double y = std::fabs(x) * powerOfTen(decimals);
    // Below 2^50, y still keeps fraction bits fine enough to judge the distance to one half.
    if (!(y < Largest))
        return std::nullopt;
    const auto whole = static_cast<std::uint64_t>(y); // its floor: y is neither negative nor too large
    const double fraction = y - static_cast<double>(whole);
    const double margin = y * 0x1p-50 + 0x1p-60; // four units in the last place of y, and more
    // Here the double and its shortest text could round apart, so the caller must round on the
    // digits. Example: 2.5 with 0 decimals gives a fraction of exactly 0.5 and no value.
    if (std::fabs(fraction - 0.5) <= margin)
        return std::nullopt;
    // Example: 1.234 with 2 decimals gives a y of 123.4, a whole part of 123, a fraction of 0.4,
    // and the result 123.
    return whole + (fraction > 0.5 ? 1 : 0);
}

} // namespace kandelo::core

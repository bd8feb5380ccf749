/*
 * Moves figures between decimal text, doubles and exact rationals. Text is read as its digits over
 * a power of ten. A double goes back to the typed figure when that text reads as the same double,
 * and otherwise to its shortest decimal. Rounding works on the rational itself, and every writer
 * places the point and commas through withPoint.
 */
#include "exact/number.h"

#include "core/arithmetic_error.h"
#include "core/decimal.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <system_error>

namespace kandelo::exact {

namespace {

std::string_view trimmedSpaces(std::string_view text)
{
    // Only ordinary spaces are trimmed; a text of nothing but spaces gives an empty view, which
    // decimalValue then rejects.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The number of decimal digits of n > 0.
int digitCount(const Integer& n)
{
    return static_cast<int>(n.str().size());
}

} // namespace

Integer powerOfTen(int n)
{
    return boost::multiprecision::pow(Integer(10), static_cast<unsigned>(n));
}

std::optional<Rational> decimalValue(std::string_view plain)
{
    std::string_view text = trimmedSpaces(plain);
    // A lone "-", a lone "." or a second point or minus all give nothing; "-12.50" gives digits
    // 1250 with 2 decimals, so -1250/100.
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    std::string digits;
    digits.reserve(text.size());
    int decimals = 0;
    bool point = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digits += c;
            if (point)
                ++decimals;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits.empty())
        return std::nullopt;
    // Without leading zeros, which would make the digits octal.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    const Integer whole(digits);
    Rational value(negative ? Integer(-whole) : whole, powerOfTen(decimals));
    return value;
}

Rational shortestValue(double x)
{
    const std::string text = core::Decimal::shortest(x).plainText();
    return *decimalValue(text);
}

Rational figureValue(double value, std::string_view typed)
{
    if (const auto figure = decimalValue(typed)) {
        // Only the text the double was read from: a figure set since is taken as it is held.
        double read = 0;
        const std::string_view text = trimmedSpaces(typed);
        const auto result = std::from_chars(text.data(), text.data() + text.size(), read, std::chars_format::fixed);
        if (result.ec == std::errc{} && read == value)
            return *figure;
    }
    return shortestValue(value);
}

Rational roundedHalfUp(const Rational& x, int decimals)
{
    const Integer scale = powerOfTen(decimals);
    const Rational scaled = x * scale;
    const Integer& n = numerator(scaled);
    const Integer& d = denominator(scaled);
    // Integer division truncates toward zero and the remainder takes n's sign, so the half is
    // judged on its size: 2.345 at 2 decimals is 469/2, whole 234, rest 1, and 2·1 ≥ 2 gives 2.35;
    // -469/2 gives -235.
    Integer whole = n / d; // toward zero
    const Integer rest = n % d;
    if (2 * abs(rest) >= d)
        whole += n < 0 ? -1 : 1;
    return Rational(whole, scale);
}

double toDouble(const Rational& x)
{
    // Zero returns early because digitCount needs a value above 0.
    if (x == 0)
        return 0.0;
    // A decimal is written out whole, which the conversion rounds correctly;
    // any other number as twenty significant digits of it.
    const Integer n = abs(numerator(x));
    const Integer& d = denominator(x);
    std::string text;
    const int decimals = digitCount(d) - 1;
    // The denominator is exactly 10^k, so the decimal is written whole: 1/100 becomes "1e-2".
    if (d == powerOfTen(decimals)) {
        text = n.str() + "e-" + std::to_string(decimals);
    } else {
        // Scales so the quotient keeps about twenty significant digits, truncated: 1/3 has shift
        // 20 and digits 33333333333333333333, written with exponent -20.
        const int shift = 20 - (digitCount(n) - digitCount(d));
        const Integer digits = shift >= 0 ? n * powerOfTen(shift) / d : n / (d * powerOfTen(-shift));
        text = digits.str() + "e" + std::to_string(-shift);
    }
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc{}) {
        // An out-of-range result comes both from values too large and from values too small; |x|
        // below 1 means it was too small.
        if (n < d)
            return 0.0; // nearer to 0 than a double tells
        throw core::ArithmeticError(core::ArithmeticError::Kind::Overflow);
    }
    return x < 0 ? -value : value;
}

std::string plainText(const Rational& x)
{
    int decimals = 0;
    Integer d = denominator(x);
    // Each pass strips a factor 10, 2 or 5 from the denominator and counts one decimal, so
    // fixedText loses nothing: 1/8 takes three passes (8, 4, 2) and gives "0.125"; a factor 3
    // throws.
    while (d != 1) {
        Integer quotient, rest;
        divide_qr(d, Integer(10), quotient, rest);
        if (rest == 0) {
            d = quotient;
        } else if (d % 2 == 0) {
            d /= 2;
        } else if (d % 5 == 0) {
            d /= 5;
        } else {
            throw std::invalid_argument("a number with no decimal of its own");
        }
        ++decimals;
    }
    return fixedText(x, decimals, false);
}

namespace {

// Digits with a point `decimals` places from their end, the whole part
// grouped by thousands when `grouped`.
std::string withPoint(std::string digits, bool negative, int decimals, bool grouped)
{
    // Pads so at least one digit stands before the point: "5" at 2 decimals becomes "005", written
    // "0.05".
    if (static_cast<int>(digits.size()) <= decimals)
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    const std::size_t point = digits.size() - static_cast<std::size_t>(decimals);
    std::string text = negative ? "-" : "";
    for (std::size_t at = 0; at < point; ++at) {
        // A comma goes before every digit that still has a multiple of three digits to go up to
        // the point: "1234567" gives "1,234,567".
        if (grouped && at > 0 && (point - at) % 3 == 0)
            text += ',';
        text += digits[at];
    }
    if (decimals > 0)
        text += '.' + digits.substr(point);
    return text;
}

} // namespace

std::string fixedText(const Rational& x, int decimals, bool grouped)
{
    // After rounding, the value times 10^decimals is whole, so its numerator is the step count;
    // the sign comes from x, not from the rounded value.
    const Rational scaled = roundedHalfUp(x, decimals) * powerOfTen(decimals);
    return withPoint(Integer(abs(numerator(scaled))).str(), x < 0, decimals, grouped);
}

std::string stepsText(std::int64_t steps, int decimals)
{
    return withPoint(std::to_string(steps < 0 ? -steps : steps), steps < 0, decimals, false);
}

} // namespace kandelo::exact

#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kandelo::core {

enum class Tie { AwayFromZero, ToEven };

// A finite double written as decimal digits, so that roundings and number
// texts work on the digits a person reads (2.675 is 2.675, not 2.67499999…).
// The digits live inline: a double needs at most 17, a rounding one more.
class Decimal {
public:
    // The shortest digits that read back as x. Raises ArithmeticError for a
    // value that is infinite or not a number.
    static Decimal shortest(double x);
    // x rounded to at most `significant` significant digits.
    static Decimal significant(double x, int significant);

    bool isZero() const noexcept { return count_ == 0; }
    bool isNegative() const noexcept { return negative_; }
    int significantDigits() const noexcept { return count_; }
    Decimal rounded(int decimals, Tie tie) const;

    std::string integerDigits() const;              // "0" when the whole part is 0
    std::string fractionDigits(int decimals) const; // exactly `decimals` digits, padded with zeros
    std::string plainText() const;                  // no exponent, no grouping
    double toDouble() const;

private:
    static Decimal fromScientific(std::string_view text);
    std::string_view digits() const noexcept { return {digits_.data(), static_cast<std::size_t>(count_)}; }
    char digitAt(int index) const noexcept
    {
        return index >= 0 && index < count_ ? digits_[static_cast<std::size_t>(index)] : '0';
    }
    void dropTrailingZeros() noexcept;

    bool negative_ = false;
    std::array<char, 24> digits_{}; // significant digits without leading or trailing zeros
    int count_ = 0;                 // 0 for zero
    int pointPos_ = 0;              // value = 0.digits × 10^pointPos
};

// 10^n as a double: from a table where it is exact (n from 0 to 22), as
// std::pow gives it elsewhere.
inline double powerOfTen(int n)
{
    static constexpr std::array<double, 23> Exact{1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12,
        1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (n >= 0 && n < static_cast<int>(Exact.size()))
        return Exact[static_cast<std::size_t>(n)];
    return std::pow(10.0, n);
}

// |x| × 10^decimals rounded to a whole number, taken straight from the
// double where that is the same as rounding its shortest decimal text: where
// no rounding boundary (k + ½) lies within a few units in the last place of
// x × 10^decimals, the shortest text (within half a unit of x) and x itself
// round alike, half away from zero or half to even. Nothing near a boundary,
// for 10^decimals beyond the exact powers of ten, or for a product that is
// too large to hold its fraction.
std::optional<std::uint64_t> scaledAwayFromHalf(double x, int decimals);

} // namespace kandelo::core

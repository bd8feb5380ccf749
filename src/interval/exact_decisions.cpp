/*
 * Decides power-factor questions and rounds fractions exactly, using whole numbers only. Squares
 * of 128-bit counts exceed 128 bits, so a private 320-bit unsigned type, Wide, holds them in five
 * 64-bit limbs. It offers only what the comparisons need: a product of two 128-bit values,
 * multiplication by a 64-bit factor, addition and ordering. wholePercent and reactiveBelow turn
 * each inequality on a square root into one on such squares; roundedText and floorDivided work on
 * 128-bit integers directly.
 */
#include "interval/exact_decisions.h"

#include <array>
#include <compare>

namespace kandelo::interval {

namespace {

// An unsigned whole number of 320 bits, enough for a square of two 128-bit
// counts times a small factor.
class Wide {
public:
    static Wide product(Uint128 a, Uint128 b)
    {
        Wide w;
        const std::array<std::uint64_t, 2> x{std::uint64_t(a), std::uint64_t(a >> 64)};
        const std::array<std::uint64_t, 2> y{std::uint64_t(b), std::uint64_t(b >> 64)};
        // Schoolbook multiplication: each 64×64-bit partial product fits in 128 bits and is added
        // at limb i + j.
        for (std::size_t i = 0; i < 2; ++i)
            for (std::size_t j = 0; j < 2; ++j)
                w.addAt(i + j, Uint128(x[i]) * y[j]);
        return w;
    }
    Wide times(std::uint64_t factor) const
    {
        Wide w;
        for (std::size_t i = 0; i < Limbs; ++i)
            w.addAt(i, Uint128(limbs_[i]) * factor);
        return w;
    }
    Wide plus(const Wide& other) const
    {
        Wide w = *this;
        for (std::size_t i = 0; i < Limbs; ++i)
            w.addAt(i, other.limbs_[i]);
        return w;
    }
    std::strong_ordering operator<=>(const Wide& other) const
    {
        // Compares from the most significant limb down; the first difference decides.
        for (std::size_t i = Limbs; i-- > 0;)
            if (limbs_[i] != other.limbs_[i])
                return limbs_[i] <=> other.limbs_[i];
        return std::strong_ordering::equal;
    }
    bool operator==(const Wide& other) const = default;

private:
    static constexpr std::size_t Limbs = 5;
    // Adds a value of up to 128 bits at limb `at`, carrying upwards.
    void addAt(std::size_t at, Uint128 value)
    {
        for (std::size_t i = at; i < Limbs && value != 0; ++i) {
            // Adds the low 64 bits of value here; the high half of value and the carry out of this
            // limb move on to the next limb.
            const Uint128 sum = Uint128(limbs_[i]) + std::uint64_t(value);
            limbs_[i] = std::uint64_t(sum);
            value = (value >> 64) + (sum >> 64);
        }
    }
    std::array<std::uint64_t, Limbs> limbs_{};
};

} // namespace

std::optional<int> wholePercent(Uint128 p, Uint128 q)
{
    // With both counts zero there is no power factor to give.
    if (p == 0 && q == 0)
        return std::nullopt;
    // The whole percent k is the largest with 100·P / √(P² + Q²) ≥ k − ½,
    // that is 4·100²·P² ≥ (2k − 1)²·(P² + Q²).
    const Wide left = Wide::product(p, p).times(4 * 100 * 100);
    const Wide whole = Wide::product(p, p).plus(Wide::product(q, q));
    int low = 0;    // always reached
    int high = 100; // the most there is
    // Binary search for the largest k from 0 to 100 that passes; k is at least 1 inside the loop,
    // so 2k − 1 stays positive. For P = 3, Q = 4: left is 360000 and whole is 25; k = 60 needs
    // 25·119² = 354025, which passes, and k = 61 needs 25·121² = 366025, which fails, so the
    // result is 60.
    while (low < high) {
        const int k = (low + high + 1) / 2;
        const auto odd = static_cast<std::uint64_t>(2 * k - 1);
        if (left >= whole.times(odd * odd))
            low = k;
        else
            high = k - 1;
    }
    return low;
}

bool reactiveBelow(Uint128 p, std::uint64_t a, std::uint64_t b, Uint128 c)
{
    // p²·(b² − a²) < c²·a², all of it whole and at least 0.
    const std::uint64_t rest = b * b - a * a;
    const Wide left = Wide::product(p, p).times(rest);
    // Squaring both sides and multiplying by a² removes the root and the division; both sides are
    // at least 0, so the order is kept.
    const Wide right = Wide::product(c, c).times(a).times(a);
    return left < right;
}

std::string roundedText(Int128 numerator, Uint128 denominator, int decimals)
{
    const bool negative = numerator < 0;
    // Negating numerator + 1 first avoids overflow at the most negative Int128; the magnitude is
    // then worked on unsigned.
    Uint128 magnitude = negative ? Uint128(-(numerator + 1)) + 1 : Uint128(numerator);
    magnitude *= powerOfTen(decimals);
    Uint128 rounded = magnitude / denominator;
    // Half away from zero on the magnitude: 1/8 at 2 decimals is 100 / 8 = 12 remainder 4, and 4·2
    // ≥ 8, so 13, written "0.13".
    if ((magnitude % denominator) * 2 >= denominator)
        ++rounded;
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + int(rounded % 10)));
        rounded /= 10;
    } while (rounded != 0);
    if (digits.size() <= static_cast<std::size_t>(decimals))
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    if (decimals > 0)
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
    // A negative value that rounds to zero is written without a sign: "0.00", not "-0.00".
    const bool zero = digits.find_first_not_of("0.") == std::string::npos;
    return negative && !zero ? "-" + digits : digits;
}

Int128 floorDivided(Int128 numerator, Int128 denominator)
{
    const Int128 quotient = numerator / denominator;
    // C++ division truncates toward zero, so a non-zero remainder with operands of opposite signs
    // takes one more off: −7 / 2 gives −3, floored to −4.
    return (numerator % denominator != 0 && ((numerator < 0) != (denominator < 0))) ? quotient - 1 : quotient;
}

} // namespace kandelo::interval

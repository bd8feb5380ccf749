#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Figures as exact decimals: a whole count of a power of ten, so that sums of
// a year of slots are exact and every decision on them is taken on what the
// file or the user wrote, never on a double.

namespace kandelo::interval {

__extension__ using Int128 = __int128;
__extension__ using Uint128 = unsigned __int128;

// count × 10^−decimals.
struct Scaled {
    std::int64_t count = 0;
    int decimals = 0;
};

// The most decimals a figure keeps: 10^18 still fits a count.
inline constexpr int MaxDecimals = 18;

// A figure as a file or a user writes one: blanks around it, an optional sign,
// digits grouped by thousands with commas or not, at most one decimal point
// ("12", "-0.5", "1,234.50", ".5"). Trailing zeros after the point are
// dropped. Nothing for anything else, and for a figure of more than 18
// significant digits.
std::optional<Scaled> readScaled(std::string_view text);

// 10^exponent, for 0 ≤ exponent ≤ 38.
Uint128 powerOfTen(int exponent);

// count × 10^shift, or nothing when it leaves the range of an Int128.
std::optional<Int128> shifted(Int128 count, int shift);

// numerator / denominator rounded down to a whole number.
Int128 floorDivided(Int128 numerator, Int128 denominator);

// a × b, or nothing when it leaves the range of an int64.
std::optional<std::int64_t> product(std::int64_t a, std::int64_t b);

} // namespace kandelo::interval

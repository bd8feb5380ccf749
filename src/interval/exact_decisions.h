#pragma once

#include "interval/scaled.h"

#include <optional>
#include <string>

// The decisions at a boundary that the slots call for, each taken exactly on
// whole counts: the billed whole percent, whether an estimated load leads,
// and a figure rounded for showing.

namespace kandelo::interval {

// The power factor P / √(P² + Q²) as a whole percent rounded half up, as the
// utility bills it: decided on squares of whole numbers, never on a root.
// P and Q are counts of one unit, at most 2^100. Nothing when both are 0.
std::optional<int> wholePercent(Uint128 p, Uint128 q);

// Whether a load of active count p at the power factor a / b (0 < a ≤ b <
// 2^32) draws less reactive power than c: p·√(b² − a²) / a < c. p and c are
// at most 2^100.
bool reactiveBelow(Uint128 p, std::uint64_t a, std::uint64_t b, Uint128 c);

// numerator / denominator rounded half away from zero at `decimals` decimals
// and written plainly: "1234.50", "-0.25", "7". The numerator is at most
// 2^100 either way, the denominator above 0, and decimals at most 6.
std::string roundedText(Int128 numerator, Uint128 denominator, int decimals);

// numerator / denominator rounded down to a whole number.
Int128 floorDivided(Int128 numerator, Int128 denominator);

} // namespace kandelo::interval

#pragma once

#include "exact/number.h"
#include "interval/scaled.h"

#include <optional>
#include <string>
#include <string_view>

// A figure the user types for the interval data's work (a capacity, a share,
// a power factor, yen): read exactly, or named for what is wrong with it.

namespace kandelo::interval {

struct TypedSetting {
    std::optional<Scaled> value; // nothing when left empty or typed wrong
    std::optional<std::string> problem;
};

// What a setting may be: from `least` (excluded when `above`) up to `most`
// (excluded when `below`), with at most `mostDecimals` decimals.
struct SettingRange {
    int least = 0;
    bool above = false;
    std::optional<int> most;
    bool below = false;
    int mostDecimals = 6;
};
// A figure of 0 or more (a capacity, yen); a power factor in ％ above 0, at most 100.
inline constexpr SettingRange AtLeastZero{0, false, std::nullopt, false, 6};
inline constexpr SettingRange PercentRange{0, true, 100, false, 4};

// A setting as typed, decided on its exact value; a problem is named by
// `caption`.
TypedSetting readSetting(std::string_view typed, std::string_view caption, const SettingRange& range);

// numerator / denominator rounded half up at `decimals` decimals: "1234.50".
std::string quotientText(Int128 numerator, Uint128 denominator, int decimals);
// A figure with as many decimals as it has: "12.5".
std::string scaledText(const Scaled& value);
// Its exact value.
exact::Rational valueOf(const Scaled& value);

} // namespace kandelo::interval

#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

// The standard units a capacitor is ordered in, and the units of a series
// that cover a need or stay within one.

namespace kandelo::sc {

// The standard equipment capacities (定格設備容量) of a capacitor with its
// series reactor, in kvar, as makers' catalogues after JIS C 4902-1 (high
// voltage) and JIS C 4901 (low voltage) list them. The five smallest are one
// unit rated at both frequencies (10/12 … 30/36 kvar); from 50 kvar up a
// unit is made for each frequency.
using Series = std::array<double, 14>;
inline constexpr Series Series50Hz{10, 15, 20, 25, 30, 50, 75, 100, 150, 200, 250, 300, 400, 500};
inline constexpr Series Series60Hz{12, 18, 24, 30, 36, 50, 75, 100, 150, 200, 250, 300, 400, 500};

// Units of a series: as many of its largest unit as fit, and one unit for
// the rest (1,180 kvar of them: 500×2＋200).
struct StandardUnits {
    double largest = 0;      // the largest unit of the series
    double largestCount = 0; // how many of them
    std::optional<double> rest;

    double total() const { return largest * largestCount + rest.value_or(0); }
};

// Whether a capacity in service, in kvar, does what is asked of it. "Enough"
// holds from some capacity on, "within" up to some capacity: each is decided
// on the exact figures it was made of.
using CapacityTest = std::function<bool(double kvar)>;

// The units of the smallest total that is enough: the smallest unit of the
// series that is, or beyond the largest as many of the largest as fit and
// the smallest unit that covers the rest. Nothing when no capacity at all is
// enough. `estimate`, the capacity in double precision, is where the search
// starts. Raises core::ArithmeticError (Overflow) where units no longer count
// exactly: when a capacity of 2⁵³ kvar less a largest unit is not enough.
std::optional<StandardUnits> smallestEnough(const Series& series, double estimate, const CapacityTest& enough);
// The units of the largest total that stays within: as many of the largest
// unit as fit and the largest unit within the rest (990 kvar: 500＋400).
// Nothing when not even the smallest unit does. Raises core::ArithmeticError
// (Overflow) when the next total past 2⁵³ kvar less a largest unit stays within.
std::optional<StandardUnits> largestWithin(const Series& series, double estimate, const CapacityTest& within);

// The units for a capacity given as a number, on its value: those that cover
// it, and those that stay within it.
std::optional<StandardUnits> standardUnits(double requiredKvar, const Series& series);
std::optional<StandardUnits> unitsWithin(double kvar, const Series& series);

// The units as the selection window writes them: their total ("1,200") and
// what they are made of ("500×2＋200").
std::string unitTotalText(const StandardUnits& units);
std::string compositionText(const StandardUnits& units);

// A text for the units, from a text for the largest unit and one for the
// rest: "a×n＋b". compositionText writes their capacities so.
std::string composedText(const StandardUnits& units, const std::string& largest, const std::string& rest);

// A whole number, grouped by thousands: a capacity in kvar, a count of units.
std::string wholeText(double x);

} // namespace kandelo::sc

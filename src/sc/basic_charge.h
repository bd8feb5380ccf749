#pragma once

#include "exact/number.h"
#include "pf/pf_calc.h"

// The basic charge under the supply terms' power-factor rule: unit price ×
// contract demand × (185 − power factor) / 100, 1 % off for each point above
// 85 % and 1 % more for each point below.

namespace kandelo::sc {

// The power factor the basic charge is worked out from, as the supply terms
// state it: a whole percent, rounded half up (四捨五入), at most 100; a leading
// power factor counts as 100. This is the rule for a power factor held as a
// double, taken at the decimal it reads as; one of typed figures is rounded
// on its exact value (exact::percentHalfUp).
double tariffPercent(double intPf, pf::Phase phase);

// A rule of the basic charge by the power factor: from the basis (85 % in
// the supply terms), `step` per cent of the basic charge off for each point
// above it and more for each point below.
struct PowerFactorRule {
    exact::Rational basis{85};
    exact::Rational step{1};
};

// The basic charge, in per cent of what it is without the rule, at the
// tariffPercent `percent`: 100 − (percent − basis) × step; 185 − percent
// under the supply terms.
exact::Rational basicChargePercent(const PowerFactorRule& rule, double percent);

// What the basic charge changes by a month, in whole yen rounded half up,
// when the power factor goes from the whole percent `present` to `after`:
// unit price × contract demand × (after − present) × step / 100, worked out
// on the exact figures. Raises core::ArithmeticError (Overflow) for yen that
// a double no longer holds exactly (beyond 2⁵³).
double monthlySavingYen(const exact::Rational& unitPrice, const exact::Rational& contractKw, double present,
    double after, const exact::Rational& step = 1);

// Whole yen as a double, exactly: raises core::ArithmeticError (Overflow)
// beyond 2⁵³, where a double no longer holds every whole number.
double exactYen(const exact::Rational& yen);

} // namespace kandelo::sc

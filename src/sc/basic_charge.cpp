/*
 * Prices the basic charge's power-factor rule: a double power factor becomes the whole billed
 * percent, the rule's basis and step turn it into a percent of the charge, and a change between
 * two percents becomes whole yen, which exactYen checks a double holds exactly.
 */
#include "sc/basic_charge.h"

#include "core/arithmetic_error.h"
#include "core/decimal.h"

#include <algorithm>

namespace kandelo::sc {

namespace {

// Every whole number up to 2⁵³ is a double of its own.
const exact::Rational LargestExactWhole(exact::Integer(1) << 53);

} // namespace

double tariffPercent(double intPf, pf::Phase phase)
{
    if (phase == pf::Phase::Lead)
        return 100;
    // Rounds the decimal the double reads as, so 84.5 gives 85; anything that rounds above 100 is
    // capped at 100.
    return std::min(100.0, core::Decimal::shortest(intPf).rounded(0, core::Tie::AwayFromZero).toDouble());
}

exact::Rational basicChargePercent(const PowerFactorRule& rule, double percent)
{
    // Under the default rule, 92 gives 100 − 7 × 1 = 93.
    return 100 - (exact::Rational(percent) - rule.basis) * rule.step;
}

double exactYen(const exact::Rational& yen)
{
    if (abs(yen) > LargestExactWhole)
        throw core::ArithmeticError(core::ArithmeticError::Kind::Overflow);
    return exact::toDouble(yen);
}

double monthlySavingYen(const exact::Rational& unitPrice, const exact::Rational& contractKw, double present,
    double after, const exact::Rational& step)
{
    const exact::Rational points = exact::Rational(after) - exact::Rational(present);
    return exactYen(exact::roundedHalfUp(unitPrice * contractKw * points * step / 100, 0));
}

} // namespace kandelo::sc

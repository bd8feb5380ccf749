/*
 * Answers, on a load's exact figures, what a capacitor in service does: needEstimate guesses the
 * capacity needed in double precision, covers and staysWithin are exact tests against the target,
 * and pfWithUnit gives the resulting power factor, its phase and billed percent.
 */
#include "sc/capacity_in_service.h"

#include "pf/pf_calc.h"

#include <cmath>

namespace kandelo::sc {

namespace {

// From here the power-factor screen counts a power factor as 100 %.
const exact::Percent CountedAsFull{99.5, [] { return exact::Rational(199, 2); }};

} // namespace

double needEstimate(const ExactNeed& need)
{
    const exact::Rational target = need.target.exactly();
    // A target of 95 gives √(10000 − 9025) / 95 ≈ 0.3287, the tangent at the target.
    const double tangent = std::sqrt(exact::toDouble(100 * 100 - target * target)) / need.target.value;
    return need.load.q() - need.load.p() * tangent;
}

bool covers(const ExactNeed& need, double kvar)
{
    const exact::Load with = need.load.withCapacity(kvar);
    // Any leading result counts as covering, whatever its power factor.
    return with.reactiveSign() <= 0 || with.reaches(need.target);
}

bool staysWithin(const ExactNeed& need, double kvar)
{
    const exact::Load with = need.load.withCapacity(kvar);
    return with.reactiveSign() >= 0 && !with.passes(need.target);
}

PfWithUnit pfWithUnit(const exact::Load& load, double kvar)
{
    const exact::Load with = load.withCapacity(kvar);
    PfWithUnit pf;
    pf.intPf = pf::powerFactor(with.p(), with.q());
    pf.text = exact::stepsText(with.percentHalfUp(2, pf.intPf), 2);
    pf.phase = with.reactiveSign() < 0 ? pf::Phase::Lead : pf::Phase::Lag;
    pf.billed = pf.phase == pf::Phase::Lead ? 100 : double(with.percentHalfUp(0, pf.intPf));
    pf.overCompensated = pf.phase == pf::Phase::Lead && !with.reaches(CountedAsFull);
    return pf;
}

} // namespace kandelo::sc

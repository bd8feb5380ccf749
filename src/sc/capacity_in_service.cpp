#include "sc/capacity_in_service.h"

#include "pf/pf_calc.h"

namespace kandelo::sc {

namespace {

// From here the power-factor screen counts a power factor as 100 %.
const exact::Percent CountedAsFull{99.5, [] { return exact::Rational(199, 2); }};

} // namespace

bool covers(const ExactNeed& need, double kvar)
{
    const exact::Load with = need.load.withCapacity(kvar);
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

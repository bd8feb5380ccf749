#pragma once

#include "exact/power_factor.h"
#include "sc/unit_selection.h"

// What a capacitor in service does to a load, decided on the load's exact
// figures: the power factor it gives, and whether it covers what the load
// needs to reach a target or stays within it.

namespace kandelo::sc {

// What a load needs: the capacity with which it reaches the target power
// factor, Q − P·√(1 − t²)/t for t = target / 100.
struct ExactNeed {
    exact::Load load;
    exact::Percent target;
};
// The need in double precision, Q − P·√(100² − T²)/T with 100² − T² taken
// from the exact target: it keeps its digits where the power factor is near
// 100 %, where the sizing screen's own formula loses them; below 0 when the
// load already reaches the target.
double needEstimate(const ExactNeed& need);
// Whether a capacity covers the need: with it the load reaches the target,
// or leads.
bool covers(const ExactNeed& need, double kvar);
// Whether a capacity stays within the need: with it the load still lags and
// does not pass the target.
bool staysWithin(const ExactNeed& need, double kvar);

// The power factor a load gives with `kvar` in service.
PfWithUnit pfWithUnit(const exact::Load& load, double kvar);

} // namespace kandelo::sc

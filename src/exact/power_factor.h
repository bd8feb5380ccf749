#pragma once

#include "exact/number.h"

#include <cstdint>
#include <functional>
#include <memory>

// The power factor of a load, P / √(P² + Q²) × 100, compared and rounded on
// its exact value. It is irrational in general, but it lies on one side of
// a rational boundary x exactly as (100·P)² lies on that side of x²·(P² + Q²),
// which is decided in whole numbers. The figures in double precision decide
// first, wherever they lie clearly on one side, which is nearly always; only
// a load within a few millionths of a millionth of a boundary is worked out
// exactly.

namespace kandelo::exact {

// A percent, a boundary a power factor is compared with: in double precision
// (to within a unit of its last place), and exactly as `exactly` makes it
// when a decision needs it.
struct Percent {
    double value;
    std::function<Rational()> exactly;
};
Percent percentOf(const Rational& exact);

// A load as its power factor sees it: the active part P (above 0) and the
// reactive part Q (below 0 when leading), energies or average powers alike:
// only their ratio counts; and capacitors of a number of kvar in service,
// which take that from Q.
class Load {
public:
    using Exactly = std::function<std::pair<Rational, Rational>()>;

    // A load of exact figures.
    Load(const Rational& p, const Rational& q);
    // A load held in double precision, p and q each within a few units of
    // their last place of the exact figures `exactly` makes, which is called
    // at most once, and only when a decision needs them.
    Load(double p, double q, Exactly exactly);

    // The same load with `kvar` more capacitors in service.
    Load withCapacity(double kvar) const;

    double p() const noexcept { return p_; }
    double q() const noexcept { return q_ - capacity_; } // with the capacitors
    // Below 0, 0 or above 0 as Q (with the capacitors) is: lagging, neither, leading.
    int reactiveSign() const;

    // Below 0, 0 or above 0 as the power factor is below, on or above `percent`.
    int compare(const Percent& percent) const;
    bool reaches(const Percent& percent) const { return compare(percent) >= 0; }
    bool passes(const Percent& percent) const { return compare(percent) > 0; }

    // The power factor rounded half up (四捨五入) at `decimals` decimals (0 to
    // 6), in steps of 10^-decimals percent: 9609 for 96.09 % at 2 decimals.
    // `estimate`, the power factor in double precision, is where the search
    // for it starts.
    std::int64_t percentHalfUp(int decimals, double estimate) const;

private:
    struct Figures {
        Exactly make;
        std::optional<std::pair<Rational, Rational>> made;
    };
    const std::pair<Rational, Rational>& exactly() const;

    double p_;
    double q_;
    double capacity_ = 0;
    std::shared_ptr<Figures> figures_; // shared by the load's copies with other capacities
};

// The power factor of energies counted in whole units, P ≥ 0 and Q, as a
// whole percent rounded half up; nothing when both are 0.
std::optional<int> wholePercent(const Integer& p, const Integer& q);

// Counts of whole units, as interval data holds its slots.
__extension__ using Count = __int128;
// Below 0, 0 or above 0 as the power factor of counts P (above 0) and Q is
// below, on or above the percent numerator / denominator (both above 0): as
// Load::compare, without making anything where the doubles tell, so that it
// can be asked for every slot of a year.
int compareCounts(Count p, Count q, std::int64_t numerator, std::int64_t denominator);

} // namespace kandelo::exact

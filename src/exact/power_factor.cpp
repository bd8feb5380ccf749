#include "exact/power_factor.h"

#include "core/decimal.h"

#include <cmath>

namespace kandelo::exact {

namespace {

// The figures in double precision are each within a few units of their last
// place (2⁻⁵² of the figure) of the exact ones, and the few operations on
// them add as much again: this bound is thousands of times the most they can
// be out, so that where the doubles lie beyond it they lie on the side the
// exact figures do.
constexpr double Slack = 1e-12;

// Whether a double is one the bound above holds for: neither so large that
// its square overflows nor so small that its square is no longer a normal
// double.
bool moderate(double x)
{
    return std::isfinite(x) && std::fabs(x) <= 1e100 && (x == 0 || std::fabs(x) >= 1e-100);
}

int sign(const Rational& x)
{
    return x < 0 ? -1 : x > 0 ? 1 : 0;
}

// The sign of (100·P)² − x²·(P² + Q²) from doubles each within a few units of
// their last place of the exact figures, Q being a difference of figures of
// magnitude up to `spread`; nothing where the doubles cannot tell.
std::optional<int> signInDoubles(double p, double q, double spread, double x)
{
    if (!(p > 0 && x > 0 && moderate(p) && moderate(spread) && moderate(x)))
        return std::nullopt;
    const double left = 1e4 * p * p;
    const double right = x * x * (p * p + q * q);
    const double bound = Slack * (left + x * x * (p * p + q * q + 2 * std::fabs(q) * spread + Slack * spread * spread));
    if (!(std::isfinite(left) && std::isfinite(right) && std::isfinite(bound) && bound > 0))
        return std::nullopt;
    if (left - right > bound)
        return 1;
    if (right - left > bound)
        return -1;
    return std::nullopt;
}

// The sign of (100·P)² − x²·(P² + Q²) for P = a/b, Q = c/d and x = e/f,
// brought to whole numbers: (100·a·d·f)² against e²·((a·d)² + (c·b)²).
int signExactly(const Rational& p, const Rational& q, const Rational& x)
{
    if (x < 0)
        return 1;
    const Integer ad = numerator(p) * denominator(q);
    const Integer cb = numerator(q) * denominator(p);
    const Integer root = 100 * ad * denominator(x);
    const Integer& e = numerator(x);
    const Integer left = root * root;
    const Integer right = e * e * (ad * ad + cb * cb);
    return left < right ? -1 : left == right ? 0 : 1;
}

} // namespace

Percent percentOf(const Rational& exact)
{
    return {toDouble(exact), [exact] { return exact; }};
}

Load::Load(const Rational& p, const Rational& q)
    : p_(toDouble(p))
    , q_(toDouble(q))
    , figures_(std::make_shared<Figures>(Figures{{}, std::pair{p, q}}))
{
}

Load::Load(double p, double q, Exactly exactly)
    : p_(p)
    , q_(q)
    , figures_(std::make_shared<Figures>(Figures{std::move(exactly), std::nullopt}))
{
}

Load Load::withCapacity(double kvar) const
{
    Load with = *this;
    with.capacity_ += kvar;
    return with;
}

const std::pair<Rational, Rational>& Load::exactly() const
{
    if (!figures_->made)
        figures_->made = figures_->make();
    return *figures_->made;
}

int Load::reactiveSign() const
{
    const double q = q_ - capacity_;
    if (moderate(q_) && moderate(capacity_) && std::fabs(q) > Slack * (std::fabs(q_) + std::fabs(capacity_)))
        return q < 0 ? -1 : 1;
    return sign(exactly().second - Rational(capacity_));
}

int Load::compare(const Percent& percent) const
{
    if (const auto decided = signInDoubles(p_, q_ - capacity_, std::fabs(q_) + std::fabs(capacity_), percent.value))
        return *decided;
    const auto& [exactP, exactQ] = exactly();
    return signExactly(exactP, exactQ - Rational(capacity_), percent.exactly());
}

int compareCounts(Count p, Count q, std::int64_t numerator, std::int64_t denominator)
{
    // A count is a double to within a unit of its last place.
    const double x = double(numerator) / double(denominator);
    if (const auto decided = signInDoubles(double(p), double(q), std::fabs(double(q)), x))
        return *decided;
    return signExactly(Rational(Integer(p)), Rational(Integer(q)), Rational(Integer(numerator), Integer(denominator)));
}

std::int64_t Load::percentHalfUp(int decimals, double estimate) const
{
    // m steps of 10^-decimals, m the largest whole number whose lower half
    // step (m − ½) / 10^decimals the power factor reaches.
    const double steps = core::powerOfTen(decimals);
    const std::int64_t largest = std::llround(100 * steps);
    const auto reachesHalfBelow = [&](std::int64_t m) {
        return reaches({(double(m) - 0.5) / steps, [m, decimals] { return Rational(Integer(2 * m - 1), 2 * powerOfTen(decimals)); }});
    };
    std::int64_t m = std::isfinite(estimate) ? std::llround(std::fmin(std::fmax(estimate, 0.0), 100.0) * steps) : 0;
    while (m > 0 && !reachesHalfBelow(m))
        --m;
    while (m < largest && reachesHalfBelow(m + 1))
        ++m;
    return m;
}

std::optional<int> wholePercent(const Integer& p, const Integer& q)
{
    if (p == 0)
        return q == 0 ? std::nullopt : std::optional(0);
    const double active = toDouble(Rational(p));
    const double reactive = toDouble(Rational(q));
    const double estimate = active / std::hypot(active, reactive) * 100;
    return int(Load(Rational(p), Rational(q)).percentHalfUp(0, estimate));
}

} // namespace kandelo::exact

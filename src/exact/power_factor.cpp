#include "exact/power_factor.h"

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
    const double x = percent.value;
    const double p = p_;
    const double q = q_ - capacity_;
    // (100·P)² against x²·(P² + Q²), and how far the doubles may have taken them.
    const double spread = std::fabs(q_) + std::fabs(capacity_);
    if (p > 0 && x > 0 && moderate(p) && moderate(spread) && moderate(x)) {
        const double left = 1e4 * p * p;
        const double right = x * x * (p * p + q * q);
        const double bound =
            Slack * (left + x * x * (p * p + q * q + 2 * std::fabs(q) * spread + Slack * spread * spread));
        if (std::isfinite(left) && std::isfinite(right) && std::isfinite(bound) && bound > 0) {
            if (left - right > bound)
                return 1;
            if (right - left > bound)
                return -1;
        }
    }
    // With P = a/b, Q − Qc = c/d and x = e/f brought to whole numbers:
    // (100·a·d·f)² against e²·((a·d)² + (c·b)²).
    const auto& [exactP, exactQ] = exactly();
    const Rational withCapacitors = exactQ - Rational(capacity_);
    const Rational exactPercent = percent.exactly();
    if (exactPercent < 0)
        return 1;
    const Integer ad = numerator(exactP) * denominator(withCapacitors);
    const Integer cb = numerator(withCapacitors) * denominator(exactP);
    const Integer root = 100 * ad * denominator(exactPercent);
    const Integer& e = numerator(exactPercent);
    const Integer left = root * root;
    const Integer right = e * e * (ad * ad + cb * cb);
    return left < right ? -1 : left == right ? 0 : 1;
}

std::int64_t Load::percentHalfUp(int decimals, double estimate) const
{
    // m steps of 10^-decimals, m the largest whole number whose lower half
    // step (m − ½) / 10^decimals the power factor reaches.
    const double steps = std::pow(10.0, decimals);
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

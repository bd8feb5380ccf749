#include "sc/standard_units.h"

#include "core/arithmetic_error.h"
#include "core/display_pattern.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kandelo::sc {

namespace {

constexpr std::string_view Times = "×";
constexpr std::string_view Plus = "＋";
// Every whole number up to 2⁵³ is a double of its own.
constexpr double LargestExactWhole = 9007199254740992.0;

// The totals a series makes, in increasing order: the n-th is n / 14 of the
// largest unit and the unit n % 14, the last of which is the largest itself.
class Totals {
public:
    explicit Totals(const Series& series)
        : series_(series)
    {
    }

    double at(std::int64_t n) const
    {
        return largest() * double(n / Size) + series_[std::size_t(n % Size)];
    }

    StandardUnits units(std::int64_t n) const
    {
        StandardUnits units{largest(), double(n / Size), series_[std::size_t(n % Size)]};
        if (units.rest == units.largest) {
            ++units.largestCount;
            units.rest.reset();
        }
        return units;
    }

    // Where a total of about `kvar` stands: the first total at least as large.
    std::int64_t near(double kvar) const
    {
        if (!(kvar > 0))
            return 0;
        const double blocks = std::floor(std::min(kvar, LargestExactWhole) / largest());
        const double rest = kvar - blocks * largest();
        const auto unit = std::lower_bound(series_.begin(), series_.end(), rest) - series_.begin();
        return std::int64_t(blocks) * Size + std::min<std::int64_t>(unit, Size - 1);
    }

    // The last total that counts exactly: 2⁵³ less a largest unit.
    double limit() const { return LargestExactWhole - largest(); }

private:
    static constexpr std::int64_t Size = std::tuple_size_v<Series>;
    double largest() const { return series_.back(); }
    const Series& series_;
};

[[noreturn]] void tooLarge()
{
    throw core::ArithmeticError(core::ArithmeticError::Kind::Overflow);
}

// The first total in [from, to] that passes `test`, which holds from some
// total on: found by doubling the step from `start` and then halving it.
std::int64_t firstPassing(const Totals& totals, std::int64_t start, std::int64_t last, const CapacityTest& test)
{
    std::int64_t low = 0;   // every total before low fails
    std::int64_t high = last; // the total at high passes
    start = std::clamp<std::int64_t>(start, 0, last);
    if (test(totals.at(start))) {
        high = start;
        for (std::int64_t step = 1; high > low; step *= 2) {
            const std::int64_t below = std::max<std::int64_t>(high - step, low);
            if (!test(totals.at(below))) {
                low = below + 1;
                break;
            }
            high = below;
        }
    } else {
        low = start + 1;
        for (std::int64_t step = 1; low < high; step *= 2) {
            const std::int64_t above = std::min<std::int64_t>(low + step - 1, high);
            if (test(totals.at(above))) {
                high = above;
                break;
            }
            low = above + 1;
        }
    }
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        if (test(totals.at(middle)))
            high = middle;
        else
            low = middle + 1;
    }
    return high;
}

} // namespace

std::optional<StandardUnits> smallestEnough(const Series& series, double estimate, const CapacityTest& enough)
{
    if (enough(0))
        return std::nullopt;
    const Totals totals(series);
    if (!enough(totals.limit()))
        tooLarge();
    const std::int64_t last = totals.near(totals.limit());
    return totals.units(firstPassing(totals, totals.near(estimate), last, enough));
}

std::optional<StandardUnits> largestWithin(const Series& series, double estimate, const CapacityTest& within)
{
    const Totals totals(series);
    if (!within(totals.at(0)))
        return std::nullopt;
    const std::int64_t pastLimit = totals.near(totals.limit()) + 1;
    if (within(totals.at(pastLimit)))
        tooLarge();
    const auto beyond = [&](double kvar) { return !within(kvar); };
    return totals.units(firstPassing(totals, totals.near(estimate), pastLimit, beyond) - 1);
}

std::optional<StandardUnits> standardUnits(double requiredKvar, const Series& series)
{
    if (std::isnan(requiredKvar))
        return std::nullopt;
    return smallestEnough(series, requiredKvar, [requiredKvar](double kvar) { return kvar >= requiredKvar; });
}

std::optional<StandardUnits> unitsWithin(double kvar, const Series& series)
{
    return largestWithin(series, kvar, [kvar](double total) { return total <= kvar; });
}

std::string wholeText(double x)
{
    static constexpr core::NumberPattern Pattern("#,##0");
    return core::formatNumber(x, Pattern);
}

std::string unitTotalText(const StandardUnits& units)
{
    return wholeText(units.total());
}

std::string composedText(const StandardUnits& units, const std::string& largest, const std::string& rest)
{
    std::string out;
    if (units.largestCount > 0) {
        out = largest;
        if (units.largestCount > 1)
            out += std::string(Times) + wholeText(units.largestCount);
    }
    if (units.rest) {
        if (!out.empty())
            out += Plus;
        out += rest;
    }
    return out;
}

std::string compositionText(const StandardUnits& units)
{
    return composedText(units, wholeText(units.largest), units.rest ? wholeText(*units.rest) : "");
}

} // namespace kandelo::sc

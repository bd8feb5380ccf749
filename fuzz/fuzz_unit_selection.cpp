// The standard units for any capacity given as a number, taken at its value.
// The first byte says how the rest is read: as a capacity of its own, or as a
// standard value of a series moved by less than 1e-12 of itself. Whatever it
// is: nothing is read outside a series; the units that cover a capacity total
// at least it and less than a largest unit more; the units within it total at
// most it and more than a largest unit less; a standard value itself is its
// own units both ways, and one moved up or down the least bit is not; and a
// capacity whose units no longer count exactly is refused, not selected.
#include "core/arithmetic_error.h"
#include "sc/standard_units.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using namespace kandelo::sc;

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool inSeries(double kvar, const Series& series)
{
    return std::find(series.begin(), series.end(), kvar) != series.end();
}

void requireWellFormed(const StandardUnits& units, const Series& series)
{
    require(units.largest == series.back());
    require(units.largestCount >= 0 && units.largestCount == std::floor(units.largestCount));
    require(!units.rest || inSeries(*units.rest, series));
    require(units.largestCount == 0 || units.rest != units.largest); // a rest of the largest is one more of it
}

void check(double kvar, const Series& series, const double* standard)
{
    std::optional<StandardUnits> covering, within;
    try {
        covering = standardUnits(kvar, series);
        within = unitsWithin(kvar, series);
    } catch (const kandelo::core::ArithmeticError&) {
        require(kvar > 9.007e15); // only where the units no longer count exactly
        return;
    }
    if (!(kvar > 0)) {
        require(!covering && !within);
        return;
    }
    require(covering.has_value());
    requireWellFormed(*covering, series);
    const double total = covering->total();
    require(total >= kvar);
    require(total < kvar + series.back());
    if (kvar <= series.back()) // the smallest of the series that covers it
        require(total == *std::lower_bound(series.begin(), series.end(), kvar));
    require(within.has_value() == (kvar >= series.front()));
    if (within) {
        requireWellFormed(*within, series);
        require(within->total() <= kvar);
        require(within->total() > kvar - series.back());
    }
    if (standard) {
        require((total == *standard) == (kvar <= *standard));
        require(!within || (within->total() == *standard) == (kvar >= *standard));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 + sizeof(double))
        return 0;
    double value = 0;
    std::memcpy(&value, data + 1, sizeof value);
    for (const Series* series : {&Series50Hz, &Series60Hz}) {
        if (data[0] % 2 == 0) {
            check(value, *series, nullptr);
            continue;
        }
        // A standard value, moved by less than 1e-12 of itself either way.
        const double standard = (*series)[data[0] / 2 % series->size()];
        const double step = std::isfinite(value) ? std::fmod(value, 1.0) * 0.999e-12 : 0.0;
        check(standard * (1 + step), *series, &standard);
    }
    return 0;
}

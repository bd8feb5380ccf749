#include "core/rounding.h"

#include "core/checked.h"
#include "core/decimal.h"

#include <cmath>

namespace kandelo::core {

double roundHalfEven(double x, int decimals)
{
    // Away from a half, the double rounds as its digits do, and the whole
    // number of steps divided by an exact power of ten is the double nearest
    // to the rounded digits, as reading them back gives it.
    if (const auto scaled = scaledAwayFromHalf(x, decimals)) {
        if (*scaled == 0)
            return 0.0;
        const double magnitude = static_cast<double>(*scaled) / powerOfTen(decimals);
        return x < 0 ? -magnitude : magnitude;
    }
    return Decimal::shortest(x).rounded(decimals, Tie::ToEven).toDouble();
}

double addHalfAndTruncate(double x)
{
    return std::trunc(checked::add(x, 0.5));
}

} // namespace kandelo::core

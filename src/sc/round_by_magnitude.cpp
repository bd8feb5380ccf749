#include "sc/round_by_magnitude.h"

#include "core/checked.h"
#include "core/decimal.h"
#include "core/display_pattern.h"
#include "core/plain_number.h"
#include "core/rounding.h"

#include <algorithm>
#include <cmath>

namespace kandelo::sc {

namespace {

namespace checked = core::checked;

// Rounds half up at `decimals` decimals by adding one half and cutting toward zero.
double roundAtDecimals(double x, int decimals)
{
    const double scale = core::powerOfTen(decimals);
    return checked::div(core::addHalfAndTruncate(checked::mul(x, scale)), scale);
}

// The number of decimal digits of the whole part of x (x >= 1), as its plain
// number text writes it. Below 10^15 every whole number is an exact double, so
// counting against powers of ten gives the same count without writing the text.
int wholeDigits(double x)
{
    const double whole = std::trunc(x);
    if (whole >= 1e15)
        return static_cast<int>(core::plainNumberText(whole).size());
    int digits = 1;
    for (double power = 10; power <= whole; power *= 10)
        ++digits;
    return digits;
}

// Keeps three significant digits of a value of 1000 or more.
double roundToThreeDigits(double x)
{
    const double power = core::powerOfTen(wholeDigits(x) - 3);
    return checked::mul(core::addHalfAndTruncate(checked::div(x, power)), power);
}

// Whether x rounded half-even to three decimals is at least the bound. Only a
// value within a thousandth below the bound needs its decimal digits.
bool roundsToAtLeast(double x, double bound)
{
    if (x >= bound)
        return true;
    if (x < bound - 0.001)
        return false;
    return core::roundHalfEven(x, 3) >= bound;
}

// A case of the rounding: its display pattern, as text and read.
struct Magnitude {
    std::string_view format;
    core::NumberPattern pattern;
};
constexpr Magnitude Whole{"#,###,0", core::NumberPattern("#,###,0")};
constexpr Magnitude OneDecimal{"#,###,0.0", core::NumberPattern("#,###,0.0")};
constexpr Magnitude TwoDecimals{"#,###,0.00", core::NumberPattern("#,###,0.00")};
constexpr Magnitude ThreeDecimals{"#,###,0.000", core::NumberPattern("#,###,0.000")};

// Rounds x in place by magnitude; returns the case it took, nothing for an x
// below every case, which it leaves as it is.
const Magnitude* roundInPlace(double& x)
{
    core::checked::finite(x);
    const auto a = [x](double bound) { return roundsToAtLeast(x, bound); };
    if (a(1000)) {
        x = roundToThreeDigits(x);
        return &Whole;
    }
    if (a(100)) {
        x = core::addHalfAndTruncate(x);
        return &Whole;
    }
    if (a(10)) {
        x = roundAtDecimals(x, 1);
        return &OneDecimal;
    }
    if (a(1)) {
        x = roundAtDecimals(x, 2);
        return &TwoDecimals;
    }
    if (a(0)) {
        x = roundAtDecimals(x, 3);
        return &ThreeDecimals;
    }
    return nullptr;
}

} // namespace

double RoundByMagnitude(double& x, std::string& strFormat)
{
    if (const Magnitude* magnitude = roundInPlace(x))
        strFormat = magnitude->format;
    return x;
}

std::string roundedText(double& x, std::string& strFormat)
{
    const Magnitude* magnitude = roundInPlace(x);
    if (!magnitude)
        return core::formatNumber(x, strFormat);
    strFormat = magnitude->format;
    return core::formatNumber(x, magnitude->pattern);
}

std::string AlignRight(int w, std::string_view t)
{
    return core::rightAligned(t, static_cast<std::size_t>(std::max(w, 0)));
}

} // namespace kandelo::sc

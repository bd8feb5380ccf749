#pragma once

#include "core/arithmetic_error.h"

#include <cmath>

// Arithmetic that raises ArithmeticError instead of producing an infinity or
// a NaN, so that a failure stops a computation at the step that caused it.
// Inline: a row of the batch takes hundreds of these steps.

namespace kandelo::core::checked {

[[noreturn]] void raise(ArithmeticError::Kind kind);

// x itself, or ArithmeticError(Overflow) when x is infinite or not a number.
inline double finite(double x)
{
    if (!std::isfinite(x)) [[unlikely]]
        raise(ArithmeticError::Kind::Overflow);
    return x;
}

inline double add(double a, double b)
{
    return finite(finite(a) + finite(b));
}

inline double sub(double a, double b)
{
    return finite(finite(a) - finite(b));
}

inline double mul(double a, double b)
{
    return finite(finite(a) * finite(b));
}

inline double div(double a, double b)
{
    if (finite(b) == 0.0) [[unlikely]]
        raise(ArithmeticError::Kind::DivisionByZero);
    return finite(finite(a) / b);
}

inline double sqrt(double x)
{
    if (finite(x) < 0.0) [[unlikely]]
        raise(ArithmeticError::Kind::NegativeSquareRoot);
    return std::sqrt(x);
}

} // namespace kandelo::core::checked

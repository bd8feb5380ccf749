#pragma once

#include <boost/multiprecision/cpp_int.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers exactly as they were typed. A figure typed as a decimal is a
// rational number, and whatever is decided on it at a boundary (a target
// reached, a unit covering a need, a whole percent) is decided on that
// value, never on the double nearest to it.

namespace kandelo::exact {

using Integer = boost::multiprecision::cpp_int;
using Rational = boost::multiprecision::cpp_rational;

// The value of a plain decimal: an optional minus sign, digits and at most
// one decimal point (".5" and "5." count), with ordinary spaces around it, as
// the input dialog takes a figure and core::TypedNumber::plain writes one.
// Nothing for any other text.
std::optional<Rational> decimalValue(std::string_view plain);

// The value of the shortest decimal that reads back as x: what a person reads
// of a figure the program holds only as a double. Raises
// core::ArithmeticError for a value that is infinite or not a number.
Rational shortestValue(double x);

// The figure a double was read from when `typed` is that figure's text, else
// the shortest decimal of the double.
Rational figureValue(double value, std::string_view typed);

// x rounded half away from zero (四捨五入) at `decimals` decimals.
Rational roundedHalfUp(const Rational& x, int decimals);

// The double nearest to x, to within a unit of its last place. Raises
// core::ArithmeticError (Overflow) for a value beyond a double's range.
double toDouble(const Rational& x);

// x rounded half away from zero at `decimals` decimals and written with
// exactly that many, its whole part grouped by thousands when `grouped`:
// "294.38", "1,234.50". A negative x keeps its minus sign even where it
// rounds to 0, as the display patterns write it ("-0.00").
std::string fixedText(const Rational& x, int decimals, bool grouped);

// A number of `steps` steps of 10^-decimals, written with exactly `decimals`
// decimals: 9609 steps at 2 decimals are "96.09".
std::string stepsText(std::int64_t steps, int decimals);

// x, a number with a decimal of its own (its denominator of twos and fives
// only), written with as many decimals as it has: "98.9", "-20", "0.125".
std::string plainText(const Rational& x);

// 10 to the power n (n >= 0).
Integer powerOfTen(int n);

} // namespace kandelo::exact

/*
 * Turns a parsed figure into the caption of what is wrong with it. A form that did not parse
 * returns its own caption, an empty box passes, and a number is then held to its least.
 */
#include "sc/typed_figure.h"

#include "sc/captions.h"

namespace kandelo::sc {

std::optional<std::string_view> problemOf(const core::TypedNumber& typed, Least least)
{
    using Kind = core::TypedNumber::Kind;
    switch (typed.kind) {
    case Kind::Empty:
        return std::nullopt;
    case Kind::Number:
        break;
    case Kind::NotHalfWidth:
        return NotAHalfWidthNumber;
    case Kind::OtherForm:
        return NotAFormTaken;
    case Kind::TooLarge:
        return NumberTooLarge;
    case Kind::TooSmall:
        return NumberTooSmall;
    }
    // With Zero, 0 passes and -1 fails; with AboveZero, 0 itself fails.
    if (least == Least::Zero && typed.value < 0)
        return NotBelowZero;
    if (least == Least::AboveZero && typed.value <= 0)
        return AboveZero;
    return std::nullopt;
}

} // namespace kandelo::sc

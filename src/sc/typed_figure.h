#pragma once

#include "core/number_parse.h"

#include <optional>
#include <string_view>

namespace kandelo::sc {

// The least a figure typed into a window or a file may be.
enum class Least {
    Any,
    Zero,      // 0 or more
    AboveZero, // more than 0
};

// What is wrong with a figure as typed, as the windows say it; nothing when
// it is a number they take at or above its least, or left empty.
std::optional<std::string_view> problemOf(const core::TypedNumber& typed, Least least);

} // namespace kandelo::sc

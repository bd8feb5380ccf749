#pragma once

#include "files/messages.h"

#include <cstddef>
#include <string>
#include <string_view>

// What the batch says of its input's heading and rows, beside what is said of
// files (files/messages.h). The cells it writes into the result file stay
// Japanese whatever the locale, as the screens' are.

namespace kandelo::batch::message {

using files::Text;

Text noActiveEnergyColumn();
Text noReactiveEnergyColumn();
Text sameFigureTwice(const Text& figure, std::size_t firstColumn, std::string_view firstHeading,
    std::size_t secondColumn, std::string_view secondHeading);

// In the error column of a row that has more fields than the heading.
std::string moreFieldsThanHeading(std::size_t line);

} // namespace kandelo::batch::message

#pragma once

#include "months/months_calc.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The steps of an automatic bank as the user types them, "50＋100＋100" (or
// with the half-width +), each a standard unit of the frequency chosen; or
// "auto" (自動) for the program to propose them.

namespace kandelo::interval {

// The most steps typed: the outputs of the larger controllers.
inline constexpr std::size_t MostSteps = 12;

struct StepsRequest {
    enum class Kind {
        None,     // nothing typed, or typed wrong
        Typed,    // the steps in `kvar`
        Proposal, // the program is to propose them
    };
    Kind kind = Kind::None;
    std::vector<int> kvar;              // in the order a controller switches them: smallest first
    std::optional<std::string> problem; // what is wrong with the text, in Japanese
};

StepsRequest readSteps(std::string_view typed, months::Frequency frequency);

// Steps as the program writes them: "50＋100＋100".
std::string stepsText(const std::vector<int>& kvar);

} // namespace kandelo::interval

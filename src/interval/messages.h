#pragma once

#include "files/messages.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What reading an interval file says when it cannot, in the user's language.

namespace kandelo::interval::message {

using files::Text;

Text noHeading();
Text noActiveColumn(const std::vector<std::string>& heading);
Text chooseCircuit(const std::vector<int>& circuits);
Text noSuchCircuit(int circuit, const std::vector<int>& circuits);
Text mixedQuantities();
Text signedAndSplit();
Text leadWithoutLag();
Text sameRoleTwice(
    std::size_t firstColumn, std::string_view firstHeading, std::size_t secondColumn, std::string_view secondHeading);
Text slotHeadingsUneven();
Text slotStartAtMidnightEnd(std::string_view heading);
Text slotLength(int minutes);
Text tooFewSlots();
// Too few slots, rows having been refused: the first of them named.
Text tooFewSlotsRead(std::size_t line, std::string_view heading, std::string_view problem);
Text unreadableMultiplier(std::string_view typed);
Text noAssignedHeading(std::string_view heading);

} // namespace kandelo::interval::message

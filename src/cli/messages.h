/*
 * Declares the two-language usage messages of the command line. Each returns a files::Text that is
 * built fresh from its arguments.
 */
#pragma once

#include "files/messages.h"

#include <optional>
#include <string>
#include <string_view>

// What the command line says of its own usage, in the user's language.

namespace kandelo::cli::message {

using files::Text;

Text unknownOption(std::string_view argument);
Text unexpectedArgument(std::string_view argument);
Text missingValue(std::string_view option);
Text givenTwice(std::string_view option);
Text unknownEncoding(std::string_view name, std::string_view choices);
Text nothingToDo();
Text notTogether(std::string_view first, std::string_view second);
// The empty default for otherMode makes goesWith name a single mode.
Text goesWith(std::string_view option, std::string_view mode, std::string_view otherMode = {});
Text inputNeeded(std::string_view mode);
Text oneFile(std::string_view mode, std::string_view argument);
Text frequencyNeeded();
Text unknownFrequency(std::string_view value);
Text targetNotTaken(std::string_view value);
Text notACircuit(std::string_view value);
Text figureNotTaken(std::string_view option, std::string_view value);
Text stepsNotTaken(std::string_view value, std::string_view problem);
Text notAColumn(std::string_view value);
// file holds no value when no input file was named. The suggested command then shows "FILE" in its
// place.
Text noDisplay(const std::optional<std::string>& file);
Text noDisplayForInterval(const std::optional<std::string>& file);

} // namespace kandelo::cli::message

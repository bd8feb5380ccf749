#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// How a file's heading names a figure: the rules that the batch, the months'
// file and the interval data read their headings by.

namespace kandelo::files {

// How a heading may name a figure: its Japanese name, its English name and
// up to two units (lower case; unused ones empty).
struct HeadingName {
    std::string_view japanese;
    std::string_view english;
    std::array<std::string_view, 2> units;
};

// Whether a heading names the figure: after trimming and with its full-width
// letters, digits, signs and brackets read as half-width ones, its Japanese
// or English name alone, or followed by one of its units, directly, after a
// blank or in brackets. English names and units are read in any letter case.
bool headingNames(std::string_view heading, const HeadingName& name);

// How a heading names the figure, as headingNames reads it: the index of the
// unit it gives (into HeadingName::units), or nothing when it gives none.
struct HeadingMatch {
    std::optional<std::size_t> unit;
};
std::optional<HeadingMatch> matchHeading(std::string_view heading, const HeadingName& name);

// A heading with its full-width letters, digits, signs and brackets, and its
// ideographic spaces, in half width: "契約電力（ｋW）" reads "契約電力(kW)".
std::string halfWidth(std::string_view heading);

} // namespace kandelo::files

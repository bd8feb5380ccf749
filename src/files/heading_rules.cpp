/*
 * Decides whether a heading names a figure. matchHeading folds full-width ASCII forms and
 * ideographic spaces to half width and trims blanks. It then tries the Japanese name and then the
 * English one as a prefix read in any ASCII case. unitPart accepts an empty rest, a bare unit, or
 * a unit inside round or square brackets, and gives that unit's index.
 */
#include "files/heading_rules.h"

#include "core/blanks.h"

#include <utility>

namespace kandelo::files {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 2> Brackets{{{"(", ")"}, {"[", "]"}}};

} // namespace

std::string halfWidth(std::string_view heading)
{
    std::string folded;
    folded.reserve(heading.size());
    for (std::size_t at = 0; at < heading.size(); ++at) {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(heading[at + i]); };
        if (at + 2 < heading.size() && byte(0) == 0xE3 && byte(1) == 0x80 && byte(2) == 0x80) {
            folded += ' '; // U+3000
            at += 2;
            continue;
        }
        // U+FF01 to U+FF5E: EF BC 81..BF and EF BD 80..9E stand for 0x21 to 0x7E.
        if (at + 2 < heading.size() && byte(0) == 0xEF && (byte(1) == 0xBC || byte(1) == 0xBD)) {
            // For EF BC 81 the code is 0x81 - 0x80 = 1, giving '!' (0x21); for EF BD 9E it is 0x40
            // + 0x1E = 0x5E, giving '~'. Codes outside 1..0x5E fall through, and their bytes are
            // copied unchanged.
            const unsigned code = (byte(1) == 0xBC ? 0 : 0x40) + byte(2) - 0x80;
            if (code >= 0x01 && code <= 0x5E) {
                folded += static_cast<char>(code + 0x20);
                at += 2;
                continue;
            }
        }
        folded += heading[at];
    }
    return folded;
}

namespace {

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether text starts with prefix, ASCII letters in any case; the rest is cut from text.
bool takePrefix(std::string_view& text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    // Only the text is lowered, so a prefix with letters must already be lower case to match.
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lowerAscii(text[i]) != prefix[i])
            return false;
    text.remove_prefix(prefix.size());
    return true;
}

bool takeSuffix(std::string_view& text, std::string_view suffix)
{
    if (!text.ends_with(suffix))
        return false;
    text.remove_suffix(suffix.size());
    return true;
}

// The index of the unit that text is, if any.
std::optional<std::size_t> unitOf(std::string_view text, const HeadingName& name)
{
    for (std::size_t at = 0; at < name.units.size(); ++at) {
        std::string_view rest = text;
        // The whole rest must be the unit, and an empty unit slot is skipped.
        if (!name.units[at].empty() && takePrefix(rest, name.units[at]) && rest.empty())
            return at;
    }
    return std::nullopt;
}

// What follows a figure's name: nothing, its unit, or its unit in brackets.
std::optional<HeadingMatch> unitPart(std::string_view rest, const HeadingName& name)
{
    rest = core::trimmedBlanks(rest);
    if (rest.empty())
        return HeadingMatch{};
    if (const auto unit = unitOf(rest, name))
        return HeadingMatch{unit};
    for (const auto& [open, close] : Brackets) {
        std::string_view inner = rest;
        // Brackets are compared after folding, so full-width brackets count as well.
        if (takePrefix(inner, open) && takeSuffix(inner, close))
            if (const auto unit = unitOf(core::trimmedBlanks(inner), name))
                return HeadingMatch{unit};
    }
    return std::nullopt;
}

} // namespace

bool headingNames(std::string_view heading, const HeadingName& name)
{
    return matchHeading(heading, name).has_value();
}

std::optional<HeadingMatch> matchHeading(std::string_view typed, const HeadingName& name)
{
    // The folded string is kept named because the trimmed heading is a view into it.
    const std::string folded = halfWidth(typed);
    const std::string_view heading = core::trimmedBlanks(folded);
    // When the Japanese name matches but what follows it is no unit, the English name is still
    // tried.
    for (const std::string_view spelling : {name.japanese, name.english}) {
        std::string_view rest = heading;
        if (!spelling.empty() && takePrefix(rest, spelling))
            if (const auto match = unitPart(rest, name))
                return match;
    }
    return std::nullopt;
}

} // namespace kandelo::files

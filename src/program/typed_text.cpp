/*
 * Turns typed free text into one line: oneLine flattens breaks and tabs, typedLine also cuts the
 * result to MaxTypedTextLength characters and reports the cut, and typedText trims blanks before
 * cutting.
 */
#include "program/typed_text.h"

#include "core/blanks.h"
#include "core/utf8.h"

namespace kandelo::program {

std::string oneLine(std::string_view typed)
{
    std::string line;
    line.reserve(typed.size());
    for (std::size_t at = 0; at < typed.size(); ++at) {
        const char c = typed[at];
        // A CR is skipped when an LF follows it, so the pair gives one space, not two.
        if (c == '\r' && at + 1 < typed.size() && typed[at + 1] == '\n')
            ++at;
        line += c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
    }
    return line;
}

TypedLine typedLine(std::string_view typed)
{
    TypedLine typedLine{oneLine(typed)};
    // Counts characters, not bytes, so multibyte text is cut at 100 characters.
    typedLine.cut = core::characterCount(typedLine.line) > MaxTypedTextLength;
    if (typedLine.cut)
        typedLine.line = std::string(core::firstCharacters(typedLine.line, MaxTypedTextLength));
    return typedLine;
}

std::string cutNotice(std::string_view caption)
{
    return std::string(caption) + "：" + std::to_string(MaxTypedTextLength) + "文字までのため、後ろを切りました";
}

std::string typedText(std::string_view typed)
{
    const std::string line = oneLine(typed);
    // Trimmed before the cut, so blanks at the start don't use up the limit.
    return std::string(core::firstCharacters(core::trimmedBlanks(line), MaxTypedTextLength));
}

} // namespace kandelo::program

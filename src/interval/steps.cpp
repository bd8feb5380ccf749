/*
 * Parses the steps a user types for an automatic bank into sorted kvar, checks each against the
 * standard series of the frequency, and writes steps back as text. Input is folded to half width,
 * split on either separator, and each part must be a plain whole number found in the series. At
 * most MostSteps are allowed. A failure returns Kind::None with a message prefixed by
 * StepsCaption.
 */
#include "interval/steps.h"

#include "core/blanks.h"
#include "files/heading_rules.h"
#include "interval/captions.h"

#include <algorithm>
#include <charconv>

namespace kandelo::interval {

namespace {

constexpr std::string_view HalfWidthPlus = "+";

// The text up to the next separator, either form, and the rest after it.
std::pair<std::string_view, std::optional<std::string_view>> nextPart(std::string_view text)
{
    // Takes whichever separator comes first and skips the length of the one found. Without either
    // separator the whole text is the last part.
    const std::size_t half = text.find(HalfWidthPlus);
    const std::size_t full = text.find(StepSeparator);
    const std::size_t at = std::min(half, full);
    if (at == std::string_view::npos)
        return {text, std::nullopt};
    const std::size_t length = at == half ? HalfWidthPlus.size() : StepSeparator.size();
    return {text.substr(0, at), text.substr(at + length)};
}

StepsRequest wrong(std::string what)
{
    return {StepsRequest::Kind::None, {}, std::string(StepsCaption) + "：" + std::move(what)};
}

std::string seriesText(const sc::Series& series)
{
    std::string text;
    // The series is held as doubles and listed here as whole numbers.
    for (const double kvar : series)
        text += (text.empty() ? "" : "、") + std::to_string(static_cast<int>(kvar));
    return text;
}

} // namespace

StepsRequest readSteps(std::string_view typed, months::Frequency frequency)
{
    // Digits and ＋ typed in full width, as an input method gives them, read as half width.
    const std::string folded = files::halfWidth(typed);
    const std::string_view text = core::trimmedBlanks(folded);
    if (text.empty())
        return {};
    if (text == ProposalText || text == ProposalWord)
        return {StepsRequest::Kind::Proposal, {}, std::nullopt};
    const sc::Series& series = months::seriesOf(frequency);
    StepsRequest request{StepsRequest::Kind::Typed, {}, std::nullopt};
    std::optional<std::string_view> rest = text;
    // A trailing separator leaves an empty rest rather than nothing, so "50+" runs once more and
    // is rejected as an empty part.
    while (rest) {
        const auto [part, after] = nextPart(*rest);
        rest = after;
        const std::string_view step = core::trimmedBlanks(part);
        if (step.empty())
            return wrong(std::string(StepsEmptyPart));
        // Rejects signs, points and blanks inside a part, such as "-50" or "50.0", before they
        // reach from_chars.
        if (!std::all_of(step.begin(), step.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return wrong("「" + std::string(step) + "」" + std::string(StepsNotANumber));
        int kvar = 0;
        // from_chars can still fail on a digit string too long for an int.
        const auto [end, error] = std::from_chars(step.data(), step.data() + step.size(), kvar);
        if (error != std::errc() || end != step.data() + step.size()
            || std::find(series.begin(), series.end(), double(kvar)) == series.end())
            return wrong("「" + std::string(step) + "」は" + std::string(months::frequencyText(frequency))
                + std::string(StepsNotStandard) + "（" + seriesText(series) + "）");
        // Checked before the push, so the thirteenth step is the one rejected.
        if (request.kvar.size() == MostSteps)
            return wrong(std::string(StepsTooMany));
        request.kvar.push_back(kvar);
    }
    std::sort(request.kvar.begin(), request.kvar.end());
    return request;
}

// Joins with StepSeparator, so the sorted steps read back into the same list.
std::string stepsText(const std::vector<int>& kvar)
{
    std::string text;
    for (const int step : kvar)
        text += (text.empty() ? "" : std::string(StepSeparator)) + std::to_string(step);
    return text;
}

} // namespace kandelo::interval

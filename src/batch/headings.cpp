/*
 * Keeps the six readings' heading names in a table ordered like the Reading enum and builds the
 * result headings from the screens' captions. readingNamed tries the names in table order through
 * files::headingNames, and findInputColumns places each reading by it. inputWidth tells a heading
 * that already ends with the result headings, so a result read back is cut to its input columns.
 * The result headings are built once, on first use, and handed out as views into strings kept for
 * the program's life.
 */
#include "batch/headings.h"

#include "batch/messages.h"
#include "pf/pf_calc.h"
#include "program/captions.h"
#include "sc/capacitance_calc.h"
#include "sc/captions.h"

#include <algorithm>
#include <array>

namespace kandelo::batch {

namespace {

const std::array<ReadingName, 6>& readingNames()
{
    // nameOf indexes this array by the Reading value, so the entries must stay in the enum's
    // order.
    static const std::array<ReadingName, 6> names{{
        {Reading::Kwh, {"有効電力量", "kwh", {"kwh", ""}}, {"有効電力量", "active energy"}},
        {Reading::Kvarh, {"無効電力量", "kvarh", {"kvarh", ""}}, {"無効電力量", "reactive energy"}},
        {Reading::Hours, {"積算時間", "hours", {"h", ""}}, {"積算時間", "metering hours"}},
        {Reading::Target, {"目標力率", "target", {"%", ""}}, {"目標力率", "target power factor"}},
        {Reading::ContractKw, {"契約電力", "contract_kw", {"kw", ""}}, {"契約電力", "contract demand"}},
        {Reading::UnitPrice, {"基本料金単価", "unit_price", {"円/kw", "円"}}, {"基本料金単価", "unit price"}},
    }};
    return names;
}

// A caption up to its first blank: "基本料金 （…）" gives "基本料金".
std::string_view firstWord(std::string_view caption)
{
    return caption.substr(0, caption.find(' '));
}

// The headings of the result columns, built from the screens' captions.
std::vector<std::string> resultHeadingTexts()
{
    using program::labelOf;
    const auto text = [](std::string_view caption) { return std::string(caption); };
    std::vector<std::string> headings(ColumnCount);
    headings[Kwh] = text(pf::KwhCaption);
    headings[Kvarh] = text(pf::KvarhCaption);
    headings[Pf] = text(pf::PfLabel);
    headings[Phase] = text(pf::PhaseLabel);
    headings[Note] = text(pf::CommentCaption);
    headings[Hours] = labelOf(sc::HoursCaption);
    headings[Kw] = labelOf(sc::KwCaption);
    headings[Kvar] = labelOf(sc::KvarCaption);
    headings[Kva] = labelOf(sc::KvaCaption);
    headings[ScKvar] = labelOf(sc::ScKvarCaption);
    headings[ScKvar2] = labelOf(sc::ScKvar2Caption) + text(sc::ReactorSixCaption);
    headings[LKvar] = labelOf(sc::LKvarCaption) + text(sc::ReactorSixCaption);
    // A capacitance: Frame2's caption without its blanks and bracket, the
    // list's column head and the row's voltage in V.
    std::string capacitance;
    for (const char c : program::withSingleBlanks(sc::Frame2CaptionStart))
        if (c != ' ' && c != '(')
            capacitance += c;
    // Frequency outer, voltage inner, from FirstCapacitance on; the enum leaves ten places before
    // Current for these.
    std::size_t column = FirstCapacitance;
    for (const std::string_view frequency : sc::FrequencyHeads)
        for (const std::string_view volts : sc::voltageHeads(true, sc::ReactorSixCaption))
            headings[column++] = capacitance + ' ' + text(frequency) + ' ' + text(volts) + 'V';
    headings[Current] = program::withSingleBlanks(labelOf(sc::CurrentCaption));
    headings[Basic] = text(firstWord(sc::CurrentCaption)) + ' ' + text(firstWord(sc::BasicCaption));
    // A caption and its frequency: "構成 50Hz", "設置後の力率（％）50Hz".
    const auto ofFrequency = [&text](std::string_view caption, std::size_t frequency) {
        // Only a caption ending in a full-width closing bracket takes the frequency with no blank
        // between.
        return text(caption) + (caption.ends_with("）") ? "" : " ") + text(sc::CatalogueFrequencies[frequency]);
    };
    for (std::size_t frequency = 0; frequency < 2; ++frequency) {
        // Index 0 lays its three cells from UnitTotal50, index 1 from UnitTotal60; the savings sit
        // side by side from Saving50.
        const std::size_t first = frequency == 0 ? UnitTotal50 : UnitTotal60;
        headings[first] = ofFrequency(sc::UnitTotalCaption, frequency);
        headings[first + 1] = ofFrequency(sc::UnitsCaption, frequency);
        headings[first + 2] = ofFrequency(sc::PfAfterCaption, frequency);
        headings[Saving50 + frequency] = ofFrequency(sc::MonthlySavingCaption, frequency);
    }
    headings[Error] = "エラー";
    return headings;
}

} // namespace

const ReadingName& nameOf(Reading reading)
{
    return readingNames()[static_cast<std::size_t>(reading)];
}

const std::vector<std::string_view>& resultHeadings()
{
    // The views of the second static point into the strings of the first, which lives as long as
    // they do.
    static const std::vector<std::string> texts = resultHeadingTexts();
    static const std::vector<std::string_view> headings(texts.begin(), texts.end());
    return headings;
}

std::optional<Reading> readingNamed(std::string_view heading)
{
    for (const ReadingName& name : readingNames())
        if (files::headingNames(heading, name.name))
            return name.reading;
    return std::nullopt;
}

std::size_t inputWidth(const std::vector<std::string>& heading)
{
    const std::vector<std::string_view>& results = resultHeadings();
    // A heading shorter than the result headings cannot end with them, so all of it is input.
    if (heading.size() < results.size())
        return heading.size();
    const std::size_t width = heading.size() - results.size();
    // Only the whole result headings, in order, at the end are cut: 3 input columns followed by
    // them give 3, while one changed result heading keeps the full width.
    return std::equal(results.begin(), results.end(), heading.begin() + static_cast<std::ptrdiff_t>(width))
        ? width
        : heading.size();
}

InputColumns findInputColumns(const std::vector<std::string>& heading)
{
    std::array<std::optional<std::size_t>, 6> found;
    for (std::size_t column = 0; column < heading.size(); ++column) {
        const auto reading = readingNamed(heading[column]);
        if (!reading)
            continue;
        auto& place = found[static_cast<std::size_t>(*reading)];
        // A second column naming a reading already placed is refused, the message giving both
        // columns 1-based with their headings.
        if (place)
            throw files::FileError(message::sameFigureTwice(
                nameOf(*reading).figure, *place + 1, heading[*place], column + 1, heading[column]));
        place = column;
    }
    // found[0] and found[1] are the two energies by the enum's order; the other four may stay
    // empty.
    if (!found[0])
        throw files::FileError(message::noActiveEnergyColumn());
    if (!found[1])
        throw files::FileError(message::noReactiveEnergyColumn());
    return {*found[0], *found[1], found[2], found[3], found[4], found[5]};
}

} // namespace kandelo::batch

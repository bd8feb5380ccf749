#include "batch/batch_row.h"

#include "batch/headings.h"
#include "calculation/steps.h"
#include "core/blanks.h"
#include "core/number_parse.h"
#include "core/plain_number.h"
#include "input/key_rules.h"
#include "pf/pf_calc.h"
#include "program/messages.h"
#include "sc/capacitance_calc.h"
#include "sc/captions.h"

namespace kandelo::batch {

namespace {

void setIfProduced(std::vector<std::string>& cells, ResultColumn column, std::optional<std::string>& text)
{
    if (text)
        cells[column] = std::move(*text);
}

// What the input dialog's keys say of a text as they type it: the refusal
// of the first character they refuse, nothing when they type it all.
std::optional<std::string_view> keyRefusal(std::string_view text, program::InputMode mode)
{
    for (const char c : text) {
        const int key = c == '-'   ? input::vk::Minus
            : c == '.'             ? input::vk::Period
            : c >= '0' && c <= '9' ? input::vk::Digit0 + (c - '0')
                                   : 0;
        switch (input::keyActionFor(key, mode)) {
        case input::KeyAction::RefuseMinus:
            return program::message::NegativeEntry;
        case input::KeyAction::RefuseNonNumeric:
            return program::message::NonNumericKey;
        case input::KeyAction::Accept:
        case input::KeyAction::FocusOk:
            break;
        }
    }
    return std::nullopt;
}

// A figure of the row, read as the months window reads one (white space around
// it, grouped by thousands or not: " 12,345.6"), through the checks of the
// input dialog's OK. No half-width number at all is refused as the dialog's
// keys refuse it (full-width digits, letters), unless the keys type it all (a
// lone "-" or "."); any other form gets the dialog's own verdict on the text
// as it stands.
calculation::Entry enterCell(calculation::Calculation& c, std::string_view cell)
{
    const core::TypedNumber typed = core::readTypedNumber(cell);
    switch (typed.kind) {
    case core::TypedNumber::Kind::Number: // read whole as the dialog's OK reads it: not read again
        return calculation::enterNumber(c, typed.plain, typed.value);
    case core::TypedNumber::Kind::NotHalfWidth:
        if (const auto refusal = keyRefusal(core::trimmedBlanks(cell), c.strInputMode))
            return {refusal};
        return calculation::enterFigure(c, core::trimmedBlanks(cell));
    case core::TypedNumber::Kind::Empty:
    case core::TypedNumber::Kind::OtherForm:
    case core::TypedNumber::Kind::TooLarge:
    case core::TypedNumber::Kind::TooSmall:
        break;
    }
    return calculation::enterFigure(c, cell);
}

} // namespace

RowResult blankRow()
{
    RowResult result;
    result.cells.resize(ColumnCount);
    return result;
}

RowResult refusedRow(std::string message)
{
    RowResult result = blankRow();
    result.cells[Error] = std::move(message);
    result.refused = true;
    return result;
}

RowResult computeRow(const Readings& readings)
{
    RowResult result;
    result.cells.resize(ColumnCount);
    std::vector<std::string> problems;
    calculation::Calculation c;
    calculation::start(c);
    c.selection.contractKw = readings.contractKw;
    c.selection.unitPrice = readings.unitPrice;
    // Every problem with the row in its error column: the screens' refusal,
    // then what is wrong with the contract demand or the unit price, which
    // takes away only the saving.
    const auto finish = [&](const sc::UnitSelection& selection) {
        problems.insert(problems.end(), selection.problems.begin(), selection.problems.end());
        for (const std::string& problem : problems) {
            if (!result.cells[Error].empty())
                result.cells[Error] += ProblemSeparator;
            result.cells[Error] += problem;
        }
        result.refused = !problems.empty();
        return std::move(result);
    };
    const auto refuse = [&](std::string_view message) {
        problems.emplace_back(message);
        return finish(calculation::units(c, {}, sc::ReactorSixCaption));
    };

    // The road of the screens: the two energies, the power factor, and with
    // hours and a target the improvement, the sizing and the units.
    for (const std::string& energy : {readings.kwh, readings.kvarh})
        if (const auto entry = enterCell(c, energy); entry.refusal)
            return refuse(*entry.refusal);
    pf::PfScreen screen = calculation::powerFactor(c);
    result.cells[Kwh] = std::move(screen.lblKwh);
    result.cells[Kvarh] = std::move(screen.lblKvarh);
    result.cells[Pf] = screen.lblPf;
    result.cells[Phase] = pf::phaseText(screen.phase);
    if (screen.commentVisible)
        result.cells[Note] = pf::CommentCaption;

    if (readings.hours.empty() && readings.target.empty())
        return finish(calculation::units(c, {}, sc::ReactorSixCaption));
    if (const auto refusal = calculation::askImprovement(c))
        return refuse(*refusal);
    calculation::startImprovement(c);
    for (const std::string& figure : {readings.hours, readings.target})
        if (const auto entry = enterCell(c, figure); entry.refusal)
            return refuse(*entry.refusal);

    // As the sizing screen opens: the reactor at 6 %, the capacitance for the capacitor alone.
    sc::SizingLoad sizing = calculation::sizing(c, screen.lblPf, sc::ReactorSixCaption, true);
    sc::LoadTexts& texts = sizing.texts;
    // The units below read the figures of the texts, not the texts moved into the cells.
    setIfProduced(result.cells, Hours, texts.lblHours);
    setIfProduced(result.cells, Kw, texts.lblKw);
    setIfProduced(result.cells, Kvar, texts.lblLagKvar);
    setIfProduced(result.cells, Kva, texts.lblKVA);
    setIfProduced(result.cells, ScKvar, texts.txtScKvar);
    setIfProduced(result.cells, ScKvar2, texts.txtScKvar2);
    setIfProduced(result.cells, LKvar, texts.txtLKvar);
    setIfProduced(result.cells, Current, texts.lblCurrent);
    setIfProduced(result.cells, Basic, texts.lblBasic);
    if (texts.table) {
        std::size_t column = FirstCapacitance;
        for (const auto& list : texts.table->rows)
            for (const std::string& row : list) // without the blanks that right-align it in its list
                result.cells[column++] = core::trimmedBlanks(row);
    }
    if (sizing.failure)
        return refuse(program::message::Failure);

    // The standard units, and with the contract and its unit price the saving.
    sc::UnitSelection selection = calculation::units(c, texts, sc::ReactorSixCaption);
    for (std::size_t at = 0; at < selection.frequencies.size(); ++at) {
        sc::FrequencySelection& chosen = selection.frequencies[at];
        const std::size_t first = at == 0 ? UnitTotal50 : UnitTotal60;
        result.cells[first] = std::move(chosen.total);
        result.cells[first + 1] = std::move(chosen.composition);
        if (chosen.pf)
            result.cells[first + 2] = sc::pfWithUnitCell(*chosen.pf);
        // Yen as a plain number, which a spreadsheet adds up; the heading carries the unit.
        if (chosen.monthlySaving)
            result.cells[Saving50 + at] = core::plainNumberText(*chosen.monthlySaving);
    }
    return finish(selection);
}

} // namespace kandelo::batch

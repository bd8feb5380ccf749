/*
 * Carries one calculation through its steps on a shared Calculation. The mode strInputMode decides
 * which figure the next OK stores, and it advances from kWh to kVarh. Once startImprovement has
 * set it, it advances from the hours to the target in the same way.
 */
#include "calculation/steps.h"

#include "input/input_rules.h"
#include "program/messages.h"

namespace kandelo::calculation {

using program::InputMode;

void start(Calculation& c)
{
    c.strInputMode = InputMode::Kwh;
    c.selection = {};
}

namespace {

// Stores the figure of a verdict, or gives its refusal.
Entry take(Calculation& c, std::string_view typed, const input::OkVerdict& verdict)
{
    // A refused figure leaves the calculation and its mode as they were, so the same figure is
    // asked for again.
    if (verdict.refusal)
        return {verdict.refusal};
    switch (c.strInputMode) {
    case InputMode::Kwh:
        c.intKwh = verdict.value;
        c.typed.kwh = typed;
        c.strInputMode = InputMode::Kvarh;
        return {std::nullopt, Next::AskAgain};
    case InputMode::Kvarh:
        c.intKvarh = verdict.value;
        c.typed.kvarh = typed;
        // The mode stays on kVarh; only startImprovement moves it on to the hours.
        return {std::nullopt, Next::ShowPowerFactor};
    case InputMode::Hours:
        c.intHours = verdict.value;
        c.typed.hours = typed;
        c.strInputMode = InputMode::TargetPf;
        return {std::nullopt, Next::AskAgain};
    case InputMode::TargetPf:
        c.intTargetPf = verdict.value;
        c.typed.targetPf = typed;
        return {std::nullopt, Next::ShowSizing};
    // With no figure asked for, the result has no refusal and Next::Nothing.
    case InputMode::None:
        break;
    }
    return {};
}

} // namespace

Entry enterFigure(Calculation& c, std::string_view typed)
{
    // intPf is handed to the rule as the last powerFactor call left it.
    return take(c, typed, input::checkOkEntry(typed, c.strInputMode, c.intPf));
}

Entry enterNumber(Calculation& c, std::string_view typed, double value)
{
    return take(c, typed, input::checkOkNumber(value, c.strInputMode, c.intPf));
}

pf::PfScreen powerFactor(Calculation& c)
{
    c.intPf = pf::powerFactor(c.intKwh, c.intKvarh);
    return pf::computePfScreen(c.intKwh, c.intKvarh, c.intPf);
}

std::optional<std::string_view> askImprovement(const Calculation& c)
{
    // Zero reactive energy counts as lagging; only a negative, leading one is refused.
    if (c.intKvarh >= 0)
        return std::nullopt;
    return program::message::LeadingRefusal;
}

void startImprovement(Calculation& c)
{
    c.strInputMode = InputMode::Hours;
}

sc::SizingLoad sizing(const Calculation& c, std::string_view pfCaption, std::string_view lblL, bool option2Selected,
    sc::SizingState state)
{
    return sc::computeSizing(c, pfCaption, lblL, option2Selected, std::move(state));
}

sc::UnitSelection units(const Calculation& c, const sc::LoadTexts& load, std::string_view lblL)
{
    return sc::selectUnits(load, c.intPf, lblL, c.selection);
}

sc::UnitSelection ratedUnits(const Calculation& c, const sc::LoadTexts& load, std::string_view lblL)
{
    sc::UnitSelection selection = units(c, load, lblL);
    // The units are chosen exactly as units chooses them, then rated in place.
    sc::rateUnits(selection);
    return selection;
}

} // namespace kandelo::calculation

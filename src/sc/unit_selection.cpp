#include "sc/unit_selection.h"

#include "core/arithmetic_error.h"
#include "core/checked.h"
#include "core/display_pattern.h"
#include "core/number_parse.h"
#include "sc/basic_charge.h"
#include "sc/capacitance_calc.h"
#include "sc/capacity_in_service.h"
#include "sc/captions.h"
#include "sc/typed_figure.h"

#include <algorithm>
#include <memory>

namespace kandelo::sc {

namespace {

// The capacitor's and the reactor's ratings of a unit, as CalcReactorRating
// works them out for a capacity of that size.
ReactorTexts ratingsOf(double unit, std::string_view lblL)
{
    SizingState state;
    state.dblScKvar = unit;
    return reactorRating(state, lblL);
}

// The ratings of each unit of a frequency.
void rate(FrequencySelection& chosen, std::string_view lblL)
{
    const StandardUnits& units = *chosen.units;
    const ReactorTexts largest = units.largestCount > 0 ? ratingsOf(units.largest, lblL) : ReactorTexts{};
    const ReactorTexts rest = units.rest ? ratingsOf(*units.rest, lblL) : ReactorTexts{};
    chosen.capacitorRating = composedText(units, largest.txtScKvar2, rest.txtScKvar2);
    chosen.reactorRating = composedText(units, largest.txtLKvar, rest.txtLKvar);
}

void addProblem(std::vector<std::string>& problems, std::string problem)
{
    if (std::find(problems.begin(), problems.end(), problem) == problems.end())
        problems.push_back(std::move(problem));
}

// A figure typed into the window: its value in double precision and as written.
struct Typed {
    double value;
    std::string plain;

    exact::Rational exact() const { return *exact::decimalValue(plain); }
};

// The light load of the powers typed.
exact::Load lightLoad(const Typed& kw, const Typed& kvar)
{
    return exact::Load(kw.value, kvar.value, [kw, kvar] { return std::pair{kw.exact(), kvar.exact()}; });
}

// A figure as typed: nothing when it is left empty, and nothing with a
// problem when it is no number the window takes or below its least. One
// taken is listed among the figures given.
std::optional<Typed> figure(std::string_view typed, std::string_view caption, Least least, UnitSelection& selection)
{
    const core::TypedNumber number = core::readTypedNumber(typed);
    if (const auto problem = problemOf(number, least)) {
        addProblem(selection.problems, std::string(caption) + "：" + std::string(*problem));
        return std::nullopt;
    }
    if (number.kind == core::TypedNumber::Kind::Empty)
        return std::nullopt;
    selection.given.push_back({caption, core::groupedNumberText(number.value)});
    return Typed{number.value, number.plain};
}

// The load of a sizing: its average powers and what it needs, each decided
// on its exact figures.
struct ExactLoad {
    exact::Load powers;
    std::optional<ExactNeed> need;        // nothing for a load of given powers and a given capacity
    std::optional<double> presentPercent; // the present power factor billed, of typed energies
};

ExactLoad exactLoadOf(const LoadTexts& load)
{
    const double p = *load.p;
    const double q = *load.q;
    if (!load.figures)
        return {exact::Load(p, q, [p, q] { return std::pair{exact::shortestValue(p), exact::shortestValue(q)}; }),
            std::nullopt, std::nullopt};
    const auto f = std::make_shared<const LoadTexts::Figures>(*load.figures);
    const auto energies = [f] {
        return std::pair{exact::figureValue(f->intKwh, f->typed.kwh), exact::figureValue(f->intKvarh, f->typed.kvarh)};
    };
    const exact::Load powers(p, q, [energies, f] {
        const auto [kwh, kvarh] = energies();
        const exact::Rational hours = exact::figureValue(f->intHours, f->typed.hours);
        return std::pair{exact::Rational(kwh / hours), exact::Rational(kvarh / hours)};
    });
    const exact::Load metered(f->intKwh, f->intKvarh, energies);
    const exact::Percent target{f->intTargetPf, [f] { return exact::figureValue(f->intTargetPf, f->typed.targetPf); }};
    return {powers, ExactNeed{powers, target}, double(metered.percentHalfUp(0, f->intPf))};
}

// The units of a series for the load: those that cover its need.
std::optional<StandardUnits> unitsFor(const LoadTexts& load, const ExactLoad& exactLoad, const Series& series)
{
    if (!exactLoad.need)
        return standardUnits(*load.requiredKvar, series);
    return smallestEnough(
        series, *load.requiredKvar, [&need = *exactLoad.need](double kvar) { return covers(need, kvar); });
}

} // namespace

UnitSelection selectUnits(const LoadTexts& load, double intPf, std::string_view lblL, const SelectionInputs& inputs)
{
    UnitSelection selection;
    selection.reactor = lblL;
    const auto lightKw = figure(inputs.lightKw, LightLoadKwCaption, Least::AboveZero, selection);
    const auto lightKvar = figure(inputs.lightKvar, LightLoadKvarCaption, Least::Any, selection);
    const auto contract = figure(inputs.contractKw, ContractCaption, Least::Zero, selection);
    const auto price = figure(inputs.unitPrice, UnitPriceCaption, Least::Zero, selection);
    if (!load.requiredKvar || !load.p || !load.q)
        return selection;

    const ExactLoad exactLoad = exactLoadOf(load);
    const double present =
        exactLoad.presentPercent ? *exactLoad.presentPercent : tariffPercent(intPf, pf::Phase::Lag);
    const std::array<const Series*, 2> series{&Series50Hz, &Series60Hz};
    for (std::size_t at = 0; at < series.size(); ++at) {
        FrequencySelection& chosen = selection.frequencies[at];
        try {
            chosen.units = unitsFor(load, exactLoad, *series[at]);
        } catch (const core::ArithmeticError&) {
            addProblem(selection.problems, std::string(TooLargeToWorkOut));
            continue;
        }
        // From 50 kvar up the two series are one: what follows is the same for both.
        const FrequencySelection& first = selection.frequencies[0];
        if (at > 0 && chosen.units && first.units && first.units->total() == chosen.units->total()) {
            chosen = first;
            continue;
        }
        const double unit = chosen.units ? chosen.units->total() : 0;
        if (chosen.units) {
            chosen.total = unitTotalText(*chosen.units);
            chosen.composition = compositionText(*chosen.units);
        }
        try {
            chosen.pf = pfWithUnit(exactLoad.powers, unit);
            if (lightKw && lightKvar)
                chosen.lightLoadPf = pfWithUnit(lightLoad(*lightKw, *lightKvar), unit);
            if (contract && price && chosen.pf) {
                const double monthly = monthlySavingYen(price->exact(), contract->exact(), present, chosen.pf->billed);
                chosen.yearlySaving = exactYen(exact::Rational(monthly) * 12);
                chosen.monthlySaving = monthly;
            }
        } catch (const core::ArithmeticError&) {
            addProblem(selection.problems, std::string(TooLargeToWorkOut));
        }
    }
    return selection;
}

void rateUnits(UnitSelection& selection)
{
    for (FrequencySelection& chosen : selection.frequencies)
        if (chosen.units)
            rate(chosen, selection.reactor);
}

std::vector<std::string> warningsOf(const UnitSelection& selection)
{
    std::vector<std::string> warnings;
    for (std::size_t at = 0; at < selection.frequencies.size(); ++at) {
        const FrequencySelection& chosen = selection.frequencies[at];
        const std::string frequency = std::string(CatalogueFrequencies[at]) + "：";
        if (!chosen.units && chosen.pf)
            warnings.push_back(frequency + std::string(NothingToOrder));
        if (chosen.pf && chosen.pf->overCompensated)
            warnings.push_back(frequency + std::string(OverCompensates));
        if (chosen.lightLoadPf && chosen.lightLoadPf->overCompensated)
            warnings.push_back(frequency + std::string(OverCompensatesAtLightLoad));
    }
    return warnings;
}

std::string pfWithUnitText(const PfWithUnit& pf)
{
    return pf.text + ' ' + pf::phaseText(pf.phase);
}

std::string pfWithUnitCell(const PfWithUnit& pf)
{
    return pf.phase == pf::Phase::Lead ? pf.text + " Lead" : pf.text;
}

std::string yenText(double yen)
{
    return wholeText(yen) + "円";
}

} // namespace kandelo::sc

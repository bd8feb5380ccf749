/*
 * Turns typed rows of monthly meter figures into each month's power factor, average powers and
 * capacitor need, then into a plan of fixed and automatic capacitor sizes with savings and
 * payback. computeMonths reads the target and the tariff rule first. It then walks the rows in
 * order, carrying the previous row's register readings forward, so a row with only readings gets
 * its energy from the difference. Each row has an ExactMonth at the same index in a parallel
 * vector holding exact rationals, which makePlan reads. Overflow surfaces as core::ArithmeticError
 * and is caught per month, per saving and per plan, so it takes away only that part.
 */
#include "months/months_calc.h"

#include "calculation/steps.h"
#include "core/arithmetic_error.h"
#include "core/checked.h"
#include "core/decimal.h"
#include "core/display_pattern.h"
#include "core/number_parse.h"
#include "core/plain_number.h"
#include "exact/power_factor.h"
#include "program/typed_text.h"
#include "sc/capacity_in_service.h"
#include "sc/captions.h"
#include "sc/round_by_magnitude.h"
#include "sc/sizing_calc.h"
#include "sc/typed_figure.h"

#include <algorithm>
#include <functional>

namespace kandelo::months {

namespace {

namespace checked = core::checked;

// The hours of the power-factor period (8:00 to 22:00) in a day.
constexpr double PeriodHoursADay = 14;
// Below this a power factor from the registers is more likely a mistake.
constexpr double SuspiciousPf = 50;

using sc::Least;

// A figure as typed: its value, in double precision and exactly, or what is
// wrong with it.
struct Figure {
    // Set only when the text reads as a number meeting the least; empty text and a problem both
    // leave it unset.
    std::optional<double> value;
    // Already prefixed with the field's heading and a full-width colon, ready to show as a note.
    std::optional<std::string> problem;
    // False for wrongly typed text too, so a figure typed wrong still counts as typed when
    // choosing between typed energies and readings.
    bool empty = true;
    // Meaningful only when value is set; otherwise left default-constructed.
    exact::Rational exact;
};

std::string headingOf(Field field)
{
    return std::string(FieldHeadings[static_cast<std::size_t>(field)]);
}

// A figure as typed, named by its heading where something is wrong with it.
Figure readTyped(std::string_view text, std::string_view heading, Least least)
{
    const core::TypedNumber typed = core::readTypedNumber(text);
    // A problem wins over emptiness: whatever problemOf reports is returned with empty false.
    if (const auto problem = sc::problemOf(typed, least))
        return Figure{std::nullopt, std::string(heading) + "：" + std::string(*problem), false, {}};
    if (typed.kind == core::TypedNumber::Kind::Empty)
        return {};
    // The exact value comes from the plain decimal text, not from the double, so figures like 0.1
    // stay exact.
    return {typed.value, std::nullopt, false, *exact::decimalValue(typed.plain)};
}

Figure read(const MonthEntry& entry, Field field, Least least)
{
    return readTyped(entry[field], headingOf(field), least);
}

// A row is empty only when every field is blank after typedText; such a row returns the default
// MonthResult and never becomes a starting point.
bool isEmpty(const MonthEntry& entry)
{
    return std::all_of(entry.fields.begin(), entry.fields.end(),
        [](const std::string& field) { return program::typedText(field).empty(); });
}

// A figure required for the month: its problem, or that it is missing.
void require(const Figure& figure, Field field, std::vector<std::string>& problems)
{
    // A problem takes precedence over absence; a valid value adds nothing.
    if (figure.problem)
        problems.push_back(*figure.problem);
    else if (!figure.value)
        problems.push_back(headingOf(field) + std::string(MissingFigureNote));
}

// The readings of the row before, for the next month's energies.
struct Readings {
    exact::Rational active;
    exact::Rational reactive;
};

// A month's energy, in double precision and exactly.
struct Energy {
    double value = 0;
    exact::Rational exact;
};

// How the row's energies come about.
struct Energies {
    std::optional<Energy> kwh, kvarh;
    bool startingPoint = false;
    std::vector<std::string> wrongReadings; // of a month whose energies are typed
};

std::optional<Energy> energyOf(const Figure& figure)
{
    if (!figure.value)
        return std::nullopt;
    return Energy{*figure.value, figure.exact};
}

// Typed kWh or kvarh win over register readings. Otherwise this row's readings are differenced
// against the previous row's and scaled by the multiplier. readings is set whenever both of this
// row's readings are valid, even on the typed path, so the next row can start from them.
Energies energiesOf(const MonthEntry& entry, const std::optional<Readings>& previous, bool firstRow,
    std::optional<Readings>& readings, std::vector<std::string>& problems)
{
    const Figure active = read(entry, Field::ActiveReading, Least::Zero);
    const Figure reactive = read(entry, Field::ReactiveReading, Least::Zero);
    if (active.value && reactive.value)
        readings = Readings{active.exact, reactive.exact};

    Energies energies;
    const Figure kwh = read(entry, Field::Kwh, Least::AboveZero);
    const Figure kvarh = read(entry, Field::Kvarh, Least::Any); // below 0 when leading
    // Either energy typed, even wrongly, selects the typed path and then both are required: kWh
    // typed with kvarh blank gives a missing-kvarh problem instead of falling back to readings.
    if (!kwh.empty || !kvarh.empty) {
        // The month's energies as typed; its readings only start the next month's.
        for (const Figure* reading : {&active, &reactive})
            if (reading->problem)
                energies.wrongReadings.push_back(*reading->problem);
        require(kwh, Field::Kwh, problems);
        require(kvarh, Field::Kvarh, problems);
        energies.kwh = energyOf(kwh);
        energies.kvarh = energyOf(kvarh);
        return energies;
    }
    // With neither energies nor readings typed, the month has nothing to work from.
    if (active.empty && reactive.empty) {
        problems.emplace_back(NoEnergiesNote);
        return energies;
    }
    require(active, Field::ActiveReading, problems);
    require(reactive, Field::ReactiveReading, problems);
    // A missing or wrong reading leaves readings unset; require has already recorded why.
    if (!readings)
        return energies;
    if (!previous) {
        // The first row's readings start the months; any other's is a month lost.
        if (firstRow)
            energies.startingPoint = true;
        else
            problems.emplace_back(NoPreviousReadingNote);
        return energies;
    }
    // Compared exactly on the rationals; a drop on either register refuses the month.
    if (readings->active < previous->active || readings->reactive < previous->reactive) {
        problems.emplace_back(ReadingWentDownNote);
        return energies;
    }
    // The multiplier is read only on this path, so it is required only when energies come from
    // readings.
    const Figure multiplier = read(entry, Field::Multiplier, Least::AboveZero);
    require(multiplier, Field::Multiplier, problems);
    if (!multiplier.value)
        return energies;
    // For example, readings 1250.5 after 1200 with multiplier 40 give 50.5 × 40 = 2020; the double
    // is derived from that exact value.
    const auto metered = [&](const exact::Rational& now, const exact::Rational& before) {
        const exact::Rational energy = (now - before) * multiplier.exact;
        return Energy{exact::toDouble(energy), energy};
    };
    energies.kwh = metered(readings->active, previous->active);
    energies.kvarh = metered(readings->reactive, previous->reactive);
    // Only kWh must be above zero: an unchanged active register is refused, while kvarh may be
    // zero here.
    if (energies.kwh->exact <= 0)
        problems.push_back(headingOf(Field::Kwh) + "：" + std::string(sc::AboveZero));
    return energies;
}

// No separator leads or trails, and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty())
            text += NoteSeparator;
        text += part;
    }
    return text;
}

std::string percentText(double percent)
{
    return core::plainNumberText(percent);
}

// A figure of a month, in double precision and exactly.
struct Quantity {
    double value = 0;
    exact::Rational exact;
};

std::optional<Quantity> quantityOf(const Figure& figure)
{
    if (!figure.value)
        return std::nullopt;
    return Quantity{*figure.value, figure.exact};
}

// What the plan decides on for a computed month: its average powers, whether
// it needs a capacitor to reach the target, and its charge's figures, exactly.
struct ExactMonth {
    std::optional<exact::Load> powers;
    bool needsCapacity = false;
    std::optional<exact::Rational> contractKw, unitPrice;
};

// An average as the window shows it, rounded half up on its exact value: "294.38".
std::string averageText(const exact::Rational& average)
{
    return exact::fixedText(average, 2, true);
}

// The month's own figures: its energies, power factor, averages and need.
void workOut(MonthResult& month, ExactMonth& exactMonth, const Energies& energies, const Quantity& hours,
    const std::optional<Quantity>& target, const std::optional<sc::PowerFactorRule>& rule)
{
    // The doubles go through calculation::powerFactor, which fills c.intPf; the exact Load built
    // from the same energies decides the phase and the billed power factor.
    program::Calculation c;
    c.intKwh = energies.kwh->value;
    c.intKvarh = energies.kvarh->value;
    c.intHours = hours.value;
    const pf::PfScreen screen = calculation::powerFactor(c);
    const exact::Load metered(energies.kwh->exact, energies.kvarh->exact);
    month.kwh = c.intKwh;
    month.kvarh = c.intKvarh;
    month.hours = hours.value;
    month.intPf = c.intPf;
    // The phase comes from the sign of the exact reactive energy: negative is leading, zero or
    // positive lagging.
    month.phase = metered.reactiveSign() < 0 ? pf::Phase::Lead : pf::Phase::Lag;
    // A leading month is billed at 100; otherwise the exact power factor is rounded half up to a
    // whole percent.
    month.billedPf = month.phase == pf::Phase::Lead ? 100 : double(metered.percentHalfUp(0, c.intPf));
    // Exact division by the period hours, so 2940 kWh over 20 days (280 hours) gives 10.5 kW.
    const exact::Rational averageKw = energies.kwh->exact / hours.exact;
    const exact::Rational averageKvar = energies.kvarh->exact / hours.exact;
    exactMonth.powers = exact::Load(averageKw, averageKvar);
    month.averageKw = exactMonth.powers->p();
    month.averageKvar = exactMonth.powers->q();

    // Every month with a target that needs no capacitor, leading months included, shows "0".
    std::string required = "0";
    // A capacitor is needed only with a target, a lagging month and an exact load that falls short
    // of the target.
    exactMonth.needsCapacity =
        target && month.phase == pf::Phase::Lag && !metered.reaches(exact::percentOf(target->exact));
    if (exactMonth.needsCapacity) {
        // The need rounded as the sizing screen rounds SC定格設備容量.
        month.requiredKvar = std::max(0.0, sc::needEstimate({*exactMonth.powers, exact::percentOf(target->exact)}));
        double shown = month.requiredKvar;
        std::string pattern;
        // The rounding is for the cell only; month.requiredKvar keeps the clamped estimate that
        // makePlan compares across months.
        required = sc::roundedText(shown, pattern);
    }
    month.cells[static_cast<std::size_t>(Computed::BilledPf)] = percentText(month.billedPf);
    month.cells[static_cast<std::size_t>(Computed::AverageKw)] = averageText(averageKw);
    month.cells[static_cast<std::size_t>(Computed::AverageKvar)] = averageText(averageKvar);
    // Without a target, the RequiredKvar cell is not written.
    if (target)
        month.cells[static_cast<std::size_t>(Computed::RequiredKvar)] = required;
    // The basic charge percent follows the billed power factor, so a leading month counts as 100.
    if (rule)
        month.basicCharge = exact::plainText(sc::basicChargePercent(*rule, month.billedPf));

    // A leading month gets only the leading note and is never checked against SuspiciousPf.
    if (month.phase == pf::Phase::Lead)
        month.notes.emplace_back(LeadingNote);
    else if (month.billedPf < SuspiciousPf)
        month.notes.emplace_back(BelowFiftyNote);
}

// Reads one row into a result of kind StartingPoint, Computed or Refused, or leaves it default
// when blank. Problems are reasons the month cannot be computed. Notes are wrong figures that do
// not stop it. Both end up in month.notes, problems first.
MonthResult computeMonth(const MonthEntry& entry, ExactMonth& exactMonth, const std::optional<Readings>& previous,
    bool firstRow, std::optional<Readings>& readings, const std::optional<Quantity>& target,
    const std::optional<sc::PowerFactorRule>& rule)
{
    MonthResult month;
    if (isEmpty(entry))
        return month;
    month.label = program::typedText(entry[Field::Label]);

    std::vector<std::string> problems;
    const Energies energies = energiesOf(entry, previous, firstRow, readings, problems);
    // A starting row returns before hours, charge figures or bill are read, so none of them can
    // add a note to it.
    if (energies.startingPoint && problems.empty()) {
        month.kind = MonthResult::Kind::StartingPoint;
        month.notes.emplace_back(StartingPointNote);
        month.cells[static_cast<std::size_t>(Computed::Notes)] = joined(month.notes);
        return month;
    }
    // Wrong readings beside typed energies open the non-blocking notes.
    std::vector<std::string> notes = energies.wrongReadings;
    std::optional<Quantity> hours;
    const Figure typedHours = read(entry, Field::Hours, Least::AboveZero);
    const Figure days = read(entry, Field::Days, Least::AboveZero);
    // Typed hours take precedence over days, and days convert at 14 hours each, so 30 days give
    // 420 hours.
    if (!typedHours.empty) {
        require(typedHours, Field::Hours, problems);
        hours = quantityOf(typedHours);
    } else if (!days.empty) {
        require(days, Field::Days, problems);
        // A wrong days figure is already a problem; only a valid one gives hours.
        if (days.value)
            hours = Quantity{checked::mul(*days.value, PeriodHoursADay), days.exact * PeriodHoursADay};
    } else {
        problems.emplace_back(NoHoursNote);
    }

    // The figures of the charge and the bill take away only what needs them.
    const Figure contract = read(entry, Field::ContractKw, Least::Zero);
    const Figure price = read(entry, Field::UnitPrice, Least::Zero);
    const Figure bill = read(entry, Field::BilledPf, Least::AboveZero);
    // A wrong contract, price or bill figure becomes a note and sets wrongFigure, but the month is
    // still computed.
    for (const Figure* optional : {&contract, &price, &bill})
        if (optional->problem)
            notes.push_back(*optional->problem);
    // wrongFigure also counts wrong readings beside typed energies, since notes started with them.
    month.wrongFigure = !notes.empty();
    month.contractKw = contract.value;
    month.unitPrice = price.value;
    // Exact copies are kept only for figures that read, and makePlan needs both for a saving.
    if (contract.value)
        exactMonth.contractKw = contract.exact;
    if (price.value)
        exactMonth.unitPrice = price.exact;

    // workOut runs only with no problems, both energies and hours. An overflow inside it becomes a
    // problem and leaves the kind unset, so the month is refused below.
    if (problems.empty() && energies.kwh && energies.kvarh && hours) {
        try {
            workOut(month, exactMonth, energies, *hours, target, rule);
            month.kind = MonthResult::Kind::Computed;
        } catch (const core::ArithmeticError&) {
            problems.emplace_back(sc::TooLargeToWorkOut);
        }
    }
    // The bill is compared exactly with the whole-percent billed figure: a bill of 95 or 95.0
    // matches 95, while a bill of 95 against a computed 96 adds a note.
    if (month.kind == MonthResult::Kind::Computed && bill.value && bill.exact != month.billedPf)
        notes.push_back("請求書の力率（" + percentText(*bill.value) + "％）" + std::string(DiffersFromBillNote));
    // A refused month drops every cell and the basic charge that workOut may have written before
    // throwing, so no half-computed figure shows.
    if (month.kind != MonthResult::Kind::Computed) {
        month.kind = MonthResult::Kind::Refused;
        month.cells = {};
        month.basicCharge.clear();
    }
    // The final order is problems, then workOut's own notes, then the non-blocking notes.
    problems.insert(problems.end(), month.notes.begin(), month.notes.end());
    problems.insert(problems.end(), notes.begin(), notes.end());
    month.notes = std::move(problems);
    return month;
}

// With no heading given, a setting's problem text would be unlabelled; only the value is kept
// here.
std::optional<Quantity> readSetting(std::string_view typed, Least least)
{
    return quantityOf(readTyped(typed, {}, least));
}

// Only a target above zero and at most 100 is accepted: 100 passes, while 0 and 100.5 are
// rejected.
std::optional<Quantity> targetValue(std::string_view typed)
{
    const std::optional<Quantity> target = readSetting(typed, Least::AboveZero);
    return target && target->exact <= 100 ? target : std::nullopt;
}

// A blank target asks for one. Any other text that is not a valid target, wrong text included,
// gets the range note.
std::optional<Quantity> targetOf(const PlanSettings& settings, std::vector<std::string>& notes)
{
    if (program::typedText(settings.target).empty()) {
        notes.emplace_back(TypeTargetNote);
        return std::nullopt;
    }
    const std::optional<Quantity> target = targetValue(settings.target);
    if (!target)
        notes.emplace_back(TargetRangeNote);
    return target;
}

// A cost typed wrong is named, though the plan only needs it for the payback.
void noteWrongCosts(const PlanSettings& settings, MonthsResult& result)
{
    // The costs are checked here only to report them; makePlan reads them again and ignores any
    // that do not read.
    for (const auto& [caption, typed] : {std::pair{FixedOnlyCostCaption, &settings.fixedOnlyCost},
             std::pair{FixedAutoCostCaption, &settings.fixedAutoCost}})
        if (const std::optional<std::string> problem = readTyped(*typed, caption, Least::Zero).problem) {
            result.notes.push_back(*problem);
            result.wrongSetting = true;
        }
}

// fileValue copies the shown value; only the yen items set a different text for the file.
PlanItem item(std::string_view caption, std::string value)
{
    PlanItem made{std::string(caption), std::move(value), {}};
    made.fileValue = made.value;
    return made;
}

// The plan's figures, caption by caption.
std::vector<PlanItem> itemsOf(const Plan& plan)
{
    // Items follow the order of the plan's table. A unit figure with no choice shows
    // NothingToOrderText and no composition line.
    std::vector<PlanItem> items;
    const auto units = [&items](std::string_view caption, const std::optional<sc::StandardUnits>& chosen) {
        if (!chosen) {
            items.push_back(item(caption, std::string(NothingToOrderText)));
            return;
        }
        items.push_back(item(caption, sc::unitTotalText(*chosen)));
        items.push_back(item(sc::UnitsCaption, sc::compositionText(*chosen)));
    };
    const auto yen = [&items](std::string_view caption, const std::optional<double>& value) {
        if (value)
            items.push_back({std::string(caption), yenFigure(*value), yenFileText(*value)});
    };
    units(FixedOnlyCaption, plan.fixedOnly);
    units(FixedPartCaption, plan.fixedPart);
    items.push_back(item(AutomaticPartCaption, sc::wholeText(plan.automaticKvar)));
    units(BankCaption, plan.fixedOnly);
    yen(FixedOnlyTotalCaption, plan.fixedOnlyTotal);
    yen(FixedAutoTotalCaption, plan.fixedAutoTotal);
    items.push_back(item(MonthCountCaption, core::plainNumberText(double(plan.months))));
    // Saving months are listed only when savings exist and some computed months lacked them.
    if (plan.fixedOnlyTotal && plan.savingMonths != plan.months)
        items.push_back(item(SavingMonthsCaption, core::plainNumberText(double(plan.savingMonths))));
    // The estimate captions are used whenever the saving months are not exactly 12.
    yen(plan.yearIsEstimate ? FixedOnlyYearEstimateCaption : FixedOnlyYearCaption, plan.fixedOnlyYear);
    yen(plan.yearIsEstimate ? FixedAutoYearEstimateCaption : FixedAutoYearCaption, plan.fixedAutoYear);
    const auto payback = [&](std::string_view caption, const std::optional<double>& cost,
                             const std::optional<double>& years) {
        // A payback item appears only when a cost was typed and a year was worked out; a year with
        // no payback shows NoPaybackText.
        if (cost && plan.fixedOnlyYear)
            items.push_back(item(caption, years ? paybackText(*years, *cost) : std::string(NoPaybackText)));
    };
    payback(FixedOnlyPaybackCaption, plan.fixedOnlyCost, plan.fixedOnlyPayback);
    payback(FixedAutoPaybackCaption, plan.fixedAutoCost, plan.fixedAutoPayback);
    return items;
}

// The power factor of a month whose need the automatic part makes up: the
// target itself, exactly.
sc::PfWithUnit targetReached(const exact::Rational& target, double estimate)
{
    // intPf takes the target as a double; the text shows the exact target to two places, and
    // billed rounds it half up to a whole percent capped at 100, so 95.5 gives 96.
    sc::PfWithUnit pf;
    pf.intPf = estimate;
    pf.text = exact::fixedText(target, 2, false);
    pf.billed = std::min(100.0, exact::toDouble(exact::roundedHalfUp(target, 0)));
    return pf;
}

// The plan on the computed months, and each month's figures with it.
Plan makePlan(MonthsResult& result, const std::vector<ExactMonth>& exactMonths, const PlanSettings& settings,
    const Quantity& target, Frequency frequency)
{
    // Computed months are paired with their exact figures and refused ones counted as left out.
    // sc::smallestEnough gets the largest need and a test that every month is covered.
    // sc::largestWithin gets the smallest need and a test that every month stays within.
    const sc::Series& series = seriesOf(frequency);
    Plan plan;
    std::vector<std::pair<MonthResult*, const ExactMonth*>> months;
    std::vector<sc::ExactNeed> needs;
    for (std::size_t at = 0; at < result.rows.size(); ++at) {
        MonthResult& month = result.rows[at];
        if (month.kind == MonthResult::Kind::Computed) {
            months.emplace_back(&month, &exactMonths[at]);
            needs.push_back({*exactMonths[at].powers, exact::percentOf(target.exact)});
        } else if (month.kind == MonthResult::Kind::Refused) {
            ++plan.leftOut;
        }
    }
    plan.months = months.size();
    // months is never empty here, because computeMonths calls this only when some month is
    // computed, so both dereferences hold.
    const auto [smallest, largest] = std::minmax_element(months.begin(), months.end(),
        [](const auto& a, const auto& b) { return a.first->requiredKvar < b.first->requiredKvar; });
    plan.smallestNeed = smallest->first->requiredKvar;
    plan.largestNeed = largest->first->requiredKvar;
    // The whole bank covers every month's need; the fixed part stays within each.
    plan.fixedOnly = sc::smallestEnough(series, plan.largestNeed, [&needs](double kvar) {
        return std::all_of(needs.begin(), needs.end(), [kvar](const sc::ExactNeed& need) { return sc::covers(need, kvar); });
    });
    plan.fixedPart = sc::largestWithin(series, plan.smallestNeed, [&needs](double kvar) {
        return std::all_of(
            needs.begin(), needs.end(), [kvar](const sc::ExactNeed& need) { return sc::staysWithin(need, kvar); });
    });
    // A missing choice counts as 0 kvar: a bank of 150 with a fixed part of 100 leaves 50 for the
    // automatic part.
    const double bank = plan.fixedOnly ? plan.fixedOnly->total() : 0;
    const double fixed = plan.fixedPart ? plan.fixedPart->total() : 0;
    plan.automaticKvar = bank - fixed;

    // Costs that do not read are simply absent here; noteWrongCosts has already reported them.
    const std::optional<Quantity> fixedOnlyCost = readSetting(settings.fixedOnlyCost, Least::Zero);
    const std::optional<Quantity> fixedAutoCost = readSetting(settings.fixedAutoCost, Least::Zero);
    if (fixedOnlyCost)
        plan.fixedOnlyCost = fixedOnlyCost->value;
    if (fixedAutoCost)
        plan.fixedAutoCost = fixedAutoCost->value;
    exact::Rational fixedOnlyTotal = 0, fixedAutoTotal = 0;
    for (const auto& [shown, exactly] : months) {
        MonthResult* const month = shown; // named again, for the lambda below to take
        const ExactMonth* const exactMonth = exactly;
        // Fixed-only rates the month with the whole bank as fixed.
        month->fixedOnlyPf = sc::pfWithUnit(*exactMonth->powers, bank);
        // The automatic part makes up a month's need above the fixed part
        // exactly; a month that needs nothing has only the fixed part, which
        // is then none.
        month->fixedAutoPf = exactMonth->needsCapacity
            ? targetReached(target.exact, target.value)
            : sc::pfWithUnit(*exactMonth->powers, fixed);
        month->fixedOnlyBilled = month->fixedOnlyPf->billed;
        month->fixedAutoBilled = month->fixedAutoPf->billed;
        month->cells[static_cast<std::size_t>(Computed::FixedOnlyPf)] = percentText(*month->fixedOnlyBilled);
        month->cells[static_cast<std::size_t>(Computed::FixedAutoPf)] = percentText(*month->fixedAutoBilled);
        // Only fixed-only overcompensation lists the month in leadingMonths for the plan's note;
        // fixed plus automatic adds just a month note.
        if (month->fixedOnlyPf->overCompensated) {
            plan.leadingMonths.push_back(month->label);
            month->notes.push_back("固定のみ：" + std::string(sc::OverCompensates));
        }
        if (month->fixedAutoPf->overCompensated)
            month->notes.push_back("固定＋自動：" + std::string(sc::OverCompensates));
        // A saving needs a rule and both of the month's exact contract kW and unit price.
        if (result.rule && exactMonth->contractKw && exactMonth->unitPrice) {
            const auto saving = [&](double after) {
                return sc::monthlySavingYen(
                    *exactMonth->unitPrice, *exactMonth->contractKw, month->billedPf, after, result.rule->step);
            };
            // Both savings are worked out before either is stored, so an overflow leaves neither
            // set, and continue keeps the month out of the totals and savingMonths.
            try {
                const double fixedOnlyYen = saving(*month->fixedOnlyBilled);
                const double fixedAutoYen = saving(*month->fixedAutoBilled);
                month->fixedOnlyYen = fixedOnlyYen;
                month->fixedAutoYen = fixedAutoYen;
            } catch (const core::ArithmeticError&) {
                // Too large a saving takes away only the month's saving.
                month->notes.push_back(std::string(SavingNoteHeading) + "：" + std::string(sc::TooLargeToWorkOut));
                month->wrongFigure = true;
                continue;
            }
            month->cells[static_cast<std::size_t>(Computed::FixedOnlyYen)] = yenFigure(*month->fixedOnlyYen);
            month->cells[static_cast<std::size_t>(Computed::FixedAutoYen)] = yenFigure(*month->fixedAutoYen);
            // The totals are summed as exact rationals from each month's yen.
            fixedOnlyTotal += *month->fixedOnlyYen;
            fixedAutoTotal += *month->fixedAutoYen;
            ++plan.savingMonths;
        }
    }
    if (plan.savingMonths > 0) {
        // Twelve saving months give the actual year; any other count is scaled to a year and
        // called an estimate.
        plan.yearIsEstimate = plan.savingMonths != 12;
        // A total too large to hold takes away only itself, and a year too
        // large to hold only itself and its payback.
        const auto held = [&plan](const std::function<void()>& work) {
            try {
                work();
            } catch (const core::ArithmeticError&) {
                plan.savingsTooLarge = true;
            }
        };
        held([&] { plan.fixedOnlyTotal = sc::exactYen(fixedOnlyTotal); });
        held([&] { plan.fixedAutoTotal = sc::exactYen(fixedAutoTotal); });
        held([&] {
            // The payback uses the same rounded year that is shown.
            const exact::Rational year = yearOfSaving(fixedOnlyTotal, plan.savingMonths);
            plan.fixedOnlyYear = sc::exactYen(year);
            if (fixedOnlyCost)
                plan.fixedOnlyPayback = paybackYears(fixedOnlyCost->exact, year);
        });
        held([&] {
            const exact::Rational year = yearOfSaving(fixedAutoTotal, plan.savingMonths);
            plan.fixedAutoYear = sc::exactYen(year);
            if (fixedAutoCost)
                plan.fixedAutoPayback = paybackYears(fixedAutoCost->exact, year);
        });
    }
    return plan;
}

} // namespace

const sc::Series& seriesOf(Frequency frequency)
{
    // Any value other than Hz50 picks the 60 Hz series.
    return frequency == Frequency::Hz50 ? sc::Series50Hz : sc::Series60Hz;
}

std::string_view frequencyText(Frequency frequency)
{
    // Index 0 names 50 Hz and index 1 names 60 Hz in the catalogue list.
    return sc::CatalogueFrequencies[frequency == Frequency::Hz50 ? 0 : 1];
}

std::optional<sc::PowerFactorRule> powerFactorRule(const TariffRule& rule, std::vector<std::string>& notes)
{
    // Standard gives the default rule, None notes the lack of a discount and gives no rule, and
    // Other reads a basis and a step below.
    switch (rule.kind) {
    case TariffRule::Kind::Standard:
        return sc::PowerFactorRule{};
    case TariffRule::Kind::None:
        notes.emplace_back(NoRuleNote);
        return std::nullopt;
    case TariffRule::Kind::Other:
        break;
    }
    const std::optional<Quantity> basis = readSetting(rule.basis, Least::AboveZero);
    const std::optional<Quantity> step = readSetting(rule.step, Least::AboveZero);
    // The basis must be above zero and at most 100 and the step above zero, such as basis 85 and
    // step 1; anything else gives one note and no rule.
    if (!basis || basis->exact > 100 || !step) {
        notes.push_back(std::string(BasisCaption) + "と" + std::string(StepCaption)
            + "：0 より大きい半角数字を入力してください（基準は 100 以下）");
        return std::nullopt;
    }
    return sc::PowerFactorRule{basis->exact, step->exact};
}

exact::Rational yearOfSaving(const exact::Rational& total, std::size_t months)
{
    // Called only with months above zero. A total of 4000 over 5 months scales to 9600; 12 months
    // pass the total through unrounded.
    return months == 12 ? total : exact::roundedHalfUp(total * 12 / months, 0);
}

std::optional<double> paybackYears(const exact::Rational& cost, const exact::Rational& year)
{
    // A year with no saving, or with a loss, has no payback.
    if (year <= 0)
        return std::nullopt;
    // Cost over the yearly saving, rounded half up to a tenth: 500000 over 120000 gives 4.2.
    return exact::toDouble(exact::roundedHalfUp(cost / year, 1));
}

std::string paybackText(double years, double cost)
{
    // A positive cost whose payback rounded to 0.0 shows UnderATenthText; a zero cost shows 0.0.
    if (years == 0 && cost > 0)
        return std::string(UnderATenthText);
    return core::formatNumber(years, "0.0");
}

std::string yenFigure(double yen)
{
    // Grouped by thousands for the window, while yenFileText writes the same figure ungrouped.
    return core::formatNumber(yen, "#,##0");
}

std::string yenFileText(double yen)
{
    return core::formatNumber(yen, "0");
}

bool isTarget(std::string_view typed)
{
    return targetValue(typed).has_value();
}

bool workedOutWhole(const MonthsResult& result)
{
    // True only with a plan, no wrong setting, all savings held, and no row refused or carrying a
    // wrong figure.
    return result.plan && !result.wrongSetting && !result.plan->savingsTooLarge
        && std::none_of(result.rows.begin(), result.rows.end(),
            [](const MonthResult& month) { return month.kind == MonthResult::Kind::Refused || month.wrongFigure; });
}

MonthsResult computeMonths(const std::vector<MonthEntry>& entries, const PlanSettings& settings)
{
    MonthsResult result;
    result.frequency = settings.frequency;
    const std::optional<Quantity> target = targetOf(settings, result.notes);
    if (target)
        result.target = target->value;
    result.rule = powerFactorRule(settings.rule, result.notes);
    // Only an Other rule that failed to read is a wrong setting; None gives no rule without being
    // wrong.
    result.wrongSetting = settings.rule.kind == TariffRule::Kind::Other && !result.rule;
    noteWrongCosts(settings, result);
    std::vector<ExactMonth> exactMonths;
    std::optional<Readings> previous;
    bool firstRow = true;
    std::size_t months = 0;
    for (const MonthEntry& entry : entries) {
        std::optional<Readings> readings;
        MonthResult month;
        ExactMonth& exactMonth = exactMonths.emplace_back();
        try {
            // An overflow outside workOut, such as in the hours, refuses the row with only its
            // label and one note; any readings it set are still handed on.
            month = computeMonth(entry, exactMonth, previous, firstRow, readings, target, result.rule);
        } catch (const core::ArithmeticError&) {
            // Its energies or hours beyond what a figure holds.
            month.kind = MonthResult::Kind::Refused;
            month.label = program::typedText(entry[Field::Label]);
            month.notes.emplace_back(sc::TooLargeToWorkOut);
        }
        // Empty rows leave previous and firstRow alone, so blank lines between months do not break
        // the chain of readings.
        if (month.kind != MonthResult::Kind::Empty) {
            previous = readings;
            firstRow = false;
        }
        // Only computed and refused rows count toward MaxMonths; starting points and empty rows do
        // not.
        if (month.kind == MonthResult::Kind::Computed || month.kind == MonthResult::Kind::Refused)
            ++months;
        result.rows.push_back(std::move(month));
    }

    const bool anyComputed = std::any_of(result.rows.begin(), result.rows.end(),
        [](const MonthResult& month) { return month.kind == MonthResult::Kind::Computed; });
    if (!settings.frequency)
        result.notes.emplace_back(ChooseFrequencyNote);
    if (!anyComputed)
        result.notes.emplace_back(NoMonthNote);
    if (months > MaxMonths)
        result.notes.emplace_back(TooManyMonthsNote);
    // A plan needs a target, a frequency, at least one computed month and no more than MaxMonths
    // counted rows.
    if (target && settings.frequency && anyComputed && months <= MaxMonths) {
        // makePlan writes into the rows as it goes, so a copy is kept to restore them on overflow.
        std::vector<MonthResult> withoutPlan = result.rows;
        try {
            result.plan = makePlan(result, exactMonths, settings, *target, *settings.frequency);
        } catch (const core::ArithmeticError&) {
            result.rows = std::move(withoutPlan); // no month keeps half a plan
            result.notes.emplace_back(sc::TooLargeToWorkOut);
        }
    }
    if (result.plan) {
        if (result.plan->leftOut > 0)
            result.notes.push_back(
                core::plainNumberText(double(result.plan->leftOut)) + std::string(MonthsLeftOutNote));
        if (result.plan->savingsTooLarge)
            result.notes.push_back(std::string(SavingNoteHeading) + "：" + std::string(sc::TooLargeToWorkOut));
        else if (result.rule && result.plan->savingMonths == 0)
            result.notes.emplace_back(NoChargeFiguresNote);
        if (!result.plan->leadingMonths.empty())
            result.notes.emplace_back(FixedOnlyLeadsNote);
        result.items = itemsOf(*result.plan);
        result.notes.emplace_back(AssumptionNote);
    }
    // Every row's notes, including those makePlan added, are joined into its Notes cell last.
    for (MonthResult& month : result.rows)
        month.cells[static_cast<std::size_t>(Computed::Notes)] = joined(month.notes);
    return result;
}

} // namespace kandelo::months

/*
 * Plans a capacitor bank, a fixed part plus switched steps, against the recorded slots and reports
 * what it would do. workOutBank reads the typed settings and stops with notes on any bad or
 * missing input. Otherwise it places each slot in its month, billed period and light load, and
 * either proposes equal steps or takes the typed ones. It then runs a slot-by-slot rule (SlotRule)
 * that picks the smallest step total reaching the target power factor without leading. The run
 * fills each month's billed power factor, leading slots and switchings, which addSavings turns
 * into yen and addItems into the plan's and the controller's figures; connectedSeries later reads
 * the per-slot choices kept in the result.
 */
#include "interval/bank.h"

#include "core/arithmetic_error.h"
#include "core/blanks.h"
#include "core/plain_number.h"
#include "exact/power_factor.h"
#include "interval/calendar.h"
#include "interval/setting.h"
#include "interval/slot_counts.h"
#include "interval/time_series.h"
#include "sc/captions.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kandelo::interval {

namespace {

// The most equal steps a proposal tries: a controller of six outputs.
constexpr int ProposalMostSteps = 6;

// Where a recorded slot lies: its month among the analysis's, and whether
// it counts in the billed period and at light load.
struct Place {
    // Index into analysis.months, counted from its first month.
    std::uint32_t month = 0;
    bool billed = false;
    bool light = false;
};

// analysis.months must not be empty, since the first month's key is the base of every index;
// workOutBank returns before this when it is.
std::vector<Place> placesOf(const IntervalData& data, const AnalysisSettings& settings, const IntervalResult& analysis)
{
    const Calendar calendar(settings.calendar);
    const MonthKey first = analysis.months.front().key;
    std::vector<Place> places;
    places.reserve(data.recorded.size());
    for (const Slot& slot : data.recorded)
        places.push_back({static_cast<std::uint32_t>(monthKeyOf(slot.start, analysis.meterReadingDay) - first),
            inBilledPeriod(slot.start), calendar.isLightLoad(slot.start)});
    return places;
}

// The slots' figures as the rule takes them: the active count and the
// load's own reactive count less the fixed part.
struct SlotFigures {
    const SlotCounts& counts;
    // Taken off the recorded reactive power to give the load's own, before the fixed part is also
    // taken off.
    Int128 connected; // the capacitor connected as recorded
    Int128 fixed;

    Int128 p(const Slot& slot) const { return counts.figure(slot.active); }
    // Positive q is lagging reactive still to be corrected by the switched steps; negative means
    // the fixed part alone already leads in this slot.
    Int128 q(const Slot& slot) const { return counts.ownReactive(slot, connected) - fixed; }
};

// The totals of a bank over a slot.
std::vector<Int128> totalCounts(const std::vector<int>& kvar, const SlotCounts& counts)
{
    std::vector<Int128> totals;
    totals.reserve(kvar.size());
    for (const int each : kvar)
        totals.push_back(counts.capacity(Scaled{each, 0}));
    return totals;
}

// Whether a whole percent reaches the target.
bool reaches(int percent, const TargetPf& target)
{
    // The target is numerator / denominator percent, so the comparison stays in integers: for a
    // typed 95.5 (955 / 10), 95 gives 950 < 955 and falls short, while 96 gives 960 and reaches.
    return Int128(percent) * target.denominator >= target.numerator;
}

// By how much a month falls short of the target, in 1 / denominator percent.
Int128 shortfall(const std::optional<int>& percent, const TargetPf& target)
{
    // With a target of 955 / 10, a month at 95 % falls short by 955 − 950 = 5, that is 0.5 points;
    // a month that reaches or has no figure adds 0.
    return percent && !reaches(*percent, target) ? Int128(target.numerator) - Int128(*percent) * target.denominator : 0;
}

// The proposal: of banks of 1 to 6 equal steps of a standard unit, the one
// whose months fall short of the target by the fewest points in all (none,
// when some bank reaches it in every month), then the smallest total, then
// the fewest steps. Banks of one unit share their work: with n steps the
// rule connects min(c, n) of them, c the count it connects with six.
std::vector<int> propose(const IntervalData& data, const std::vector<Place>& places, const SlotFigures& figures,
    const TargetPf& target, const sc::Series& series, std::size_t monthCount)
{
    // Each unit gets one rule over its totals for 0 to 6 steps, and that rule's choice stands for
    // every bank of 1 to 6 of that unit, because an n-step bank's totals are the first n + 1 of
    // the six-step totals.
    constexpr auto Counts = static_cast<std::size_t>(ProposalMostSteps);
    std::vector<SlotRule> rules;
    for (const double unit : series) {
        std::vector<int> totals(Counts + 1);
        for (std::size_t n = 0; n <= Counts; ++n)
            totals[n] = static_cast<int>(unit) * static_cast<int>(n);
        rules.emplace_back(totalCounts(totals, figures.counts), target);
    }
    std::vector<Int128> active(monthCount, 0);
    // Laid out unit by unit, then step count, then month: lag[(unit × 6 + n − 1) × monthCount +
    // month].
    std::vector<Int128> lag(series.size() * Counts * monthCount, 0); // by unit, count and month
    for (std::size_t at = 0; at < data.recorded.size(); ++at) {
        // Only slots from 8:00 to 22:00 enter the billed figures, so the others are skipped.
        if (!places[at].billed)
            continue;
        const Slot& slot = data.recorded[at];
        const Int128 p = figures.p(slot), q = figures.q(slot);
        const std::size_t month = places[at].month;
        active[month] += p;
        for (std::size_t unit = 0; unit < rules.size(); ++unit) {
            const SlotRule& rule = rules[unit];
            const std::size_t connected = rule.choose(p, q);
            Int128* const sums = &lag[unit * Counts * monthCount + month];
            for (std::size_t n = 1; n <= Counts; ++n) {
                // Only lagging reactive that is left over is added, because the billed power
                // factor counts lagging energy alone and a slot that leads adds nothing.
                const Int128 left = q - rule.totals()[std::min(connected, n)];
                if (left > 0)
                    sums[(n - 1) * monthCount] += left;
            }
        }
    }
    struct Choice {
        Int128 shortfall = 0;
        int total = 0, count = 0, unit = 0;
    };
    std::optional<Choice> best;
    for (std::size_t unit = 0; unit < series.size(); ++unit)
        for (std::size_t n = 1; n <= Counts; ++n) {
            Choice choice{0, static_cast<int>(series[unit]) * static_cast<int>(n), static_cast<int>(n),
                static_cast<int>(series[unit])};
            for (std::size_t month = 0; month < monthCount; ++month)
                choice.shortfall += shortfall(
                    billedPowerFactor(active[month], lag[(unit * Counts + n - 1) * monthCount + month]), target);
            // Ties on the total shortfall go to the smaller total kvar, then to fewer steps; the
            // first unit and count to reach a minimum are kept, since the comparison is strict.
            if (!best
                || std::tie(choice.shortfall, choice.total, choice.count)
                    < std::tie(best->shortfall, best->total, best->count))
                best = choice;
        }
    // The proposal is best->count copies of the chosen unit, e.g. three 50 kvar steps as {50, 50,
    // 50}.
    return std::vector<int>(static_cast<std::size_t>(best->count), best->unit);
}

// The ways the steps make each total: how many steps of each size are in.
struct Combinations {
    std::vector<int> sizes;                       // distinct, ascending
    std::vector<int> totals;                      // kvar, ascending from 0
    std::vector<std::vector<std::uint8_t>> ways;  // for each way, the count of each size in
    std::vector<std::vector<std::size_t>> waysOf; // for each total, its ways, the fewest steps in first

    // The number of outputs that change between two ways: from two 10 kvar steps and no 20 kvar
    // step to none and one, it is 2 + 1 = 3.
    std::size_t switchings(std::size_t from, std::size_t to) const
    {
        std::size_t changed = 0;
        for (std::size_t size = 0; size < sizes.size(); ++size)
            changed += static_cast<std::size_t>(std::abs(int(ways[from][size]) - int(ways[to][size])));
        return changed;
    }
};

// Equal steps are grouped only where they are adjacent, so the steps are expected in ascending
// order.
Combinations combinationsOf(const std::vector<int>& steps)
{
    Combinations made;
    std::vector<int> most; // of each size
    for (const int step : steps) {
        if (made.sizes.empty() || made.sizes.back() != step) {
            made.sizes.push_back(step);
            most.push_back(0);
        }
        ++most.back();
    }
    // Counts through every way like an odometer, with the first size turning fastest. For steps
    // {10, 10, 20} the sizes are {10, 20} with at most {2, 1}, giving six ways with totals 0, 10,
    // 20, 20, 30 and 40.
    std::vector<std::uint8_t> way(made.sizes.size(), 0);
    std::vector<int> wayTotals;
    for (;;) {
        made.ways.push_back(way);
        int total = 0;
        for (std::size_t size = 0; size < way.size(); ++size)
            total += made.sizes[size] * way[size];
        wayTotals.push_back(total);
        std::size_t size = 0;
        // A digit at its most rolls back to 0 and carries to the next size; a carry past the last
        // size means every way has been listed.
        while (size < way.size() && way[size] == most[size])
            way[size++] = 0;
        if (size == way.size())
            break;
        ++way[size];
    }
    // Duplicate totals are dropped, so several ways may share one total: in the {10, 10, 20}
    // example, 20 kvar is either both 10s or the one 20.
    made.totals = wayTotals;
    std::sort(made.totals.begin(), made.totals.end());
    made.totals.erase(std::unique(made.totals.begin(), made.totals.end()), made.totals.end());
    made.waysOf.resize(made.totals.size());
    for (std::size_t at = 0; at < made.ways.size(); ++at) {
        const auto total = std::lower_bound(made.totals.begin(), made.totals.end(), wayTotals[at]);
        made.waysOf[static_cast<std::size_t>(total - made.totals.begin())].push_back(at);
    }
    const auto stepsIn = [&made](std::size_t way) {
        return std::accumulate(made.ways[way].begin(), made.ways[way].end(), 0);
    };
    // Stable sorting keeps the odometer order among ways with equal step counts, so for 20 kvar
    // the single 20 comes before the two 10s.
    for (std::vector<std::size_t>& ways : made.waysOf)
        std::stable_sort(
            ways.begin(), ways.end(), [&](std::size_t a, std::size_t b) { return stepsIn(a) < stepsIn(b); });
    return made;
}

// A capacity as the plan writes it: a whole one grouped ("1,200"), another
// with its decimals ("12.5").
std::string kvarFigure(const Scaled& kvar)
{
    return kvar.decimals == 0 ? sc::wholeText(double(kvar.count)) : scaledText(kvar);
}

PlanItem item(std::string_view caption, std::string value)
{
    return {std::string(caption), std::move(value), {}};
}

PlanItem yenItem(std::string_view caption, double yen)
{
    // Keeps the plain number beside the grouped yen text, for a file that a spreadsheet adds up.
    return {std::string(caption), months::yenFigure(yen), core::plainNumberText(yen)};
}

// The settings typed: each read, and what is wrong with each named.
struct Typed {
    TypedSetting fixed, target, contract, price, cost;
    std::optional<sc::PowerFactorRule> rule;
};

// Every setting is read even when an earlier one is bad, so all of the problems are named
// together.
Typed readTyped(const BankSettings& bank, std::vector<std::string>& problems)
{
    Typed typed;
    typed.fixed = readSetting(bank.fixedPart, months::FixedPartCaption, AtLeastZero);
    typed.target = readSetting(bank.target, months::TargetCaption, PercentRange);
    typed.contract = readSetting(bank.contractKw, ContractCaption, AtLeastZero);
    typed.price = readSetting(bank.unitPrice, UnitPriceCaption, AtLeastZero);
    typed.cost = readSetting(bank.cost, months::FixedAutoCostCaption, AtLeastZero);
    for (const TypedSetting* setting : {&typed.fixed, &typed.target, &typed.contract, &typed.price, &typed.cost})
        if (setting->problem)
            problems.push_back(*setting->problem);
    std::vector<std::string> ruleNotes;
    typed.rule = months::powerFactorRule(bank.rule, ruleNotes);
    // The rule's notes count as problems only for a rule of kind Other that could not be read.
    if (bank.rule.kind == months::TariffRule::Kind::Other && !typed.rule)
        problems.insert(problems.end(), ruleNotes.begin(), ruleNotes.end());
    return typed;
}

// The fixed part: as typed, or the capacity that can stay connected.
std::optional<Scaled> fixedPartOf(const Typed& typed, const IntervalResult& analysis)
{
    // A typed fixed part wins; otherwise the capacity that can stay connected is truncated to
    // whole kvar.
    if (typed.fixed.value)
        return typed.fixed.value;
    if (analysis.stayKvar)
        return Scaled{static_cast<std::int64_t>(*analysis.stayKvar), 0};
    return std::nullopt;
}

// The yen each month saves against the present billed power factor, and
// their totals, the year and the payback.
void addSavings(BankResult& result, const Typed& typed)
{
    // Savings need a rule, the contract kW and the unit price; when exactly one of the two figures
    // is typed, a note says so.
    if (!typed.rule || !typed.contract.value || !typed.price.value) {
        if (typed.rule && (typed.contract.value.has_value() != typed.price.value.has_value()))
            result.notes.emplace_back(ChargeFiguresNote);
        return;
    }
    const exact::Rational contract = valueOf(*typed.contract.value), price = valueOf(*typed.price.value);
    try {
        exact::Rational fixedAlone = 0, bank = 0;
        std::size_t months = 0;
        // Works on a copy, so if the arithmetic fails the months keep no partial yen.
        std::vector<BankMonth> saved = result.months;
        for (BankMonth& month : saved) {
            // Months without a present or with-bank power factor are skipped and not counted
            // toward the year.
            if (!month.present || !month.withBank)
                continue;
            month.fixedAloneYen =
                sc::monthlySavingYen(price, contract, *month.present, *month.fixedAlone, typed.rule->step);
            month.bankYen = sc::monthlySavingYen(price, contract, *month.present, *month.withBank, typed.rule->step);
            fixedAlone += *month.fixedAloneYen;
            bank += *month.bankYen;
            ++months;
        }
        if (months == 0)
            return;
        // yearOfSaving works from the months that were counted; when they are not 12, the year is
        // flagged as an estimate.
        const exact::Rational year = months::yearOfSaving(bank, months);
        result.fixedAloneTotal = sc::exactYen(fixedAlone);
        result.bankTotal = sc::exactYen(bank);
        result.bankYear = sc::exactYen(year);
        result.yearIsEstimate = months != 12;
        if (typed.cost.value)
            result.payback = months::paybackYears(valueOf(*typed.cost.value), year);
        result.months = std::move(saved);
    } catch (const core::ArithmeticError&) {
        // An overflow clears every total, so the plan shows no yen rather than a partial sum.
        result.fixedAloneTotal = result.bankTotal = result.bankYear = std::nullopt;
        result.notes.push_back(std::string(months::FixedAutoTotalCaption) + "：" + std::string(sc::TooLargeToWorkOut));
    }
}

std::string dayText(int day)
{
    return dateText(dateOf(day));
}

// The plan's figures and the controller's settings.
void addItems(BankResult& result, const Typed& typed)
{
    // The steps are whole kvar; their sum is scaled to the fixed part's decimals before adding. A
    // fixed part of 12.5 (125, 1 decimal) with steps {10, 20} gives 125 + 30 × 10 = 425, that is
    // 42.5 kvar.
    const int automatic = std::accumulate(result.steps.begin(), result.steps.end(), 0);
    Scaled whole = result.fixed;
    whole.count += automatic * static_cast<std::int64_t>(powerOfTen(whole.decimals));
    std::vector<PlanItem>& items = result.items;
    items.push_back(item(months::FixedPartCaption, kvarFigure(result.fixed)));
    items.push_back(item(StepsCaption, stepsText(result.steps)));
    items.push_back(item(months::AutomaticPartCaption, sc::wholeText(automatic)));
    items.push_back(item(months::BankCaption, kvarFigure(whole)));
    // Yen items appear only when addSavings worked totals out.
    if (result.bankTotal) {
        items.push_back(yenItem(FixedAloneTotalCaption, *result.fixedAloneTotal));
        items.push_back(yenItem(months::FixedAutoTotalCaption, *result.bankTotal));
        items.push_back(
            yenItem(result.yearIsEstimate ? months::FixedAutoYearEstimateCaption : months::FixedAutoYearCaption,
                *result.bankYear));
        if (typed.cost.value) {
            const double cost = exact::toDouble(valueOf(*typed.cost.value));
            items.push_back(yenItem(months::FixedAutoCostCaption, cost));
            items.push_back(item(months::FixedAutoPaybackCaption,
                result.payback ? months::paybackText(*result.payback, cost) : std::string(months::NoPaybackText)));
        }
    }
    // workOutBank returns before this point whenever the target is missing, so the value is there.
    const std::string target = scaledText(*typed.target.value);
    items.push_back(item(months::TargetCaption, target));
    items.push_back(item(MonthsShortCaption, std::to_string(result.monthsShort)));
    const Switchings& switchings = result.switchings;
    items.push_back(item(SwitchingsAverageCaption, switchings.average));
    items.push_back(item(SwitchingsMostCaption, std::to_string(switchings.most)));
    items.push_back(item(SwitchingsMostDayCaption, switchings.mostDay ? dayText(*switchings.mostDay) : ""));
    items.push_back(item(BankLeadingCaption, std::to_string(result.leadingSlots)));
    items.push_back(item(BankLightLeadingCaption, std::to_string(result.lightLeadingSlots)));

    // The controller gets one output per step, numbered from 1, then the same target and fixed
    // part as the plan.
    result.controller.push_back(item(OutputsCaption, std::to_string(result.steps.size())));
    for (std::size_t at = 0; at < result.steps.size(); ++at)
        result.controller.push_back(item(std::string(OutputCaption) + std::to_string(at + 1) + std::string(OutputUnit),
            std::to_string(result.steps[at])));
    result.controller.push_back(item(months::TargetCaption, target));
    result.controller.push_back(item(months::FixedPartCaption, kvarFigure(result.fixed)));
}

// The bank on every slot: what it connects, the billed power factor it
// gives, the slots that lead and the switchings.
void simulate(BankResult& result, const IntervalData& data, const std::vector<Place>& places,
    const SlotFigures& figures, const TargetPf& target, const IntervalResult& analysis)
{
    // The rule chooses among every distinct total the steps can make, not only among counts of
    // equal steps.
    const Combinations combinations = combinationsOf(result.steps);
    result.totals = combinations.totals;
    const SlotRule rule(totalCounts(combinations.totals, figures.counts), target);
    struct Sums {
        Int128 active = 0, fixedLag = 0, bankLag = 0;
    };
    std::vector<Sums> sums(analysis.months.size());
    result.months.assign(analysis.months.size(), {});
    result.connected.reserve(data.recorded.size());

    // Each recorded slot's choice is kept in result.connected, as an index into result.totals, for
    // connectedSeries.
    std::optional<std::size_t> way; // the steps in at the slot before
    std::size_t connectedBefore = 0;
    Switchings& switchings = result.switchings;
    int day = 0;
    std::size_t today = 0; // switchings on the day
    const auto endDay = [&] {
        // The day with the most switchings wins; on a tie the earlier day stays, since the
        // comparison is strict.
        if (!switchings.mostDay || today > switchings.most) {
            switchings.most = today;
            switchings.mostDay = day;
        }
    };
    for (std::size_t at = 0; at < data.recorded.size(); ++at) {
        const Slot& slot = data.recorded[at];
        const Place& place = places[at];
        const Int128 p = figures.p(slot), q = figures.q(slot);
        const std::size_t connected = rule.choose(p, q);
        result.connected.push_back(static_cast<std::uint16_t>(connected));
        const Int128 left = q - rule.totals()[connected];
        BankMonth& month = result.months[place.month];
        // A negative remainder means the connected capacitors lead in this slot.
        if (left < 0) {
            ++month.leadingSlots;
            ++result.leadingSlots;
            if (place.light) {
                ++month.lightLeadingSlots;
                ++result.lightLeadingSlots;
            }
        }
        if (place.billed) {
            Sums& sum = sums[place.month];
            sum.active += p;
            // The fixed part alone is judged on the same slots, with any leading slot counting as
            // 0 lag.
            sum.fixedLag += std::max<Int128>(q, 0);
            sum.bankLag += std::max<Int128>(left, 0);
        }

        // Each new calendar day closes the one before and is counted toward the average.
        if (at == 0 || dayOfMinute(slot.start) != day) {
            if (at > 0)
                endDay();
            day = dayOfMinute(slot.start);
            today = 0;
            ++switchings.days;
        }
        const std::vector<std::size_t>& ways = combinations.waysOf[connected];
        // The first slot starts from the way with the fewest steps. After that, a change of total
        // takes the way with the fewest output changes from the current one, ties going to fewer
        // steps, because min_element keeps the first minimum. An unchanged total keeps its way and
        // adds no switchings.
        if (!way) {
            way = ways.front();
        } else if (connected != connectedBefore) {
            const std::size_t from = *way;
            way = *std::min_element(ways.begin(), ways.end(), [&](std::size_t a, std::size_t b) {
                return combinations.switchings(from, a) < combinations.switchings(from, b);
            });
            const std::size_t changed = combinations.switchings(from, *way);
            month.switchings += changed;
            switchings.total += changed;
            today += changed;
        }
        connectedBefore = connected;
    }
    if (!data.recorded.empty())
        endDay();
    // The average switchings per day is total over days, written with one decimal.
    if (switchings.days > 0)
        switchings.average = quotientText(Int128(switchings.total), Uint128(switchings.days), 1);

    // Months with no with-bank figure neither count as short nor clear reachesTarget.
    result.reachesTarget = result.fixedAloneReaches = true;
    for (std::size_t at = 0; at < result.months.size(); ++at) {
        BankMonth& month = result.months[at];
        month.present = analysis.months[at].billedPf;
        month.fixedAlone = billedPowerFactor(sums[at].active, sums[at].fixedLag);
        month.withBank = billedPowerFactor(sums[at].active, sums[at].bankLag);
        if (month.withBank && !reaches(*month.withBank, target)) {
            result.reachesTarget = false;
            ++result.monthsShort;
        }
        if (month.fixedAlone && !reaches(*month.fixedAlone, target))
            result.fixedAloneReaches = false;
        month.cells = {month.withBank ? std::to_string(*month.withBank) : "", std::to_string(month.switchings)};
    }
}

} // namespace

// tangent_ is tan(arccos x) for the target x: at 95 %, √(1 − 0.9025) / 0.95 ≈ 0.329 of the active
// power is the most reactive power that still reaches it.
SlotRule::SlotRule(std::vector<Int128> totals, TargetPf target)
    : totals_(std::move(totals))
    , target_(target)
{
    for (const Int128 total : totals_)
        estimates_.push_back(double(total));
    const double x = double(target.numerator) / double(target.denominator) / 100;
    tangent_ = std::sqrt(std::max(0.0, 1 - x * x)) / x;
}

bool SlotRule::reaches(Int128 p, Int128 q) const
{
    if (p == 0)
        return q == 0; // no load: nothing to correct, or nothing that reaches
    // The exact comparison decides; the double tangent only guides choose's first guess.
    return exact::compareCounts(p, q, target_.numerator, target_.denominator) >= 0;
}

std::size_t SlotRule::choose(Int128 p, Int128 q) const
{
    // A slot that already leads gets no steps.
    if (q < 0)
        return 0;
    // The largest total that does not lead; totals up to it reach the target
    // from some total on, as the reactive power left falls to 0.
    const auto most =
        static_cast<std::size_t>(std::upper_bound(totals_.begin(), totals_.end(), q) - totals_.begin()) - 1;
    // The first guess: the total at or just above what the target needs.
    const double need = double(q) - double(p) * tangent_;
    std::size_t at = std::min(most,
        static_cast<std::size_t>(std::lower_bound(estimates_.begin(), estimates_.end(), need) - estimates_.begin()));
    // If the guess reaches, steps down to the smallest total that still reaches; otherwise steps
    // up to the first that does, or gives the largest that does not lead. For totals {0, 10, 20,
    // 30}, p = 100 and q = 50 at a 95 % target, need ≈ 17.1 guesses 20. That leaves 30 (about 95.8
    // %, reaching), while 10 would leave 40 (about 92.8 %), so 20 is chosen.
    if (reaches(p, q - totals_[at])) {
        while (at > 0 && reaches(p, q - totals_[at - 1]))
            --at;
        return at;
    }
    while (at < most)
        if (reaches(p, q - totals_[++at]))
            return at;
    return most;
}

BankResult workOutBank(const IntervalData& data, const AnalysisSettings& settings, const IntervalResult& analysis,
    const BankSettings& bank)
{
    BankResult result;
    std::optional<StepsRequest> steps;
    // Steps are read only with a frequency, which fixes the standard units; steps typed without
    // one are noted and nothing is worked out.
    if (settings.frequency)
        steps = readSteps(bank.steps, *settings.frequency);
    else if (!core::trimmedBlanks(bank.steps).empty())
        result.notes.emplace_back(BankNeedsFrequencyNote);
    if (steps && steps->problem)
        result.notes.push_back(*steps->problem);
    if (!steps || steps->kind == StepsRequest::Kind::None) {
        result.anyProblem = !result.notes.empty();
        return result;
    }
    const Typed typed = readTyped(bank, result.notes);
    if (!data.hasReactive)
        result.notes.emplace_back(BankNeedsReactiveNote);
    if (!typed.target.value && !typed.target.problem)
        result.notes.emplace_back(BankNeedsTargetNote);
    result.anyProblem = !result.notes.empty();
    // Any bad input stops here, before any slot is simulated.
    if (result.anyProblem || analysis.months.empty())
        return result;

    const std::optional<Scaled> fixed = fixedPartOf(typed, analysis);
    // Without a fixed part the bank is worked out with 0 as the fixed part, and a note says so.
    if (!fixed)
        result.notes.emplace_back(BankNeedsFixedPartNote);
    result.fixed = fixed.value_or(Scaled{});
    const Scaled& typedTarget = *typed.target.value;
    // Typed 95.5 becomes the target {955, 10}.
    const TargetPf target{typedTarget.count, static_cast<std::int64_t>(powerOfTen(typedTarget.decimals))};
    result.target = exact::toDouble(valueOf(typedTarget));
    if (typed.rule)
        result.basis = exact::toDouble(typed.rule->basis);

    // Counts use the larger of the two capacities' decimals, so both the installed capacitor and
    // the fixed part become exact counts.
    const SlotCounts counts(data, std::max(analysis.installed.decimals, result.fixed.decimals));
    const SlotFigures figures{counts, counts.capacity(analysis.installed), counts.capacity(result.fixed)};
    const std::vector<Place> places = placesOf(data, settings, analysis);
    result.proposed = steps->kind == StepsRequest::Kind::Proposal;
    result.steps = result.proposed
        ? propose(data, places, figures, target, months::seriesOf(*settings.frequency), analysis.months.size())
        : steps->kvar;
    simulate(result, data, places, figures, target, analysis);
    result.workedOut = true;

    addSavings(result, typed);
    addItems(result, typed);
    result.notes.emplace_back(SlotRuleNote);
    if (result.proposed)
        result.notes.emplace_back(result.reachesTarget ? ProposalNote : ProposalShortNote);
    else if (!result.reachesTarget)
        result.notes.emplace_back(StepsShortNote);
    if (result.fixedAloneReaches)
        result.notes.emplace_back(FixedAloneReachesNote);
    if (result.leadingSlots > 0)
        result.notes.emplace_back(FixedAloneLeadsNote);
    result.notes.emplace_back(SwitchingsNote);
    return result;
}

std::vector<ConnectedSpan> connectedSeries(
    const IntervalData& data, const BankResult& bank, Minute from, Minute to, std::size_t spans)
{
    std::vector<ConnectedSpan> series;
    // A bank that was not worked out has no per-slot choices, and gives no series.
    if (bank.connected.size() != data.recorded.size())
        return series;
    const Spans divided = spansOf(data, from, to, spans);
    series.resize(divided.count);
    for (std::size_t at = 0; at < divided.count; ++at)
        series[at].from = divided.startOf(at);
    for (auto slot = firstSlotFrom(data, from); slot != data.recorded.end() && slot->start < to; ++slot) {
        // Each span keeps the least and most kvar connected over its slots; a span with no slot
        // has neither.
        ConnectedSpan& span = series[divided.of(slot->start)];
        const int kvar = bank.totals[bank.connected[static_cast<std::size_t>(slot - data.recorded.begin())]];
        span.least = std::min(span.least.value_or(kvar), kvar);
        span.most = std::max(span.most.value_or(kvar), kvar);
    }
    return series;
}

} // namespace kandelo::interval

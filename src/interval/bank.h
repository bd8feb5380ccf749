#pragma once

#include "interval/analysis.h"
#include "interval/steps.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// An automatic bank simulated on the slots: a fixed part always in and steps
// a power-factor controller switches, slot by slot, and what that gives: each
// month's billed power factor, the slots that lead, how often the steps
// switch, the saving in yen and the controller's settings. The steps are
// typed or proposed.

namespace kandelo::interval {

// A target power factor, numerator / denominator percent.
struct TargetPf {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;
};

// The controller's rule of one slot, over the totals a bank's steps can make.
class SlotRule {
public:
    // `totals` in ascending order, the first 0, each the count of a capacity
    // over a slot (SlotCounts).
    SlotRule(std::vector<Int128> totals, TargetPf target);

    // The index of the total connected to a slot of active count `p` (0 or
    // more) whose load's own reactive count less the fixed part is `q`: of
    // the totals, the smallest with which the slot reaches the target power
    // factor without leading; where none does, the largest with which it does
    // not lead, 0 when the fixed part alone leads (q below 0). Decided on the
    // counts exactly.
    std::size_t choose(Int128 p, Int128 q) const;

    const std::vector<Int128>& totals() const { return totals_; }

private:
    // Whether a load of p and a reactive count of 0 or more reaches the target.
    bool reaches(Int128 p, Int128 q) const;

    std::vector<Int128> totals_;
    std::vector<double> estimates_; // the totals in double precision, for the first guess
    TargetPf target_;
    double tangent_; // reactive over active at the target
};

// What the bank is worked out for, as typed.
struct BankSettings {
    std::string steps;     // "50＋100＋100", or "auto" for a proposal; empty for no bank
    std::string fixedPart; // kvar; empty for the capacity that can stay connected
    std::string target;    // ％
    std::string contractKw;
    std::string unitPrice; // 円/kW
    std::string cost;      // 円, of the steps and their controller
    months::TariffRule rule;

    friend bool operator==(const BankSettings&, const BankSettings&) = default;
};

// A month with the bank, beside the same month of the IntervalResult.
struct BankMonth {
    // The billed power factor (％) with the capacitor connected as recorded,
    // with the fixed part alone, and with the fixed part and the steps.
    std::optional<int> present, fixedAlone, withBank;
    // The slots that lead with the bank: by the rule, those where the fixed part alone leads.
    std::size_t leadingSlots = 0, lightLeadingSlots = 0;
    std::size_t switchings = 0; // between a slot and the one before it, counted in the later one's month
    std::optional<double> fixedAloneYen, bankYen; // the saving against the present, whole yen
    std::array<std::string, BankColumnCount> cells;
};

// How often the steps switch: the steps whose state changes between a slot
// and the one recorded before it, counted on the later one's day. A lower
// bound: a real controller acts within a slot too.
struct Switchings {
    std::size_t total = 0;
    std::size_t days = 0; // with a slot recorded
    std::size_t most = 0;
    std::optional<int> mostDay; // the first day with the most, its number
    std::string average;        // a day, to a tenth: "12.3"
};

struct BankResult {
    bool workedOut = false; // nothing else holds without it; the notes say why
    bool proposed = false;
    std::vector<int> steps;              // kvar, in the order they switch
    Scaled fixed;                        // the fixed part, kvar
    std::optional<double> target, basis; // ％, for the charts
    bool reachesTarget = false;          // every month with a billed power factor reaches the target
    std::size_t monthsShort = 0;         // those that do not
    bool fixedAloneReaches = false;      // so does the fixed part alone
    std::vector<BankMonth> months;       // one for each of IntervalResult::months
    std::size_t leadingSlots = 0, lightLeadingSlots = 0;
    Switchings switchings;
    std::optional<double> fixedAloneTotal, bankTotal; // yen, of the months with a saving
    std::optional<double> bankYear;                   // the total for twelve months, or an estimate
    bool yearIsEstimate = false;
    std::optional<double> payback;        // years, with a cost typed; nothing when it never pays back
    std::vector<int> totals;              // the kvar the steps can make, from 0 up
    std::vector<std::uint16_t> connected; // for each recorded slot, the index of the total connected
    std::vector<PlanItem> items;          // the bank's plan, caption by caption
    std::vector<PlanItem> controller;     // the controller's settings, in the order they are keyed in
    std::vector<std::string> notes;
    bool anyProblem = false; // a setting typed wrong or missing
};

// Works the bank out on the slots of `data` as `analysis` worked them out
// with `settings`. Nothing raises: what cannot be worked out says why in
// the notes.
BankResult workOutBank(const IntervalData& data, const AnalysisSettings& settings, const IntervalResult& analysis,
    const BankSettings& bank);

// The automatic kvar connected over spans of time, for a chart: the least
// and the most in each of `spans` equal spans from `from` to `to`, as
// timeSeries divides them; nothing where no slot was recorded.
struct ConnectedSpan {
    Minute from = 0;
    std::optional<int> least, most;
};
std::vector<ConnectedSpan> connectedSeries(
    const IntervalData& data, const BankResult& bank, Minute from, Minute to, std::size_t spans);

} // namespace kandelo::interval

/*
 * Turns interval-metered slots into monthly figures and a capacitor light-load check. analyse
 * first reads the typed settings. It then walks the slots once in order to fill each month's sums
 * and each time kind's values, and walks them again to count missing slots month by month. Next it
 * builds each month's cells and notes, and sorts the night and day-off values to test each
 * candidate capacitor size. The reactive map by weekday and time of day comes last, and only from
 * measured reactive data. Every pass relies on data.recorded being in ascending order of start.
 */
#include "interval/analysis.h"

#include "core/arithmetic_error.h"
#include "core/blanks.h"
#include "exact/power_factor.h"
#include "interval/holidays.h"
#include "interval/setting.h"
#include "interval/slot_counts.h"

#include <algorithm>
#include <cmath>

namespace kandelo::interval {

namespace {

constexpr int PowerDecimals = 2; // kWh, kvarh, kW and kvar as shown
constexpr int ShareDecimals = 1;

std::string joined(const std::vector<std::string>& parts)
{
    std::string text;
    // A separator goes only between parts: one part yields itself, and no parts yield an empty
    // string.
    for (const std::string& part : parts)
        text += (text.empty() ? "" : std::string(NoteSeparator)) + part;
    return text;
}

std::string countText(std::size_t count)
{
    return std::to_string(count);
}

// The light-load check's slots of one kind: the values the load is judged on
// (the load's own reactive count, or its active one when that is assumed),
// in order, and the slot of the least.
struct Kind {
    std::vector<Int128> values;
    Int128 least = 0;
    Minute leastAt = 0;

    void add(Int128 value, Minute at)
    {
        // The first value always becomes the least; later ones replace it only when strictly
        // smaller, so ties keep the earliest slot.
        if (values.empty() || value < least) {
            least = value;
            leastAt = at;
        }
        values.push_back(value);
    }
};

// Whether a slot's load leads with a capacity, and how much.
class LoadModel {
public:
    LoadModel(std::int64_t unitCount, std::optional<Scaled> assumedPf)
        : unit_(unitCount)
    {
        if (assumedPf) {
            // The assumed power factor is held as the fraction a / b: a percent count with d
            // decimals over 10^(d+2). For example, 95.5 stored as count 955 with 1 decimal gives
            // 955 / 1000.
            a_ = static_cast<std::uint64_t>(assumedPf->count);
            b_ = static_cast<std::uint64_t>(powerOfTen(assumedPf->decimals + 2));
        }
    }
    // A non-zero numerator marks that an assumed power factor is in use.
    bool estimate() const { return a_ != 0; }
    // A load of active `value` at the assumed power factor a / b draws less
    // reactive power than `capacity`: its power factor with the capacity's
    // reactive power is below a / b.
    bool leadsAtEstimate(Int128 value, Int128 capacity) const
    {
        const exact::Load load(double(value), double(capacity),
            [value, capacity] { return std::pair{exact::Rational(exact::Integer(value)), exact::Rational(exact::Integer(capacity))}; });
        const std::uint64_t a = a_, b = b_;
        // The threshold is a / b × 100, in percent, also passed as a double with an exact rational
        // built on demand. The load leads when its power factor compares below it.
        return load.compare({double(a) / double(b) * 100, [a, b] { return exact::Rational(exact::Integer(a) * 100, exact::Integer(b)); }}) < 0;
    }
    // Whether the load of `value` leads with a capacitor of `capacity` counts.
    bool leads(Int128 value, Int128 capacity) const
    {
        // With measured reactive data, the value is the load's own reactive count, which leads
        // whenever it is below the capacitor's count.
        if (!estimate())
            return value < capacity;
        // Under an estimate, a capacity of zero or less never leads.
        return capacity > 0 && leadsAtEstimate(value, capacity);
    }
    // The load's own reactive power of a value, in kvar.
    double kvar(Int128 value) const
    {
        const double x = double(value) / double(unit_);
        if (!estimate())
            return x;
        const double pf = double(a_) / double(b_);
        // Reactive power from active power at power factor pf is x · √(1 − pf²) / pf, that is kW ×
        // tan φ. At pf 0.8, 100 kW gives 75 kvar.
        return x * std::sqrt(1 - pf * pf) / pf;
    }
    // The largest whole kvar that does not lead at a value; may be below 0.
    Int128 largestWholeKvar(Int128 value) const
    {
        if (!estimate())
            return floorDivided(value, unit_);
        // Starting from the floating-point estimate, the result is corrected in both directions
        // with the exact test, so rounding in kvar() cannot leave it off by one.
        auto n = static_cast<Int128>(std::floor(kvar(value)));
        while (n > 0 && leads(value, n * unit_))
            --n;
        while (!leads(value, (n + 1) * unit_))
            ++n;
        return n;
    }

private:
    std::int64_t unit_; // the count of 1 kvar over a slot
    std::uint64_t a_ = 0, b_ = 0;
};

std::string kvarText(Int128 count, std::int64_t unit)
{
    return quotientText(count, Uint128(unit), PowerDecimals);
}

} // namespace

MonthKey monthKeyOf(Minute start, int meterReadingDay)
{
    const Date date = dateOf(dayOfMinute(start));
    const MonthKey key = monthKey(date.year, date.month);
    // With a reading day d above 1, days from d onward belong to the next month's key. For
    // example, reading day 15 puts 20 March into April.
    return meterReadingDay > 1 && date.day >= meterReadingDay ? key + 1 : key;
}

Minute monthStart(MonthKey key, int meterReadingDay)
{
    if (meterReadingDay <= 1)
        return minuteOf(dayNumber({key / 12, key % 12 + 1, 1}), 0);
    const MonthKey before = key - 1;
    return minuteOf(dayNumber({before / 12, before % 12 + 1, meterReadingDay}), 0);
}

std::optional<int> billedPowerFactor(Int128 active, Int128 lag)
{
    return exact::wholePercent(exact::Integer(active), exact::Integer(lag));
}

std::string monthLabel(MonthKey key)
{
    // Keys count months as year × 12 + month − 1, so key % 12 + 1 is the calendar month.
    return std::to_string(key / 12) + "年" + std::to_string(key % 12 + 1) + "月";
}

IntervalResult analyse(const IntervalData& data, const AnalysisSettings& settings)
{
    IntervalResult result;
    result.slotMinutes = data.slotMinutes;
    result.hasReactive = data.hasReactive;
    const int length = data.slotMinutes;
    // With no slot, or a slot length of zero or less, only the slot length and the reactive flag
    // are filled.
    if (data.recorded.empty() || length <= 0)
        return result;

    const TypedSetting installed = readSetting(settings.installed, InstalledCaption, AtLeastZero);
    const TypedSetting typedSize =
        readSetting(settings.typedSize, CheckCapacityCaption, {0, true, std::nullopt, false, 6});
    const TypedSetting share = readSetting(settings.allowedShare, AllowedShareCaption, {0, false, 100, true, 6});
    const TypedSetting assumed =
        data.hasReactive ? TypedSetting{} : readSetting(settings.assumedPf, AssumedPfCaption, PercentRange);
    // A setting that cannot be read is reported in the notes and then treated as absent.
    for (const TypedSetting* typed : {&installed, &typedSize, &share, &assumed})
        if (typed->problem)
            result.notes.push_back(*typed->problem);
    const Scaled connected = installed.value.value_or(Scaled{});
    result.installed = connected;
    result.installedKvar = double(connected.count) / double(powerOfTen(connected.decimals));

    // Slot counts are scaled to the finer of the installed and typed capacity decimals, so both
    // capacities compare in one unit.
    const SlotCounts counts(data, std::max(connected.decimals, typedSize.value ? typedSize.value->decimals : 0));
    const std::int64_t unit = counts.unit();
    const Int128 connectedCount = counts.capacity(connected);
    // The light-load check needs either measured reactive energy or, without it, an assumed power
    // factor.
    const bool checkable = data.hasReactive || assumed.value.has_value();
    const LoadModel model(unit, data.hasReactive ? std::nullopt : assumed.value);
    result.estimate = model.estimate();

    CalendarSettings days = settings.calendar;
    const TypedDaysOff ownDaysOff = readDaysOff(settings.ownDaysOff, OwnDaysOffCaption);
    if (ownDaysOff.problem)
        result.notes.push_back(*ownDaysOff.problem);
    days.ownDaysOff.insert(days.ownDaysOff.end(), ownDaysOff.days.begin(), ownDaysOff.days.end());
    if (days.nightFromHour == days.nightToHour)
        result.notes.emplace_back(NoNightNote);
    const Calendar calendar(days);
    // A reading day outside 1–28 is noted and replaced by 1, which keys months by calendar month.
    const bool readingDayTaken = settings.meterReadingDay >= 1 && settings.meterReadingDay <= 28;
    if (!readingDayTaken)
        result.notes.emplace_back(ReadingDayNote);
    const int readingDay = readingDayTaken ? settings.meterReadingDay : 1;
    result.meterReadingDay = readingDay;
    std::array<Kind, 3> kinds; // Day, Night, DayOff
    // dataUnit is the count of 1 kW held over one slot: slot minutes × 10^decimals. A count
    // averaged over slots and divided by it gives kW.
    const auto dataUnit = static_cast<Int128>(length) * Int128(powerOfTen(data.decimals));

    struct Sums {
        std::array<Int128, 24> hourly{};
        std::array<std::size_t, 24> hourlySlots{};
        Int128 light = 0;
        std::size_t lightSlots = 0;
        Int128 worst = 0;
    };
    std::vector<Sums> sums;
    // monthFor appends empty months up to key, keeping months and sums parallel and without gaps.
    // It returns key minus the first month's key as the index.
    const auto monthFor = [&](MonthKey key) -> std::size_t {
        if (result.months.empty()) {
            result.months.push_back({});
            result.months.back().key = key;
            sums.emplace_back();
        }
        while (result.months.back().key < key) {
            const MonthKey next = result.months.back().key + 1;
            result.months.push_back({});
            result.months.back().key = next;
            sums.emplace_back();
        }
        return static_cast<std::size_t>(key - result.months.front().key);
    };

    // The months from the first slot the file stands for to the last, those
    // of rows refused included.
    const Minute firstSlot = std::min(data.firstSlot.value_or(data.recorded.front().start), data.recorded.front().start);
    const Minute lastSlot = std::max(data.lastSlot.value_or(data.recorded.back().start), data.recorded.back().start);
    monthFor(monthKeyOf(firstSlot, readingDay));

    // What the calendar says of a day, asked once a day.
    int day = -1;
    bool dayOff = false;
    MonthKey dayKey = 0;
    for (const Slot& slot : data.recorded) {
        // Calendar answers are cached per day, which works only because slots arrive in order.
        if (dayOfMinute(slot.start) != day) {
            day = dayOfMinute(slot.start);
            dayOff = calendar.isDayOff(day);
            dayKey = monthKeyOf(slot.start, readingDay);
        }
        const std::size_t at = monthFor(dayKey);
        MonthResult& month = result.months[at];
        Sums& sum = sums[at];
        ++month.recorded;
        month.active += slot.active;
        month.lag += slot.lag;
        if (inBilledPeriod(slot.start)) {
            month.billedActive += slot.active;
            month.billedLag += slot.lag;
        }
        // The hour index runs 0–23, taken from the slot's start minute within its day.
        const auto hour = static_cast<std::size_t>(minuteOfDay(slot.start) / 60);
        sum.hourly[hour] += slot.active;
        ++sum.hourlySlots[hour];
        const TimeKind kind = dayOff                    ? TimeKind::DayOff
            : calendar.isNight(minuteOfDay(slot.start)) ? TimeKind::Night
                                                        : TimeKind::Day;
        // Night and day-off slots count as light load; only daytime on working days does not.
        const bool light = kind != TimeKind::Day;
        if (light) {
            sum.light += slot.active;
            ++sum.lightSlots;
        }
        // A slot leads when its leading reactive count exceeds its lagging one. The month's worst
        // slot has the largest excess, and the first such slot wins ties.
        if (data.hasReactive && slot.lead > slot.lag) {
            ++month.leadingSlots;
            if (light)
                ++month.lightLeadingSlots;
            const Int128 lead = Int128(slot.lead) - slot.lag;
            if (!month.worstLeadAt || lead > sum.worst) {
                sum.worst = lead;
                month.worstLeadAt = slot.start;
            }
        }
        if (checkable) {
            // Without measured reactive data, the active count stands for the load, and LoadModel
            // applies the assumed power factor later.
            const Int128 value =
                data.hasReactive ? counts.ownReactive(slot, connectedCount) : counts.figure(slot.active);
            kinds[static_cast<std::size_t>(kind)].add(value, slot.start);
        }
    }

    // Missing slots, month by month.
    monthFor(monthKeyOf(lastSlot, readingDay));
    // Missing slots are counted as whole slot lengths between recorded slots, split at month
    // starts so each month gets its own count. For example, 10:00 to 11:00 with 15-minute slots
    // adds 4.
    Minute from = firstSlot;
    const auto missingUpTo = [&](Minute to) {
        while (from < to) {
            const MonthKey key = monthKeyOf(from, readingDay);
            const Minute end = std::min(to, monthStart(key + 1, readingDay));
            result.months[static_cast<std::size_t>(key - result.months.front().key)].missing +=
                static_cast<std::size_t>((end - from) / length);
            from = end;
        }
    };
    for (const Slot& slot : data.recorded) {
        missingUpTo(slot.start);
        // The next expected slot begins one slot length after this one.
        from = slot.start + length;
    }
    // Ending at lastSlot + length covers the final expected slot, so refused rows at the end count
    // as missing.
    missingUpTo(lastSlot + length);

    // Each month's figures and cells.
    for (std::size_t at = 0; at < result.months.size(); ++at) {
        MonthResult& month = result.months[at];
        const Sums& sum = sums[at];
        month.label = monthLabel(month.key);
        // Only the first month can start late and only the last can end early, each judged against
        // the reading-day boundaries.
        month.startsLate = at == 0 && firstSlot > monthStart(month.key, readingDay);
        month.endsEarly = at + 1 == result.months.size() && lastSlot + length < monthStart(month.key + 1, readingDay);
        if (data.hasReactive) {
            month.billedPf = billedPowerFactor(month.billedActive, month.billedLag);
            month.allDayPf = billedPowerFactor(month.active, month.lag);
            if (month.worstLeadAt)
                month.worstLead = quotientText(sum.worst, Uint128(dataUnit), PowerDecimals);
        }
        for (std::size_t hour = 0; hour < 24; ++hour)
            if (sum.hourlySlots[hour] > 0)
                month.hourlyKw[hour] =
                    quotientText(sum.hourly[hour], Uint128(dataUnit) * sum.hourlySlots[hour], PowerDecimals);
        if (sum.lightSlots > 0)
            month.lightLoadKw = quotientText(sum.light, Uint128(dataUnit) * sum.lightSlots, PowerDecimals);

        if (month.recorded == 0)
            month.notes.emplace_back(NoSlotNote);
        if (month.missing > 0)
            month.notes.emplace_back(MissingNote);
        if (month.startsLate)
            month.notes.emplace_back(StartsLateNote);
        if (month.endsEarly)
            month.notes.emplace_back(EndsEarlyNote);
        if (const auto typed = settings.bills.find(month.key);
            typed != settings.bills.end() && !core::trimmedBlanks(typed->second).empty()) {
            month.bill = typed->second;
            // A bill states a whole percent above 0, at most 100.
            const std::string caption = "請求書の力率「" + typed->second + "」";
            TypedSetting read = readSetting(typed->second, caption, PercentRange);
            // A percent is whole only when its count is a multiple of 10^decimals: 95.0 (950 with
            // 1 decimal) passes, and 95.5 fails.
            if (read.value && read.value->count % Int128(powerOfTen(read.value->decimals)) != 0)
                read = {std::nullopt, caption + std::string(BillNotWholeNote)};
            const std::optional<Scaled>& bill = read.value;
            if (read.problem) {
                month.notes.push_back(*read.problem);
                result.anyProblem = true;
            } else if (month.billedPf
                && Int128(bill->count) != Int128(*month.billedPf) * Int128(powerOfTen(bill->decimals))) {
                month.billDiffers = true;
                month.notes.push_back("請求書の力率（" + scaledText(*bill) + "％）" + std::string(BillDiffersNote));
                result.anyProblem = true;
            }
        }

        const auto kwh = [&](Int128 count) {
            // Slot counts are kW-minutes scaled by 10^decimals, so dividing by 60 × 10^decimals
            // gives kWh.
            return quotientText(count, Uint128(60) * powerOfTen(data.decimals), PowerDecimals);
        };
        auto& cells = month.cells;
        const auto cell = [&cells](
                              MonthColumn column) -> std::string& { return cells[static_cast<std::size_t>(column)]; };
        cell(MonthColumn::Label) = month.label;
        cell(MonthColumn::Slots) = countText(month.recorded);
        cell(MonthColumn::Missing) = countText(month.missing);
        cell(MonthColumn::Active) = kwh(month.active);
        cell(MonthColumn::BilledActive) = kwh(month.billedActive);
        if (data.hasReactive) {
            cell(MonthColumn::BilledLag) = kwh(month.billedLag);
            if (month.billedPf)
                cell(MonthColumn::BilledPf) = std::to_string(*month.billedPf);
            cell(MonthColumn::LeadingSlots) = countText(month.leadingSlots);
            cell(MonthColumn::LightLeadingSlots) = countText(month.lightLeadingSlots);
            cell(MonthColumn::WorstLead) = month.worstLead;
        }
        cell(MonthColumn::Notes) = joined(month.notes);
    }

    // The light-load check.
    for (Kind& kind : kinds)
        std::sort(kind.values.begin(), kind.values.end());
    std::vector<Int128> light;
    light.reserve(kinds[1].values.size() + kinds[2].values.size());
    // Night and day-off values are merged into one ascending list, whose size is the number of
    // light-load slots.
    std::merge(kinds[1].values.begin(), kinds[1].values.end(), kinds[2].values.begin(), kinds[2].values.end(),
        std::back_inserter(light));
    // lightLoadKvar runs from the largest light-load value to the smallest.
    for (auto value = light.rbegin(); value != light.rend(); ++value)
        result.lightLoadKvar.push_back(model.kvar(*value));

    std::optional<std::size_t> allowed; // leading light-load slots allowed
    if (checkable && !light.empty()) {
        const Scaled s = share.value.value_or(Scaled{});
        // allowed = floor(share × slots / 100). For example, 5.0 % (count 50, 1 decimal) of 300
        // slots is floor(50 × 300 / 1000) = 15.
        allowed = static_cast<std::size_t>(
            floorDivided(Int128(s.count) * Int128(light.size()), Int128(100) * Int128(powerOfTen(s.decimals))));
    }
    const auto check = [&](CapacityCheck::Kind kind, std::string capacity, Int128 count) {
        CapacityCheck c;
        c.kind = kind;
        c.capacity = std::move(capacity);
        std::array<std::size_t, 3> leading{};
        std::optional<Int128> worst;
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            const std::vector<Int128>& values = kinds[k].values;
            // Values are ascending and the smaller ones are the ones that lead, so partition_point
            // counts the leading slots by bisection.
            leading[k] = static_cast<std::size_t>(std::partition_point(values.begin(), values.end(), [&](Int128 v) {
                return model.leads(v, count);
            }) - values.begin());
            // The worst slot is the least value among the kinds that lead at all; on equal values,
            // the earlier slot wins.
            if (leading[k] > 0
                && (!worst || kinds[k].least < *worst
                    || (kinds[k].least == *worst && kinds[k].leastAt < *c.worstLeadAt))) {
                worst = kinds[k].least;
                c.worstLeadAt = kinds[k].leastAt;
            }
        }
        c.leadingDay = leading[0];
        c.leadingNight = leading[1];
        c.leadingDayOff = leading[2];
        if (!light.empty())
            c.share = quotientText(Int128(leading[1] + leading[2]) * 100, light.size(), ShareDecimals);
        if (worst) {
            // Under an estimate, the excess is the capacity minus the load's own kvar, rounded to
            // hundredths; otherwise it is the exact count difference over the unit.
            c.worstLead = model.estimate()
                ? quotientText(
                    Int128(std::llround((double(count) / double(unit) - model.kvar(*worst)) * 100)), 100, PowerDecimals)
                : kvarText(count - *worst, unit);
        }
        // canStay is false whenever no allowance was worked out, which includes the case with no
        // light-load slots.
        c.canStay = allowed && leading[1] + leading[2] <= *allowed;
        result.checks.push_back(std::move(c));
    };
    if (checkable) {
        check(CapacityCheck::Kind::Connected, scaledText(connected), connectedCount);
        if (typedSize.value)
            check(CapacityCheck::Kind::Typed, scaledText(*typedSize.value), counts.capacity(*typedSize.value));
        if (settings.frequency)
            for (const double kvar : months::seriesOf(*settings.frequency))
                check(CapacityCheck::Kind::Standard, countText(static_cast<std::size_t>(kvar)),
                    counts.capacity(Scaled{static_cast<std::int64_t>(kvar), 0}));
    }

    // The capacity that can stay connected, and the capacity to open.
    std::string stayText, composition, openText;
    // Without checkable data, light-load slots or a frequency, the stay and open texts remain
    // empty, and a note says which is missing.
    if (!checkable) {
        result.notes.emplace_back(AssumeForEstimateNote);
    } else if (light.empty()) {
        result.notes.emplace_back(NoLightLoadNote);
    } else if (!settings.frequency) {
        result.notes.emplace_back(ChooseFrequencyNote);
    } else {
        // With light ascending, the slots below index allowed are the ones permitted to lead. The
        // size that stays is therefore the largest whole kvar that does not lead at the value at
        // that index.
        const Int128 whole = model.largestWholeKvar(light[*allowed]);
        try {
            // A size too large to split raises ArithmeticError; that is reported as a note and
            // leaves stay empty.
            if (whole > 0)
                result.stay = sc::unitsWithin(double(whole), months::seriesOf(*settings.frequency));
        } catch (const core::ArithmeticError&) {
            result.notes.emplace_back("常時接続できる容量：数字が大きすぎて計算できません");
        }
        const double stay = result.stay ? result.stay->total() : 0;
        result.stayKvar = stay;
        stayText = result.stay ? sc::unitTotalText(*result.stay) : "0";
        composition = result.stay ? sc::compositionText(*result.stay) : std::string(NothingStaysText);
        // The capacity to open is the installed capacity minus what stays, in the installed
        // decimals; when nothing is to be opened, it shows as 0.
        const Int128 open = Int128(connected.count) - Int128(stay) * Int128(powerOfTen(connected.decimals));
        openText = open > 0 ? scaledText(Scaled{static_cast<std::int64_t>(open), connected.decimals}) : "0";
    }

    const auto item = [&result](std::string_view caption, std::string value) {
        result.items.push_back({std::string(caption), std::move(value), {}});
    };
    item(InstalledCaption, scaledText(connected));
    item(StayCaption, stayText);
    item(CompositionCaption, composition);
    item(OpenCaption, openText);
    item(SlotLengthCaption, std::to_string(length));
    if (settings.frequency)
        item(FrequencyCaption, std::string(months::frequencyText(*settings.frequency)));
    if (checkable) {
        item(AllowedShareCaption, scaledText(share.value.value_or(Scaled{})));
        item(LightLoadSlotsCaption, countText(light.size()));
    }
    if (assumed.value)
        item(AssumedPfCaption, scaledText(*assumed.value));

    if (!data.hasReactive)
        result.notes.emplace_back(ActiveOnlyNote);
    if (result.estimate)
        result.notes.emplace_back(EstimateNote);
    if (data.hasReactive)
        result.notes.emplace_back(RuleNote);
    if (checkable)
        result.notes.emplace_back(StayNote);
    // Each listed reading problem shows its line and, when known, its heading; problems beyond the
    // listed ones are counted in a single note.
    for (const Problem& problem : data.problems)
        result.notes.push_back(std::to_string(problem.line) + " 行目"
            + (problem.heading.empty() ? "" : "「" + problem.heading + "」") + "：" + problem.text);
    if (data.problemCount > data.problems.size())
        result.notes.push_back(
            "ほかに " + countText(data.problemCount - data.problems.size()) + " 件の読めない値があります");
    // Any unreadable value in the file also sets anyProblem.
    result.anyProblem = result.anyProblem || data.problemCount > 0;

    // The reactive power as measured, by weekday and time of day.
    ReactiveMap& map = result.reactiveMap;
    // Map columns are at least 30 minutes wide, so shorter slots share a column.
    map.columnMinutes = std::max(length, 30);
    const auto columns = static_cast<std::size_t>(MinutesADay / map.columnMinutes);
    if (data.hasReactive) {
        std::array<std::vector<Int128>, 8> total;
        std::array<std::vector<std::size_t>, 8> count;
        for (std::size_t row = 0; row < 8; ++row) {
            total[row].assign(columns, 0);
            count[row].assign(columns, 0);
        }
        for (const Slot& slot : data.recorded) {
            const int day = dayOfMinute(slot.start);
            // Holidays take row 7 whatever their weekday; other days fill rows 0–6 by weekday.
            const std::size_t row = isHoliday(day) ? 7 : static_cast<std::size_t>((weekdayOf(day) + 6) % 7);
            const auto column = static_cast<std::size_t>(minuteOfDay(slot.start) / map.columnMinutes);
            // This adds the net lagging count, which is negative where the slot leads.
            total[row][column] += Int128(slot.lag) - slot.lead;
            ++count[row][column];
        }
        for (std::size_t row = 0; row < 8; ++row) {
            map.cells[row].resize(columns);
            for (std::size_t column = 0; column < columns; ++column)
                if (count[row][column] > 0)
                    map.cells[row][column] = double(total[row][column]) / double(count[row][column]) / double(dataUnit);
        }
    }
    return result;
}

} // namespace kandelo::interval

/*
 * Sums the slots between two times into equal spans for a chart, as floating averages of power and
 * a power factor. spansOf fixes the span length and count, firstSlotFrom finds the first slot by
 * binary search, and timeSeries adds each slot into its span. Spans with no recorded slot are kept
 * with empty values.
 */
#include "interval/time_series.h"

#include "interval/scaled.h"

#include <algorithm>
#include <cmath>

namespace kandelo::interval {

Spans spansOf(const IntervalData& data, Minute from, Minute to, std::size_t spans)
{
    if (to <= from || spans == 0 || data.slotMinutes <= 0)
        return {from, 1, 0};
    const long long minutes = to - from;
    // The span is the time divided by the spans asked for, rounded up, but never shorter than a
    // slot. A day of 1440 minutes in 100 spans with 30-minute slots gives max(30, 15) = 30 minutes
    // and 48 spans; with 5-minute slots it gives 15 minutes and 96 spans.
    const long long length = std::max<long long>(
        data.slotMinutes, (minutes + static_cast<long long>(spans) - 1) / static_cast<long long>(spans));
    return {from, length, static_cast<std::size_t>((minutes + length - 1) / length)};
}

std::vector<Slot>::const_iterator firstSlotFrom(const IntervalData& data, Minute from)
{
    // Relies on recorded being sorted by start.
    return std::lower_bound(data.recorded.begin(), data.recorded.end(), from,
        [](const Slot& slot, Minute minute) { return slot.start < minute; });
}

std::vector<TimePoint> timeSeries(const IntervalData& data, Minute from, Minute to, std::size_t spans)
{
    std::vector<TimePoint> points;
    const Spans divided = spansOf(data, from, to, spans);
    struct Sum {
        double active = 0, reactive = 0;
        std::size_t slots = 0;
    };
    std::vector<Sum> sums(divided.count);
    for (auto slot = firstSlotFrom(data, from); slot != data.recorded.end() && slot->start < to; ++slot) {
        // Every start in [from, to) maps below count, because count × length covers the whole
        // time.
        Sum& sum = sums[divided.of(slot->start)];
        sum.active += double(slot->active);
        sum.reactive += double(slot->lag) - double(slot->lead);
        ++sum.slots;
    }
    // A slot's count is kW·min scaled by 10^decimals, so dividing by minutes × 10^decimals and by
    // the number of slots gives the average kW.
    const double unit = double(data.slotMinutes) * double(powerOfTen(data.decimals));
    for (std::size_t at = 0; at < divided.count; ++at) {
        TimePoint point;
        point.from = divided.startOf(at);
        const Sum& sum = sums[at];
        if (sum.slots > 0) {
            point.kw = sum.active / unit / double(sum.slots);
            const double apparent = std::hypot(sum.active, sum.reactive);
            if (data.hasReactive && apparent > 0) {
                point.pf = 100 * sum.active / apparent;
                point.leading = sum.reactive < 0;
            }
        }
        points.push_back(point);
    }
    return points;
}

} // namespace kandelo::interval

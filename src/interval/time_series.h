#pragma once

#include "interval/interval_data.h"

#include <optional>
#include <vector>

// The slots between two times gathered into a number of equal spans, for a
// chart of power and power factor over a day, a week, a month or the file.

namespace kandelo::interval {

struct TimePoint {
    Minute from = 0;          // where the span begins
    std::optional<double> kw; // the average active power of its slots; nothing when none was recorded
    std::optional<double> pf; // ΣP / √(ΣP² + ΣQ²) in ％ over them, Q the net reactive; nothing without reactive
    bool leading = false;     // the net reactive energy of the span leads
};

// `spans` equal spans from `from` to `to` (a span at least one slot long).
std::vector<TimePoint> timeSeries(const IntervalData& data, Minute from, Minute to, std::size_t spans);

} // namespace kandelo::interval

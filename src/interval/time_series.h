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

// How the time from `from` to `to` is divided into spans for a chart: as
// many as asked for where each is at least one slot long, fewer where not;
// none when the time is empty.
struct Spans {
    Minute from = 0;
    long long length = 1; // minutes
    std::size_t count = 0;

    std::size_t of(Minute start) const { return static_cast<std::size_t>((start - from) / length); }
    Minute startOf(std::size_t at) const { return from + static_cast<Minute>(static_cast<long long>(at) * length); }
};
Spans spansOf(const IntervalData& data, Minute from, Minute to, std::size_t spans);

// The first slot recorded at or after `from`.
std::vector<Slot>::const_iterator firstSlotFrom(const IntervalData& data, Minute from);

} // namespace kandelo::interval

#pragma once

#include "interval/interval_data.h"
#include "interval/scaled.h"

#include <cstdint>

// The counts a slot's load is judged in: the file's (IntervalData::decimals
// of kW·min), or finer where a capacity is typed with more decimals, so that
// a capacitor's kvar over a slot is a whole count of the same unit.

namespace kandelo::interval {

class SlotCounts {
public:
    // For a file's slots and capacities of at most `capacityDecimals` decimals.
    SlotCounts(const IntervalData& data, int capacityDecimals);

    int decimals() const { return decimals_; }
    // 1 kvar over a slot.
    std::int64_t unit() const { return unit_; }
    // A figure of the file.
    Int128 figure(std::int64_t count) const { return Int128(count) * factor_; }
    // A capacity over a slot.
    Int128 capacity(const Scaled& kvar) const;
    // The load's own reactive power over a slot: what was measured, lagging
    // less leading, plus the capacitor that was connected while it was.
    Int128 ownReactive(const Slot& slot, Int128 connected) const
    {
        return (Int128(slot.lag) - slot.lead) * factor_ + connected;
    }

private:
    int slotMinutes_;
    int decimals_;
    std::int64_t factor_; // from the file's decimals to these
    std::int64_t unit_;
};

} // namespace kandelo::interval

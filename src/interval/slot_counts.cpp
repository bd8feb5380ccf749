/*
 * Puts a file's figures and typed capacities into one unit of count per slot.
 */
#include "interval/slot_counts.h"

#include <algorithm>

namespace kandelo::interval {

SlotCounts::SlotCounts(const IntervalData& data, int capacityDecimals)
    : slotMinutes_(data.slotMinutes)
    , decimals_(std::max(data.decimals, capacityDecimals))
    , factor_(static_cast<std::int64_t>(powerOfTen(decimals_ - data.decimals)))
    , unit_(data.slotMinutes * static_cast<std::int64_t>(powerOfTen(decimals_)))
{
}

Int128 SlotCounts::capacity(const Scaled& kvar) const
{
    // The kvar's decimals must not exceed decimals_. With 3 decimals and 30-minute slots, 12.5
    // kvar (125, 1 decimal) gives 125 × 30 × 100 = 375000, which is 12.5 units of 30000.
    return Int128(kvar.count) * slotMinutes_ * Int128(powerOfTen(decimals_ - kvar.decimals));
}

} // namespace kandelo::interval

#pragma once

#include "interval/calendar.h"
#include "interval/captions.h"
#include "interval/interval_data.h"
#include "months/months_calc.h"
#include "sc/unit_selection.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The slots worked out: each month's billed power factor rebuilt as the
// utility bills it, the light-load check of the capacitor that was connected,
// of a size typed and of each standard unit, and the capacity that can stay
// connected and the capacity to open.

namespace kandelo::interval {

// A month as the year and the month its period ends in: year × 12 + month − 1.
using MonthKey = int;
inline MonthKey monthKey(int year, int month)
{
    return year * 12 + month - 1;
}
std::string monthLabel(MonthKey key); // "2025年4月"
// The month of the slot that begins at `start`, and the first minute of a
// month's period: with the meter read on day 1, the calendar's months; read
// on day d (2 to 28), the month ends at the start of its day d.
MonthKey monthKeyOf(Minute start, int meterReadingDay);
Minute monthStart(MonthKey key, int meterReadingDay);

// The power factor as the utility bills it from a month's sums over the
// slots from 8:00 to 22:00 (inBilledPeriod): active and lagging reactive
// energy alone, as whole counts, a whole percent rounded half up, at most
// 100; nothing when both are 0.
std::optional<int> billedPowerFactor(Int128 active, Int128 lag);

// What the slots are worked out for, as typed.
struct AnalysisSettings {
    CalendarSettings calendar;
    std::string ownDaysOff;                // more days off, as typed (readDaysOff)
    int meterReadingDay = 1;               // 1: calendar months; 2 to 28: a month ends the day before it
    std::map<MonthKey, std::string> bills; // the bill's power factor (％) of a month, as typed
    std::string installed;                 // the capacitor connected while the file was recorded (kvar); empty for 0
    std::string typedSize;                 // another capacity to check (kvar)
    std::optional<months::Frequency> frequency;
    std::string allowedShare; // of the light-load slots, that may lead (％); empty for 0
    std::string assumedPf;    // the light load's power factor (％), for active energy only
};

struct MonthResult {
    MonthKey key = 0;
    std::string label;
    std::size_t recorded = 0; // slots
    std::size_t missing = 0;
    bool startsLate = false, endsEarly = false; // the file begins or ends within the month
    // Sums of the slots' counts (IntervalData::decimals of kW·min).
    Int128 active = 0, lag = 0;             // all day
    Int128 billedActive = 0, billedLag = 0; // 8:00 to 22:00
    std::optional<int> billedPf;            // whole percent, as billed
    std::optional<int> allDayPf;            // the same rule over every slot
    std::optional<std::string> bill;        // as typed
    bool billDiffers = false;
    std::size_t leadingSlots = 0, lightLeadingSlots = 0;
    std::optional<Minute> worstLeadAt;    // the slot that leads most
    std::string worstLead;                // its leading kvar
    std::array<std::string, 24> hourlyKw; // the average load of each hour of the day
    std::string lightLoadKw;              // the average load at light load
    std::array<std::string, MonthColumnCount> cells;
    std::vector<std::string> notes;
};

// One capacity checked against the light-load slots.
struct CapacityCheck {
    enum class Kind { Connected, Typed, Standard };
    Kind kind = Kind::Standard;
    std::string capacity;          // kvar
    std::size_t leadingDay = 0;    // weekday daytime
    std::size_t leadingNight = 0;  // the nights of working days
    std::size_t leadingDayOff = 0; // days off
    std::string share;             // of the light-load slots, in ％
    std::string worstLead;         // kvar, empty when none leads
    std::optional<Minute> worstLeadAt;
    bool canStay = false; // within the share allowed
};

// A figure of the plan: its caption and its value, and in a file, where it
// differs, the value a spreadsheet adds up (yen without grouping).
struct PlanItem {
    std::string caption;
    std::string value;
    std::string fileValue;
};

// The weekday × time-of-day map of the reactive power as measured (with the
// connected capacitor): rows Monday to Sunday, then holidays; the average
// kvar of each cell, positive lagging.
struct ReactiveMap {
    int columnMinutes = 30;
    std::array<std::vector<std::optional<double>>, 8> cells;
};

struct IntervalResult {
    int slotMinutes = 0;
    bool hasReactive = false;
    bool estimate = false; // the light load's reactive power assumed
    std::vector<MonthResult> months;
    std::vector<CapacityCheck> checks;
    Scaled installed; // the capacitor connected while the file was recorded, as read
    double installedKvar = 0;
    int meterReadingDay = 1;        // as taken: 1 when the day typed is none the months can take
    std::optional<double> stayKvar; // the capacity that can stay connected
    std::optional<sc::StandardUnits> stay;
    std::vector<double> lightLoadKvar; // the load's own at light load, largest first
    ReactiveMap reactiveMap;
    std::vector<PlanItem> items;    // the plan, caption by caption
    std::vector<std::string> notes; // what is said besides, the bad inputs last
    bool anyProblem = false;        // a bad input, a missing slot, a bill that differs
};

// Works the slots out. Nothing raises: what cannot be worked out says why in
// the notes.
IntervalResult analyse(const IntervalData& data, const AnalysisSettings& settings);

} // namespace kandelo::interval

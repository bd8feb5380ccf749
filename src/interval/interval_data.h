#pragma once

#include "interval/civil_time.h"
#include "interval/columns.h"
#include "interval/scaled.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// An interval file as read: its slots in order of time, each with its active
// and reactive figures as exact counts, and every bad input named.

namespace kandelo::interval {

// One slot as recorded. Its figures are counts of 10^−decimals kW·min (or
// kvar·min): an energy in kWh times 60, an average power in kW times the
// slot's minutes, so that files of energies and of powers are worked alike
// and a capacitor's kvar over a slot is a count of the same unit.
struct Slot {
    Minute start = 0;       // where the slot begins
    std::uint32_t line = 0; // the file's line it was read from
    std::int64_t active = 0;
    std::int64_t lag = 0;  // lagging reactive
    std::int64_t lead = 0; // leading reactive, at least 0
};

// A bad input, named by its line and the heading of its column.
struct Problem {
    enum class Kind {
        Missing,         // slots with no row, or an empty cell
        Repeated,        // a time stamp given twice
        OtherLength,     // a time stamp off the slots' grid
        NotANumber,      // a cell that is not a number
        Negative,        // a negative figure where there can be none
        NoSuchDate,      // a date that does not exist
        NotADate,        // a time stamp of no form the program reads
        OutsideCalendar, // before 2000 or after 2050
        TooLarge,        // a figure beyond what a count holds
        ExtraFields,     // more fields than the heading, as a figure grouped without quotes gives
    };
    Kind kind = Kind::Missing;
    std::size_t line = 0;
    std::string heading;
    std::string text; // in Japanese, as the result's cells are
};

// How the file marks a slot: by its end, as meters and loggers do, or by its start.
enum class SlotMark { End, Start };

enum class FileForm {
    Long,  // a row a slot
    Daily, // the utility's form: a row a day, a column a slot
};

// Which column was read as what.
struct ColumnUse {
    std::size_t column = 0;
    std::string heading;
    ColumnMeaning meaning;
    bool assigned = false; // by the user, not by its heading
};

struct IntervalData {
    FileForm form = FileForm::Long;
    int slotMinutes = 0;
    int decimals = 0;
    Quantity quantity = Quantity::Energy; // what the file gave
    bool hasReactive = false;             // false for active energy only
    std::vector<std::string> headings;    // the heading row
    std::size_t headingLine = 0;
    std::vector<ColumnUse> columns;
    std::vector<int> circuits; // those the file has, when it has several
    std::optional<int> circuit;
    std::vector<Slot> recorded;    // in order of time, one for each slot recorded
    std::vector<Problem> problems; // the first MaxProblems, in order of line
    std::size_t problemCount = 0;  // all of them
    std::size_t missingSlots = 0;  // between the first and the last slot
    // The first and the last slot the file's rows stand for, rows refused
    // included: a slot of a refused row before the first slot recorded or
    // after the last is missing as one between them is.
    std::optional<Minute> firstSlot, lastSlot;
};

inline constexpr std::size_t MaxProblems = 1000;

} // namespace kandelo::interval

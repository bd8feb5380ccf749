#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the columns of an interval file hold, found by their headings as the
// batch finds its own (full width folded, the unit after the name), or as
// the user assigns them.

namespace kandelo::interval {

enum class Role {
    DateTime, // 日時: a date and a time
    Date,     // 日付, 年月日
    Time,     // 時刻
    Active,   // 有効電力量 or 有効電力
    Reactive, // 無効電力量 or 無効電力, signed: negative leading
    Lag,      // 遅れ無効電力量 or 遅れ無効電力
    Lead,     // 進み無効電力量 or 進み無効電力, whatever its sign
};

// A slot's figures are energies over it, or average powers.
enum class Quantity { Energy, Power };

struct ColumnMeaning {
    Role role = Role::Active;
    Quantity quantity = Quantity::Energy;
    int unitDecimals = 0; // 3 for Wh, varh, W and var: so many more decimals in kWh, kvarh, kW, kvar

    friend bool operator==(const ColumnMeaning&, const ColumnMeaning&) = default;
};

// The meaning a heading names, and the circuit of a logger's heading that
// ends in one ("WP+_INTVL[Wh]_2": circuit 2).
struct NamedColumn {
    ColumnMeaning meaning;
    std::optional<int> circuit;
};
std::optional<NamedColumn> columnNamed(std::string_view heading);

// A column of the utility's one-row-a-day form: the slot it holds, from the
// heading "0:00～0:30" (the wave dash also as 〜 or ~), with or without
// "(kWh)", or "(kW)" for the demand; or a time alone, the slot's end ("0:30"
// … "24:00") or, in a file that marks the start, its start.
struct SlotHeading {
    std::optional<int> from; // minute of the day; nothing when a time alone is named
    int to = 0;              // the time alone
    Quantity quantity = Quantity::Energy;
};
std::optional<SlotHeading> slotHeadingOf(std::string_view heading);

// The roles a user can give a column by hand (the command line's
// --column ROLE=HEADING, the window's choice), each with its unit.
struct AssignableRole {
    std::string_view name;    // "kwh", "lag_varh"
    std::string_view caption; // "有効電力量（kWh）"
    ColumnMeaning meaning;
};
const std::vector<AssignableRole>& assignableRoles();
std::optional<ColumnMeaning> roleNamed(std::string_view name);

// A role given to the column of a heading by hand.
struct Assignment {
    ColumnMeaning meaning;
    std::string heading;
};

} // namespace kandelo::interval

/*
 * Turns column headings of interval files into meanings: a role, energy or power, and how many
 * decimals figures in watt units carry beyond kilo units. columnNamed matches a heading against a
 * fixed table through files::matchHeading, then tries again with a trailing circuit number "_N"
 * cut off. slotHeadingOf reads the time-slot headings of one-row-a-day files: it folds full-width
 * text, cuts the unit from the end and reads the remaining times with readTime. assignableRoles
 * and roleNamed serve the roles a user names by hand.
 */
#include "interval/columns.h"

#include "core/blanks.h"
#include "files/heading_rules.h"
#include "interval/civil_time.h"

namespace kandelo::interval {

namespace {

// How a heading may name a column: its names and units, and how many more
// decimals its figures have in kilo units with each unit, or with none.
struct KnownHeading {
    files::HeadingName name;
    // Its unitDecimals is overwritten by meaningOf, so the table leaves it 0.
    ColumnMeaning meaning;
    // Indexed by the position of the unit that matchHeading reports among the name's two units:
    // for {"kwh", "wh"}, position 0 adds no decimals and position 1 adds 3.
    std::array<int, 2> unitDecimals;
    // Used when the heading names no unit: 0 for names that default to kilo units, 3 for the
    // logger names, whose figures default to watt units.
    int noUnitDecimals;
};

constexpr Quantity E = Quantity::Energy;
constexpr Quantity P = Quantity::Power;

const std::vector<KnownHeading>& knownHeadings()
{
    // Built once on first call; meaningOf returns the first row that matches, so row order decides
    // between overlapping names.
    static const std::vector<KnownHeading> headings{
        {{"日時", "datetime", {"", ""}}, {Role::DateTime, E, 0}, {0, 0}, 0},
        {{"日付時刻", "date time", {"", ""}}, {Role::DateTime, E, 0}, {0, 0}, 0},
        {{"日付", "date", {"", ""}}, {Role::Date, E, 0}, {0, 0}, 0},
        {{"年月日", "output date", {"", ""}}, {Role::Date, E, 0}, {0, 0}, 0},
        {{"時刻", "time", {"", ""}}, {Role::Time, E, 0}, {0, 0}, 0},
        {{"時間", "output time", {"", ""}}, {Role::Time, E, 0}, {0, 0}, 0},
        // Energies and powers, with their units; kilo units when none is named.
        {{"有効電力量", "kwh", {"kwh", "wh"}}, {Role::Active, E, 0}, {0, 3}, 0},
        {{"無効電力量", "kvarh", {"kvarh", "varh"}}, {Role::Reactive, E, 0}, {0, 3}, 0},
        {{"遅れ無効電力量", "lag_kvarh", {"kvarh", "varh"}}, {Role::Lag, E, 0}, {0, 3}, 0},
        {{"無効電力量(遅れ)", "", {"kvarh", "varh"}}, {Role::Lag, E, 0}, {0, 3}, 0},
        {{"進み無効電力量", "lead_kvarh", {"kvarh", "varh"}}, {Role::Lead, E, 0}, {0, 3}, 0},
        {{"無効電力量(進み)", "", {"kvarh", "varh"}}, {Role::Lead, E, 0}, {0, 3}, 0},
        {{"有効電力", "kw", {"kw", "w"}}, {Role::Active, P, 0}, {0, 3}, 0},
        {{"無効電力", "kvar", {"kvar", "var"}}, {Role::Reactive, P, 0}, {0, 3}, 0},
        {{"遅れ無効電力", "lag_kvar", {"kvar", "var"}}, {Role::Lag, P, 0}, {0, 3}, 0},
        {{"無効電力(遅れ)", "", {"kvar", "var"}}, {Role::Lag, P, 0}, {0, 3}, 0},
        {{"進み無効電力", "lead_kvar", {"kvar", "var"}}, {Role::Lead, P, 0}, {0, 3}, 0},
        {{"無効電力(進み)", "", {"kvar", "var"}}, {Role::Lead, P, 0}, {0, 3}, 0},
        // Loggers, as their manuals name the columns: watt-hours and watts
        // unless the heading says otherwise.
        {{"", "wp+_intvl", {"wh", "kwh"}}, {Role::Active, E, 0}, {3, 0}, 3},
        {{"", "wq+_intvl", {"varh", "kvarh"}}, {Role::Lag, E, 0}, {3, 0}, 3},
        {{"", "wq-_intvl", {"varh", "kvarh"}}, {Role::Lead, E, 0}, {3, 0}, 3},
        {{"", "wp+dem", {"wh", "kwh"}}, {Role::Active, E, 0}, {3, 0}, 3},
        {{"", "wqlagdem", {"varh", "kvarh"}}, {Role::Lag, E, 0}, {3, 0}, 3},
        {{"", "wqleaddem", {"varh", "kvarh"}}, {Role::Lead, E, 0}, {3, 0}, 3},
        {{"", "p", {"w", "kw"}}, {Role::Active, P, 0}, {3, 0}, 3},
        {{"", "q", {"var", "kvar"}}, {Role::Reactive, P, 0}, {3, 0}, 3},
    };
    return headings;
}

std::optional<ColumnMeaning> meaningOf(std::string_view heading)
{
    for (const KnownHeading& known : knownHeadings())
        if (const auto match = files::matchHeading(heading, known.name)) {
            ColumnMeaning meaning = known.meaning;
            meaning.unitDecimals = match->unit ? known.unitDecimals[*match->unit] : known.noUnitDecimals;
            return meaning;
        }
    return std::nullopt;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string lowerAscii(std::string_view text)
{
    std::string lower;
    for (const char c : text)
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower;
}

// Cuts a unit in brackets or after the time from a slot's heading: its quantity.
std::optional<Quantity> takeUnit(std::string_view& text)
{
    text = core::trimmedBlanks(text);
    std::size_t unitStart = text.size();
    // The unit is whatever follows the last digit, since the time before it ends in one:
    // "0:30(kWh)" splits into "0:30" and "(kWh)".
    while (unitStart > 0 && !isDigit(text[unitStart - 1]))
        --unitStart;
    std::string unit;
    for (const char c : text.substr(unitStart))
        if (c != ' ' && c != '(' && c != ')' && c != '[' && c != ']')
            unit += c;
    const std::string lower = lowerAscii(unit);
    // text keeps only the part before the unit, whether or not the unit is known.
    text = core::trimmedBlanks(text.substr(0, unitStart));
    // A heading with no unit counts as energy; any unit other than kWh or kW rejects the heading.
    if (lower.empty() || lower == "kwh")
        return Quantity::Energy;
    if (lower == "kw")
        return Quantity::Power;
    return std::nullopt;
}

} // namespace

std::optional<NamedColumn> columnNamed(std::string_view heading)
{
    // A whole heading that names a meaning wins before any circuit suffix is looked for.
    if (const auto meaning = meaningOf(heading))
        return NamedColumn{*meaning, std::nullopt};
    // A circuit's number after the name: "_1" … "_99".
    const std::string_view trimmed = core::trimmedBlanks(heading);
    std::size_t digits = 0;
    // Counts up to three trailing digits so that a third one can be refused.
    while (digits < trimmed.size() && digits < 3 && isDigit(trimmed[trimmed.size() - 1 - digits]))
        ++digits;
    // Needs one or two digits, an underscore just before them and at least one character before
    // that: "WP+_INTVL[Wh]_2" passes with circuit 2, while "_2" and "P_123" give nothing.
    if (digits == 0 || digits > 2 || digits + 1 >= trimmed.size() || trimmed[trimmed.size() - 1 - digits] != '_')
        return std::nullopt;
    const auto meaning = meaningOf(trimmed.substr(0, trimmed.size() - 1 - digits));
    // Date and time columns never take a circuit number.
    if (!meaning || meaning->role == Role::DateTime || meaning->role == Role::Date || meaning->role == Role::Time)
        return std::nullopt;
    // stoi sees only the one or two digits checked above: "_07" gives circuit 7.
    return NamedColumn{*meaning, std::stoi(std::string(trimmed.substr(trimmed.size() - digits)))};
}

std::optional<SlotHeading> slotHeadingOf(std::string_view typed)
{
    // The wave dash 〜 (U+301C) read as the tilde its full-width form folds to.
    const std::string halfWidth = files::halfWidth(typed);
    std::string folded;
    // The three-byte sequence becomes one '~': at += 2 plus the loop's ++at steps past all three
    // bytes.
    for (std::size_t at = 0; at < halfWidth.size(); ++at) {
        if (halfWidth.compare(at, 3, "\xE3\x80\x9C") == 0) {
            folded += '~';
            at += 2;
        } else {
            folded += halfWidth[at];
        }
    }
    std::string_view text = folded;
    // takeUnit also cuts the unit off text, leaving only the times.
    const auto quantity = takeUnit(text);
    if (!quantity)
        return std::nullopt;
    SlotHeading slot;
    slot.quantity = *quantity;
    const std::size_t dash = text.find('~');
    if (dash != std::string_view::npos) {
        const auto from = readTime(text.substr(0, dash));
        const auto to = readTime(text.substr(dash + 1));
        // A range must run forward: "0:00~0:30" gives from 0 and to 30, while "0:30~0:00" or two
        // equal times give nothing.
        if (!from || !to || *from >= *to)
            return std::nullopt;
        slot.from = *from;
        slot.to = *to;
        return slot;
    }
    const auto to = readTime(text);
    if (!to || text.find(':') == std::string_view::npos)
        return std::nullopt;
    // A time alone leaves from empty; whether it marks the slot's start or end is for the caller
    // to decide.
    slot.to = *to;
    return slot;
}

const std::vector<AssignableRole>& assignableRoles()
{
    // Names are matched in lower case; the watt units carry 3 more decimals than their kilo units.
    static const std::vector<AssignableRole> roles{
        {"datetime", "日時", {Role::DateTime, E, 0}},
        {"date", "日付", {Role::Date, E, 0}},
        {"time", "時刻", {Role::Time, E, 0}},
        {"kwh", "有効電力量（kWh）", {Role::Active, E, 0}},
        {"wh", "有効電力量（Wh）", {Role::Active, E, 3}},
        {"kvarh", "無効電力量（kvarh、進みは負）", {Role::Reactive, E, 0}},
        {"varh", "無効電力量（varh、進みは負）", {Role::Reactive, E, 3}},
        {"lag_kvarh", "遅れ無効電力量（kvarh）", {Role::Lag, E, 0}},
        {"lag_varh", "遅れ無効電力量（varh）", {Role::Lag, E, 3}},
        {"lead_kvarh", "進み無効電力量（kvarh）", {Role::Lead, E, 0}},
        {"lead_varh", "進み無効電力量（varh）", {Role::Lead, E, 3}},
        {"kw", "有効電力（kW）", {Role::Active, P, 0}},
        {"w", "有効電力（W）", {Role::Active, P, 3}},
        {"kvar", "無効電力（kvar、進みは負）", {Role::Reactive, P, 0}},
        {"var", "無効電力（var、進みは負）", {Role::Reactive, P, 3}},
        {"lag_kvar", "遅れ無効電力（kvar）", {Role::Lag, P, 0}},
        {"lag_var", "遅れ無効電力（var）", {Role::Lag, P, 3}},
        {"lead_kvar", "進み無効電力（kvar）", {Role::Lead, P, 0}},
        {"lead_var", "進み無効電力（var）", {Role::Lead, P, 3}},
    };
    return roles;
}

std::optional<ColumnMeaning> roleNamed(std::string_view name)
{
    // Case and surrounding blanks are ignored: " KWH " finds "kwh".
    const std::string lower = lowerAscii(core::trimmedBlanks(name));
    for (const AssignableRole& role : assignableRoles())
        if (role.name == lower)
            return role.meaning;
    return std::nullopt;
}

} // namespace kandelo::interval

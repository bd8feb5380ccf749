/*
 * Reads the CSV records of an interval file into IntervalData. take may be called any number of
 * times with batches of records. Until a heading is understood, each row is offered to tryHeading,
 * which fixes a Layout for either the long form or the daily form. After that, each row goes to
 * readLong or readDaily, which turn its cells into Slots of exact counts at one shared number of
 * decimals; earlier counts are raised whenever a later figure needs more decimals. finish is
 * called once at the end: it orders the slots, settles their length and their starts, drops
 * repeated time stamps, checks the grid and the calendar, converts counts to kW·min, and counts
 * the missing slots.
 */
#include "interval/reader.h"

#include "core/blanks.h"
#include "files/csv.h"
#include "files/input_text.h"
#include "interval/messages.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <span>

namespace kandelo::interval {

namespace {

// The most decimals a slot's counts take: a figure needing more is named.
constexpr int MostDecimals = 9;

// A figure's column together with its meaning: role, quantity and the unit's decimals.
struct FigureColumn {
    std::size_t column = 0;
    ColumnMeaning meaning;
};

struct SlotColumn {
    std::size_t column = 0;
    int from = 0; // minute of the day the slot begins
};

// Where a heading row puts what.
struct Layout {
    FileForm form = FileForm::Long;
    std::optional<std::size_t> dateTime, date, time;
    std::optional<FigureColumn> active, reactive, lag, lead;
    std::vector<SlotColumn> slotColumns; // the daily form's
    int dailyMinutes = 0;
    Quantity quantity = Quantity::Energy;
    int dailyUnitDecimals = 0;
};

// A cell beyond the row's end reads as empty, so a short row produces Missing problems instead of
// reading out of range.
std::string_view fieldAt(const files::CsvRecord& record, std::size_t column)
{
    return column < record.fields.size() ? std::string_view(record.fields[column]) : std::string_view();
}

// A row that begins with a date: data, below whatever heading it has.
bool isDataRow(const std::vector<std::string>& fields)
{
    // Only the first non-blank cell is tested, and it counts as data when it parses as a
    // well-formed date.
    const auto first = std::find_if(
        fields.begin(), fields.end(), [](const std::string& field) { return !core::trimmedBlanks(field).empty(); });
    return first != fields.end() && readStamp(*first).date.wellFormed;
}

bool dividesAnHour(int minutes)
{
    return minutes >= 1 && minutes <= 60 && 60 % minutes == 0;
}

class Reader {
public:
    explicit Reader(const ReadSettings& settings);
    void take(std::vector<files::CsvRecord>& records);
    IntervalData finish();

private:
    bool tryHeading(const files::CsvRecord& record);
    void readLong(const files::CsvRecord& record);
    void readDaily(const files::CsvRecord& record);
    std::optional<int> dayOf(const DateText& date, const files::CsvRecord& record, std::size_t column);
    std::optional<Scaled> figure(const files::CsvRecord& record, const FigureColumn& column);
    std::optional<Scaled> normalized(const files::CsvRecord& record, std::size_t column, Scaled figure);
    bool counts(const files::CsvRecord& record, std::span<const std::size_t> columns, std::span<const Scaled> figures,
        std::span<std::int64_t> out);
    bool raiseDecimals(int decimals);
    void problem(Problem::Kind kind, std::size_t line, std::size_t column, std::string text);
    std::string headingOf(std::size_t column) const;
    files::Text tooFewSlots() const;
    // Whether a row has a figure beyond the heading's columns, named when it has.
    bool extraFields(const files::CsvRecord& record);
    void stampSeen(Minute stamp);

    ReadSettings settings_;
    // Starts as a count of 1 at 0 decimals, i.e. times one, when no multiplier is given.
    Scaled multiplier_{1, 0};
    std::optional<Layout> layout_;
    // When no heading is ever accepted, finish quotes one of these two rows in its message. The
    // stamped one is preferred because it had a time stamp but no known figures.
    std::vector<std::string> candidate_; // the last row before the data, for a heading not understood
    std::vector<std::string> stampedCandidate_;
    // Becomes true at the first data row seen before any heading; from then on the candidate rows
    // are frozen.
    bool dataSeen_ = false;
    IntervalData data_;
    std::vector<Slot> pending_; // a row's slots until its figures are all read
    // Includes rows that were later refused for their figures, so that finish can count their
    // slots as missing.
    std::optional<Minute> firstStamp_, lastStamp_; // of every row whose time stamp was read
};

Reader::Reader(const ReadSettings& settings)
    : settings_(settings)
{
    // A blank multiplier leaves ×1. Anything that is not a number, or is 0 or below (e.g. "0",
    // "-2"), stops reading here, before any row.
    if (!core::trimmedBlanks(settings.multiplier).empty()) {
        const auto multiplier = readScaled(settings.multiplier);
        if (!multiplier || multiplier->count <= 0)
            throw ReadError(message::unreadableMultiplier(settings.multiplier));
        multiplier_ = *multiplier;
    }
}

std::string Reader::headingOf(std::size_t column) const
{
    return column < data_.headings.size() ? data_.headings[column] : std::string();
}

// Every problem is counted, but only the first MaxProblems are kept. A column past the heading row
// gets an empty heading.
void Reader::problem(Problem::Kind kind, std::size_t line, std::size_t column, std::string text)
{
    ++data_.problemCount;
    if (data_.problems.size() < MaxProblems)
        data_.problems.push_back({kind, line, headingOf(column), std::move(text)});
}

void Reader::take(std::vector<files::CsvRecord>& records)
{
    // Blank records are skipped. Before a heading exists, each row is tried as one; a row that
    // fails is checked for being data, and otherwise remembered as the candidate heading. Data
    // rows ahead of the heading are dropped.
    for (const files::CsvRecord& record : records) {
        if (files::isBlankRecord(record.fields))
            continue;
        if (!layout_) {
            if (!tryHeading(record) && !dataSeen_) {
                dataSeen_ = isDataRow(record.fields);
                if (!dataSeen_)
                    candidate_ = record.fields;
            }
            continue;
        }
        if (layout_->form == FileForm::Long)
            readLong(record);
        else
            readDaily(record);
    }
    // Emptied so the caller can refill the same vector with the next batch.
    records.clear();
}

// Takes a row as the heading when it names a time and the figures.
bool Reader::tryHeading(const files::CsvRecord& record)
{
    // Each column is classified by its trimmed heading in a fixed order: a user assignment first,
    // then a known column name, then a slot heading. The first match wins.
    const std::vector<std::string>& fields = record.fields;
    struct Found {
        std::size_t column;
        ColumnMeaning meaning;
        std::optional<int> circuit;
        bool assigned;
    };
    std::vector<Found> found;
    std::vector<std::pair<std::size_t, SlotHeading>> slotHeadings;
    // Marks which assignments matched a column. Any unmatched assignment stops reading, but only
    // once this row is accepted as the heading.
    std::vector<bool> assignedFound(settings_.assignments.size());
    for (std::size_t column = 0; column < fields.size(); ++column) {
        const std::string_view heading = core::trimmedBlanks(fields[column]);
        if (heading.empty())
            continue;
        const auto assigned = std::find_if(settings_.assignments.begin(), settings_.assignments.end(),
            [heading](const Assignment& a) { return core::trimmedBlanks(a.heading) == heading; });
        if (assigned != settings_.assignments.end()) {
            assignedFound[static_cast<std::size_t>(assigned - settings_.assignments.begin())] = true;
            found.push_back({column, assigned->meaning, std::nullopt, true});
        } else if (const auto named = columnNamed(heading)) {
            found.push_back({column, named->meaning, named->circuit, false});
        } else if (const auto slot = slotHeadingOf(heading)) {
            slotHeadings.emplace_back(column, *slot);
        }
    }
    const auto has = [&](Role role) {
        return std::any_of(found.begin(), found.end(), [role](const Found& f) { return f.meaning.role == role; });
    };
    // The long form needs a time stamp (one DateTime column, or Date with Time) together with an
    // active column. The daily form needs a Date column and at least one slot heading, with no
    // Time or DateTime column.
    const bool stamped = has(Role::DateTime) || (has(Role::Date) && has(Role::Time));
    const bool daily = has(Role::Date) && !has(Role::Time) && !has(Role::DateTime) && !slotHeadings.empty();
    if (!(stamped && has(Role::Active)) && !daily) {
        // A row with a stamp but without a known active column is kept for finish's message, but
        // only before any data has been seen.
        if (stamped && !dataSeen_)
            stampedCandidate_ = fields; // a heading with a time stamp, its figures unknown
        return false;
    }
    for (std::size_t at = 0; at < assignedFound.size(); ++at)
        if (!assignedFound[at])
            throw ReadError(message::noAssignedHeading(settings_.assignments[at].heading), fields);

    // The circuits of a logger's columns: one chosen, or the only one.
    std::vector<int> circuits;
    // Collects the distinct circuits named by the headings, in ascending order.
    for (const Found& f : found)
        if (f.circuit && std::find(circuits.begin(), circuits.end(), *f.circuit) == circuits.end())
            circuits.push_back(*f.circuit);
    std::sort(circuits.begin(), circuits.end());
    // A chosen circuit that is absent stops reading, and so do several circuits with none chosen.
    // When the headings name no circuit, a chosen circuit is ignored. With exactly one circuit,
    // that one is used and data_.circuits stays empty.
    if (settings_.circuit && !circuits.empty()
        && std::find(circuits.begin(), circuits.end(), *settings_.circuit) == circuits.end())
        throw ReadError(message::noSuchCircuit(*settings_.circuit, circuits), fields);
    if (circuits.size() > 1 && !settings_.circuit)
        throw ReadError(message::chooseCircuit(circuits), fields);
    data_.headings = fields;
    data_.headingLine = record.line;
    if (circuits.size() > 1)
        data_.circuits = circuits;
    if (!circuits.empty())
        data_.circuit = settings_.circuit.value_or(circuits.front());

    Layout layout;
    std::map<Role, std::size_t> placed;
    for (const Found& f : found) {
        // Columns of another circuit are skipped. Columns that name no circuit are kept whichever
        // circuit is chosen.
        if (f.circuit && f.circuit != data_.circuit)
            continue;
        // A role met twice among the kept columns stops reading; the message reports both columns
        // counted from 1.
        const auto [place, isNew] = placed.emplace(f.meaning.role, f.column);
        if (!isNew)
            throw ReadError(
                message::sameRoleTwice(place->second + 1, fields[place->second], f.column + 1, fields[f.column]),
                fields);
        data_.columns.push_back({f.column, fields[f.column], f.meaning, f.assigned});
        const FigureColumn figure{f.column, f.meaning};
        switch (f.meaning.role) {
        case Role::DateTime:
            layout.dateTime = f.column;
            break;
        case Role::Date:
            layout.date = f.column;
            break;
        case Role::Time:
            layout.time = f.column;
            break;
        case Role::Active:
            layout.active = figure;
            break;
        case Role::Reactive:
            layout.reactive = figure;
            break;
        case Role::Lag:
            layout.lag = figure;
            break;
        case Role::Lead:
            layout.lead = figure;
            break;
        }
    }
    // A combined date-and-time column wins over separate date and time columns.
    if (layout.dateTime) {
        layout.date.reset();
        layout.time.reset();
    }

    if (stamped && !daily) {
        // This can still happen after stamped && has(Active) held, when the only active column
        // belonged to a circuit that was not chosen.
        if (!layout.active) // the circuit chosen has none
            throw ReadError(message::noActiveColumn(fields), fields);
        layout.form = FileForm::Long;
        layout.quantity = layout.active->meaning.quantity;
        // Every reactive column must share the active column's quantity, energy or power alike.
        for (const auto& column : {layout.reactive, layout.lag, layout.lead})
            if (column && column->meaning.quantity != layout.quantity)
                throw ReadError(message::mixedQuantities(), fields);
        if (layout.reactive && (layout.lag || layout.lead))
            throw ReadError(message::signedAndSplit(), fields);
        if (layout.lead && !layout.lag)
            throw ReadError(message::leadWithoutLag(), fields);
        data_.hasReactive = layout.reactive || layout.lag;
    } else {
        // The utility's form: a slot a column, energies or demands alike.
        layout.form = FileForm::Daily;
        // The first slot heading sets the quantity, and every other slot heading must match it.
        layout.quantity = slotHeadings.front().second.quantity;
        std::vector<int> ends;
        std::optional<int> length;
        // Headings that give both a start and an end must all span the same length; for example
        // 0:00–0:30 and 0:30–1:00 both give 30.
        for (const auto& [column, slot] : slotHeadings) {
            if (slot.quantity != layout.quantity)
                throw ReadError(message::mixedQuantities(), fields);
            if (slot.from) {
                if (length && *length != slot.to - *slot.from)
                    throw ReadError(message::slotHeadingsUneven(), fields);
                length = slot.to - *slot.from;
            }
            ends.push_back(slot.to);
        }
        // When only ends are given, the length is the greatest common divisor of the gaps between
        // the distinct ends. Ends 30, 60 and 120 give gcd(30, 60) = 30; a single distinct end
        // cannot fix a length.
        if (!length) {
            std::vector<int> sorted = ends;
            std::sort(sorted.begin(), sorted.end());
            sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
            if (sorted.size() < 2)
                throw ReadError(message::slotHeadingsUneven(), fields);
            int step = 0;
            for (std::size_t at = 1; at < sorted.size(); ++at)
                step = std::gcd(step, sorted[at] - sorted[at - 1]);
            length = step;
        }
        if (!dividesAnHour(*length))
            throw ReadError(message::slotLength(*length), fields);
        for (const auto& [column, slot] : slotHeadings) {
            // A slot's start is its given start; otherwise it is its end minus the length when
            // slots are marked by their end, or the time itself when they are marked by their
            // start. With length 30 and End marking, a heading ending at 1:00 begins at 0:30.
            int from = slot.from ? *slot.from : settings_.mark == SlotMark::End ? slot.to - *length : slot.to;
            if (!slot.from && settings_.mark == SlotMark::End && slot.to == 0)
                throw ReadError(message::slotStartAtMidnightEnd(fields[column]), fields);
            // The start must lie on the length's grid, and the slot must end within the day. With
            // length 30, a start of 1425 fails because 1425 % 30 = 15.
            if (from % *length != 0 || from + *length > MinutesADay)
                throw ReadError(message::slotHeadingsUneven(), fields);
            layout.slotColumns.push_back({column, from});
            data_.columns.push_back({column, fields[column], {Role::Active, layout.quantity, 0}, false});
        }
        layout.dailyMinutes = *length;
        data_.slotMinutes = *length;
        data_.hasReactive = false;
    }
    data_.form = layout.form;
    data_.quantity = layout.quantity;
    // Slot columns were appended after the figure columns, so this sort puts every column back
    // into file order.
    std::sort(data_.columns.begin(), data_.columns.end(),
        [](const ColumnUse& a, const ColumnUse& b) { return a.column < b.column; });
    layout_ = std::move(layout);
    return true;
}

bool Reader::extraFields(const files::CsvRecord& record)
{
    // Any non-blank cell past the heading's width refuses the row. An unquoted 1,000, for
    // instance, splits into two cells.
    for (std::size_t column = data_.headings.size(); column < record.fields.size(); ++column)
        if (!core::trimmedBlanks(record.fields[column]).empty()) {
            problem(Problem::Kind::ExtraFields, record.line, column,
                "見出しより列が多い行です（3 桁ごとの「,」は \"1,000\" のように引用符で囲みます）");
            return true;
        }
    return false;
}

// Widens the range of every stamp read, whether or not that row's figures turn out usable.
void Reader::stampSeen(Minute stamp)
{
    firstStamp_ = std::min(firstStamp_.value_or(stamp), stamp);
    lastStamp_ = std::max(lastStamp_.value_or(stamp), stamp);
}

// The day of a date as read from a cell, or nothing with the problem named.
std::optional<int> Reader::dayOf(const DateText& date, const files::CsvRecord& record, std::size_t column)
{
    if (!date.wellFormed) {
        problem(Problem::Kind::NotADate, record.line, column, "日付として読めません");
        return std::nullopt;
    }
    if (!date.date) {
        problem(Problem::Kind::NoSuchDate, record.line, column, "存在しない日付です");
        return std::nullopt;
    }
    // A year on either side of FirstYear to LastYear is let through here. The slot's own range is
    // checked in finish, after end-marked stamps have been moved back.
    if (date.date->year < FirstYear - 1 || date.date->year > LastYear + 1) {
        problem(Problem::Kind::OutsideCalendar, record.line, column, "2000年から2050年までの日付ではありません");
        return std::nullopt;
    }
    return dayNumber(*date.date);
}

void Reader::readLong(const files::CsvRecord& record)
{
    const Layout& layout = *layout_;
    std::optional<Minute> stamp;
    if (layout.dateTime) {
        const std::size_t column = *layout.dateTime;
        const StampText text = readStamp(fieldAt(record, column));
        // A cell with a time that cannot be read is named as such. A date with no time at all
        // stands for its midnight.
        if (text.hasTime && !text.minuteOfDay)
            problem(Problem::Kind::NotADate, record.line, column, "時刻として読めません");
        else if (const std::optional<int> day = dayOf(text.date, record, column))
            stamp = minuteOf(*day, text.minuteOfDay.value_or(0)); // a date alone is its midnight
    } else {
        // Date and time are checked separately, so one row can name both a bad date and a bad
        // time.
        const std::optional<int> day = dayOf(readDate(fieldAt(record, *layout.date)), record, *layout.date);
        const std::optional<int> time = readTime(fieldAt(record, *layout.time));
        if (!time)
            problem(Problem::Kind::NotADate, record.line, *layout.time, "時刻として読めません");
        if (day && time)
            stamp = minuteOf(*day, *time);
    }
    // The stamp is noted before the figures are judged, so a refused row still widens the first
    // and last slot.
    if (stamp)
        stampSeen(*stamp);
    if (extraFields(record))
        return;

    // Each figure read, then put at the file's decimals together.
    const std::array<const std::optional<FigureColumn>*, 4> columns{
        &layout.active, &layout.reactive, &layout.lag, &layout.lead};
    std::array<std::size_t, 4> places{};
    std::array<Scaled, 4> figures{};
    std::size_t count = 0;
    std::array<std::size_t, 4> roles{}; // which of the four each figure is
    bool whole = true;
    for (std::size_t at = 0; at < columns.size(); ++at) {
        if (!*columns[at])
            continue;
        const FigureColumn& column = **columns[at];
        const auto value = figure(record, column);
        // The unit's decimals are added to the figure's own. For example, "1.5" is {15, 1}, and in
        // a column with unit decimals 3 it becomes {15, 4}.
        const auto scaled = value
            ? normalized(record, column.column, {value->count, value->decimals + column.meaning.unitDecimals})
            : std::nullopt;
        // The loop goes on after a bad cell, so every bad cell of the row gets named.
        if (!scaled) {
            whole = false;
            continue;
        }
        places[count] = column.column;
        figures[count] = *scaled;
        roles[count++] = at;
    }
    std::array<std::int64_t, 4> read{};
    // The row yields no slot if any figure failed, if it has no stamp, or if a count cannot be
    // held.
    if (!whole || !stamp
        || !this->counts(record, {places.data(), count}, {figures.data(), count}, {read.data(), count}))
        return;
    std::array<std::int64_t, 4> counts{};
    for (std::size_t at = 0; at < count; ++at)
        counts[roles[at]] = read[at];
    Slot slot{*stamp, static_cast<std::uint32_t>(record.line), counts[0], 0, 0};
    // A signed reactive figure goes to lag when it is 0 or above, and to lead by its size when it
    // is below: -12 gives lead 12.
    if (layout.reactive) {
        if (counts[1] >= 0)
            slot.lag = counts[1];
        else
            slot.lead = -counts[1];
    } else {
        // Lead is stored by its size. An absent lag or lead column leaves 0.
        slot.lag = counts[2];
        slot.lead = counts[3] >= 0 ? counts[3] : -counts[3];
    }
    data_.recorded.push_back(slot);
}

void Reader::readDaily(const files::CsvRecord& record)
{
    const Layout& layout = *layout_;
    // A bad date refuses the whole row. Otherwise every slot column's start is noted as seen
    // before any figure is judged.
    const std::optional<int> day = dayOf(readDate(fieldAt(record, *layout.date)), record, *layout.date);
    if (!day)
        return;
    for (const SlotColumn& column : layout.slotColumns)
        stampSeen(minuteOf(*day, column.from));
    if (extraFields(record))
        return;
    // Each slot column is read on its own, so a bad cell refuses only that slot.
    for (const SlotColumn& column : layout.slotColumns) {
        const auto value = figure(record, {column.column, {Role::Active, layout.quantity, 0}});
        const auto scaled = value ? normalized(record, column.column, *value) : std::nullopt;
        std::int64_t counted = 0;
        if (scaled && counts(record, {&column.column, 1}, {&*scaled, 1}, {&counted, 1}))
            data_.recorded.push_back(
                {minuteOf(*day, column.from), static_cast<std::uint32_t>(record.line), counted, 0, 0});
    }
}

// A figure of a cell, or nothing with the problem named: empty, no number,
// or negative where there can be none.
std::optional<Scaled> Reader::figure(const files::CsvRecord& record, const FigureColumn& column)
{
    // Empty gives Missing, and text that is not a number gives NotANumber. Below zero is refused
    // only for active and lag figures, because a signed reactive or a lead figure may be negative.
    const std::string_view text = fieldAt(record, column.column);
    if (core::trimmedBlanks(text).empty()) {
        problem(Problem::Kind::Missing, record.line, column.column, "値がありません");
        return std::nullopt;
    }
    const auto value = readScaled(text);
    if (!value) {
        problem(Problem::Kind::NotANumber, record.line, column.column, "数字ではありません");
        return std::nullopt;
    }
    const Role role = column.meaning.role;
    if (value->count < 0 && (role == Role::Active || role == Role::Lag)) {
        problem(Problem::Kind::Negative, record.line, column.column, "負の値です");
        return std::nullopt;
    }
    return value;
}

// A figure, with its unit's decimals, times the multiplier, without the
// zeros that end its decimals; nothing with the problem named when it
// cannot be held.
std::optional<Scaled> Reader::normalized(const files::CsvRecord& record, std::size_t column, Scaled figure)
{
    // The counts are multiplied and the decimals added, then trailing zeros are stripped. For
    // example, {150, 2} times multiplier {20, 0} gives {3000, 2}, then {30, 0}. An overflowing
    // product, or more than MostDecimals decimals left, is TooLarge.
    auto value = product(figure.count, multiplier_.count);
    int decimals = figure.decimals + multiplier_.decimals;
    while (value && decimals > 0 && *value % 10 == 0) {
        *value /= 10;
        --decimals;
    }
    if (value && decimals <= MostDecimals)
        return Scaled{*value, decimals};
    problem(Problem::Kind::TooLarge, record.line, column, "桁が多すぎて読めません");
    return std::nullopt;
}

// Figures of a row as counts at the file's decimals, raised for them when
// they have more; nothing with the problem named when one cannot be held.
bool Reader::counts(const files::CsvRecord& record, std::span<const std::size_t> columns,
    std::span<const Scaled> figures, std::span<std::int64_t> out)
{
    // The row's figures all land on the largest number of decimals among them and the file's. If
    // that is more than the file has, every earlier count is raised first; with the file at 1, a
    // figure {25, 2} raises it to 2 and {3, 0} becomes 300.
    int most = data_.decimals;
    for (const Scaled& figure : figures)
        most = std::max(most, figure.decimals);
    const bool room = most == data_.decimals || raiseDecimals(most);
    for (std::size_t at = 0; at < figures.size(); ++at) {
        const auto value = room ? shifted(figures[at].count, data_.decimals - figures[at].decimals) : std::nullopt;
        // Keeping counts within ±INT64_MAX leaves INT64_MIN out, so negating a count for lead in
        // readLong is always defined.
        if (!value || *value > INT64_MAX || *value < -INT64_MAX) {
            problem(Problem::Kind::TooLarge, record.line, columns[at], "桁が多すぎて読めません");
            // The first figure that cannot be held stops the row; the caller then drops the whole
            // row.
            return false;
        }
        out[at] = static_cast<std::int64_t>(*value);
    }
    return true;
}

// Puts every count read so far at more decimals; false, changing nothing,
// when one would not fit.
bool Reader::raiseDecimals(int decimals)
{
    // Every stored count is 0 or above (active, lag and lead are each kept that way), so checking
    // only the upper bound INT64_MAX / power is enough. The check covers every slot before any is
    // changed.
    const auto power = static_cast<std::int64_t>(powerOfTen(decimals - data_.decimals));
    const std::int64_t most = INT64_MAX / power;
    for (const Slot& slot : data_.recorded)
        if (std::max({slot.active, slot.lag, slot.lead}) > most)
            return false;
    for (Slot& slot : data_.recorded) {
        slot.active *= power;
        slot.lag *= power;
        slot.lead *= power;
    }
    data_.decimals = decimals;
    return true;
}

// Too few slots to work with: where rows were refused, the first of them is
// the likelier reason than the file's length.
files::Text Reader::tooFewSlots() const
{
    // Problems are still in the order they were found, not by line, so the smallest line is
    // searched for here.
    if (data_.problems.empty())
        return message::tooFewSlots();
    const Problem& first = *std::min_element(data_.problems.begin(), data_.problems.end(),
        [](const Problem& a, const Problem& b) { return a.line < b.line; });
    return message::tooFewSlotsRead(first.line, first.heading, first.text);
}

IntervalData Reader::finish()
{
    // With no heading, the message prefers a row that had a time stamp, then the last non-data row
    // before data, and otherwise says that no heading exists.
    if (!layout_) {
        if (!stampedCandidate_.empty())
            throw ReadError(message::noActiveColumn(stampedCandidate_), stampedCandidate_);
        if (dataSeen_ && !candidate_.empty())
            throw ReadError(message::noActiveColumn(candidate_), candidate_);
        throw ReadError(message::noHeading(), candidate_);
    }
    std::vector<Slot>& slots = data_.recorded;
    const auto earlier = [](const Slot& a, const Slot& b) { return a.start < b.start; };
    // A stable sort keeps rows with equal stamps in file order, so the repeated-stamp check names
    // each later row against the first.
    if (!std::is_sorted(slots.begin(), slots.end(), earlier)) // files mostly are, and a sort takes memory
        std::stable_sort(slots.begin(), slots.end(), earlier);

    if (data_.form == FileForm::Long) {
        // The slots' length: the most frequent step between two time stamps.
        std::map<int, std::size_t> steps;
        for (std::size_t at = 1; at < slots.size(); ++at)
            if (slots[at].start != slots[at - 1].start)
                ++steps[slots[at].start - slots[at - 1].start];
        if (steps.empty())
            throw ReadError(tooFewSlots(), data_.headings);
        const auto most = std::max_element(
            steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        if (!dividesAnHour(most->first))
            throw ReadError(message::slotLength(most->first), data_.headings);
        data_.slotMinutes = most->first;
        // End-marked stamps are moved back one length to become starts; the first and last stamps
        // seen move too, so they stay comparable. Daily slots already hold their start.
        if (settings_.mark == SlotMark::End) {
            for (Slot& slot : slots)
                slot.start -= data_.slotMinutes;
            *firstStamp_ -= data_.slotMinutes;
            *lastStamp_ -= data_.slotMinutes;
        }
    }

    // A time stamp given twice: neither row is taken, and the slot is missing.
    // (The slots kept are moved forward in place, here and below.)
    std::size_t kept = 0;
    // Each run of equal starts is scanned together. Every row after the first in a run is named
    // against the first row's line, and a run of two or more keeps no slot: three rows at 10:00
    // give two problems and no slot.
    for (std::size_t at = 0; at < slots.size();) {
        std::size_t end = at + 1;
        while (end < slots.size() && slots[end].start == slots[at].start)
            ++end;
        for (std::size_t again = at + 1; again < end; ++again)
            problem(Problem::Kind::Repeated, slots[again].line, layout_->dateTime.value_or(layout_->date.value_or(0)),
                "同じ時刻が " + std::to_string(slots[at].line) + " 行目にもあります（どちらも使いません）");
        if (end - at == 1)
            slots[kept++] = slots[at];
        at = end;
    }
    slots.resize(kept);

    const int length = data_.slotMinutes;
    // Turns counts into kW·min: an energy is multiplied by 60, and a power by the slot's minutes.
    // With 30-minute slots, 0.5 kWh (count 5 at 1 decimal) becomes 300, i.e. 30.0, and 1 kW
    // becomes 30 as well.
    const std::int64_t toMinutes = data_.quantity == Quantity::Energy ? 60 : length;
    // The start of the last slot of LastYear's last day; no slot may begin after it.
    const Minute lastMinute = minuteOf(dayNumber({LastYear, 12, 31}), MinutesADay - length);
    const std::size_t stampColumn = layout_->dateTime.value_or(layout_->date.value_or(0));
    kept = 0;
    for (const Slot& slot : slots) {
        // With length 30, a start of 10:15 is off the grid and is named.
        if (minuteOfDay(slot.start) % length != 0) {
            problem(Problem::Kind::OtherLength, slot.line, stampColumn,
                std::to_string(length) + " 分のコマの区切りに合わない時刻です");
            continue;
        }
        if (slot.start < 0 || slot.start > lastMinute) {
            problem(Problem::Kind::OutsideCalendar, slot.line, stampColumn, "2000年から2050年までのコマではありません");
            continue;
        }
        const auto active = product(slot.active, toMinutes);
        const auto lag = product(slot.lag, toMinutes);
        const auto lead = product(slot.lead, toMinutes);
        if (!active || !lag || !lead) {
            problem(Problem::Kind::TooLarge, slot.line, stampColumn, "桁が多すぎて読めません");
            continue;
        }
        slots[kept++] = {slot.start, slot.line, *active, *lag, *lead};
    }
    slots.resize(kept);
    if (slots.empty())
        throw ReadError(tooFewSlots(), data_.headings);

    // The rows refused before the first slot kept and after the last stand
    // for slots missing as well, where they lie on the slots' grid.
    const auto onGrid = [&](Minute start) {
        return start >= 0 && start <= lastMinute && minuteOfDay(start) % length == 0;
    };
    // A refused row's stamp that lies on the grid and before the first kept slot moves firstSlot
    // back. For example, a refused 0:00 before a first kept slot at 1:00, with length 30, gives
    // firstSlot 0:00 and 2 missing slots; lastSlot is handled the same way.
    data_.firstSlot = onGrid(*firstStamp_) ? std::min(*firstStamp_, slots.front().start) : slots.front().start;
    data_.lastSlot = onGrid(*lastStamp_) ? std::max(*lastStamp_, slots.back().start) : slots.back().start;
    data_.missingSlots += static_cast<std::size_t>((slots.front().start - *data_.firstSlot) / length
        + (*data_.lastSlot - slots.back().start) / length);
    for (std::size_t at = 1; at < slots.size(); ++at) {
        // A 30-minute file with kept slots at 10:00 and 11:30 gives (90 / 30) − 1 = 2 missing. The
        // problem is named at the later row, and the range in its message runs from 10:30 to
        // 11:30.
        const Minute gap = (slots[at].start - slots[at - 1].start) / length - 1;
        if (gap <= 0)
            continue;
        data_.missingSlots += static_cast<std::size_t>(gap);
        problem(Problem::Kind::Missing, slots[at].line, stampColumn,
            std::to_string(gap) + " コマの記録がありません（" + minuteText(slots[at - 1].start + length) + " から "
                + minuteText(slots[at].start) + " まで）");
    }
    // The sort puts problems in line order, and the stable sort keeps the order they were found in
    // within one line.
    std::stable_sort(data_.problems.begin(), data_.problems.end(),
        [](const Problem& a, const Problem& b) { return a.line < b.line; });
    // data_ is moved out, so finish can be called only once per Reader.
    return std::move(data_);
}

} // namespace

IntervalData readIntervalRecords(const ReadSettings& settings, const std::vector<files::CsvRecord>& records)
{
    Reader reader(settings);
    // Copied because take clears the vector it is handed.
    std::vector<files::CsvRecord> copy = records;
    reader.take(copy);
    return reader.finish();
}

IntervalData readIntervalFile(std::string_view name, const ReadSettings& settings, files::ByteSource& input)
{
    Reader reader(settings);
    // The encoding is judged from the name, the setting and the input itself before any record is
    // read. Records then reach take in batches as they are parsed.
    const files::Encoding encoding = files::judgeInput(name, settings.encoding, input);
    files::readRecords(
        name, encoding, input, [&reader](std::vector<files::CsvRecord>& records) { reader.take(records); });
    return reader.finish();
}

} // namespace kandelo::interval

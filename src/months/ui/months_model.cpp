/*
 * Keeps the months table as rows of typed strings, shows the worked-out columns after them, and
 * runs computeMonths again after every change. An edit, a paste or a clear is turned into a list
 * of Change records, each holding a cell's text before and after, and pushed as one CellsCommand
 * on the undo stack. Both redo and undo go through apply, which grows the rows, writes the cells,
 * recomputes and emits edited. Rows only grow, to hold the typed months plus one empty row, with
 * at least twelve and at most MaxRows, until reset replaces them all.
 */
#include "months/ui/months_model.h"

#include "core/blanks.h"
#include "files/csv.h"
#include "forms/ui/qt_text.h"
#include "months/sheet.h"
#include "months/ui/months_texts.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

namespace kandelo::months {

namespace {

// The typed figures take the first columns, one for each Field, in Field's order.
constexpr int FigureColumns = int(FieldCount);
// The rows a table of months shows however few are typed: a year's.
constexpr int LeastRows = 12;

bool given(std::string_view cell)
{
    // A cell counts as typed once something other than blanks remains.
    return !core::trimmedBlanks(cell).empty();
}

// A cell as pasted: without white space at either end.
std::string pastedCell(const std::string& cell)
{
    return QString::fromStdString(cell).trimmed().toStdString();
}

} // namespace

// The cells one step of the user's changes, done and undone.
class MonthsModel::CellsCommand : public QUndoCommand {
public:
    // QUndoStack::push calls redo at once, so pushing a command is also what applies its changes.
    CellsCommand(MonthsModel& model, std::vector<Change> changes, const QString& name)
        : QUndoCommand(name)
        , model_(model)
        , changes_(std::move(changes))
    {
    }
    void redo() override { model_.apply(changes_, true); }
    void undo() override { model_.apply(changes_, false); }

private:
    MonthsModel& model_;
    std::vector<Change> changes_;
};

MonthsModel::MonthsModel(QObject* parent)
    : QAbstractTableModel(parent)
{
    // With no months typed, wantedRows(12) is max(12, 0 + 1) = 12 empty rows.
    growRows(LeastRows);
    recompute();
}

MonthsModel::~MonthsModel() = default;

void MonthsModel::reset(std::vector<Row> rows, std::vector<std::string> ownHeadings, PlanSettings settings)
{
    beginResetModel();
    // Commands already on the stack point at cells of the old rows, so they are dropped before
    // those rows are replaced.
    undoStack_.clear();
    ownHeadings_ = std::move(ownHeadings);
    rows_ = std::move(rows);
    // Worked from the new rows: if the last typed month is the 20th row, the table gets 21 rows;
    // if it is the 5th, it gets 12. Trailing empty rows beyond that are cut.
    rows_.resize(std::size_t(wantedRows(LeastRows)));
    for (Row& row : rows_)
        row.resize(std::size_t(typedColumns()));
    settings_ = std::move(settings);
    endResetModel();
    recompute();
}

int MonthsModel::typedColumns() const
{
    return FigureColumns + int(ownHeadings_.size());
}

std::size_t MonthsModel::monthCount() const
{
    // Searches back for the last row with a typed cell. If that is row 4, rend() - last is 5. With
    // nothing typed, last is rend() and the count is 0.
    const auto last = std::find_if(rows_.rbegin(), rows_.rend(), [](const Row& row) {
        return std::any_of(row.begin(), row.end(), [](const std::string& cell) { return given(cell); });
    });
    return std::size_t(rows_.rend() - last);
}

std::vector<MonthsModel::Row> MonthsModel::months() const
{
    return {rows_.begin(), rows_.begin() + std::ptrdiff_t(monthCount())};
}

void MonthsModel::setSettings(PlanSettings settings)
{
    settings_ = std::move(settings);
    recompute();
}

MonthsModel::Paste MonthsModel::paste(std::string_view cells, int row, int column)
{
    files::CsvReader reader('\t');
    reader.feed(cells);
    reader.finish();
    std::vector<std::vector<std::string>> lines;
    for (files::CsvRecord& record : reader.records())
        lines.push_back(std::move(record.fields));
    // A copied range ends in a line break, which reads as a final record with one empty field;
    // such records are dropped.
    while (!lines.empty() && lines.back() == std::vector<std::string>{std::string()})
        lines.pop_back();
    if (lines.empty())
        return Paste::Nothing;
    // A first line of headings places each column under the figure it names.
    std::vector<std::optional<int>> columns;
    for (const std::string& heading : lines.front()) {
        const std::optional<Field> field = fieldNamed(heading);
        columns.push_back(field ? std::optional(int(*field)) : std::nullopt);
    }
    // If any heading names a field, the heading line is not pasted, and the columns it does not
    // name are skipped. Otherwise the columns run on from the target column, as wide as the widest
    // line.
    if (std::any_of(columns.begin(), columns.end(), [](const std::optional<int>& at) { return at.has_value(); })) {
        lines.erase(lines.begin());
    } else {
        std::size_t widest = 0;
        for (const std::vector<std::string>& line : lines)
            widest = std::max(widest, line.size());
        columns.clear();
        for (std::size_t at = 0; at < widest; ++at)
            columns.push_back(column + int(at));
    }
    // Checked before any change is made: pasting 3 lines at row 10 needs 13 rows.
    if (std::size_t(row) + lines.size() > MaxRows)
        return Paste::TooManyMonths;
    std::vector<Change> changes;
    for (std::size_t line = 0; line < lines.size(); ++line)
        for (std::size_t at = 0; at < lines[line].size() && at < columns.size(); ++at)
            if (columns[at] && *columns[at] < typedColumns()) {
                const int to = row + int(line);
                // typed() gives an empty before for rows not yet present; apply grows the table to
                // hold them.
                changes.push_back({to, *columns[at], typed(to, *columns[at]), pastedCell(lines[line][at])});
            }
    push(std::move(changes), forms::qtText(window::PasteStep));
    return Paste::Placed;
}

void MonthsModel::clear(const QModelIndexList& cells)
{
    std::vector<Change> changes;
    for (const QModelIndex& cell : cells)
        if (cell.column() < typedColumns())
            changes.push_back({cell.row(), cell.column(), typed(cell.row(), cell.column()), {}});
    push(std::move(changes), forms::qtText(window::ClearStep));
}

void MonthsModel::push(std::vector<Change> changes, const QString& name)
{
    // Cells that would keep their text are dropped; if none are left, no undo step is made.
    std::erase_if(changes, [](const Change& change) { return change.before == change.after; });
    if (!changes.empty())
        undoStack_.push(new CellsCommand(*this, std::move(changes), name));
}

void MonthsModel::apply(const std::vector<Change>& changes, bool forward)
{
    int rows = rowCount();
    for (const Change& change : changes)
        rows = std::max(rows, change.row + 1);
    growRows(rows);
    for (const Change& change : changes)
        rows_[std::size_t(change.row)][std::size_t(change.column)] = forward ? change.after : change.before;
    // Grows again so that an empty row follows the last typed month. Rows emptied by undo stay in
    // the table.
    growRows(LeastRows);
    recompute();
    emit edited();
}

std::string MonthsModel::typed(int row, int column) const
{
    // Rows not yet in the table read as empty.
    return std::size_t(row) < rows_.size() ? rows_[std::size_t(row)][std::size_t(column)] : std::string();
}

int MonthsModel::wantedRows(int least) const
{
    // With 15 months typed and least 12, this gives max(12, 16) = 16, capped at MaxRows.
    return std::min(int(MaxRows), std::max(least, int(monthCount()) + 1));
}

void MonthsModel::growRows(int least)
{
    const int wanted = wantedRows(least);
    const int count = rowCount();
    if (wanted <= count)
        return;
    beginInsertRows({}, count, wanted - 1);
    rows_.resize(std::size_t(wanted), Row(std::size_t(typedColumns())));
    endInsertRows();
}

void MonthsModel::recompute()
{
    std::vector<MonthEntry> entries;
    for (const Row& row : months()) {
        MonthEntry entry;
        // Only the figure columns are worked out; the customer's own columns are left out.
        std::copy_n(row.begin(), FieldCount, entry.fields.begin());
        entries.push_back(std::move(entry));
    }
    result_ = computeMonths(entries, settings_);
    calculatedAt_ = QDateTime::currentDateTime();
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit resultChanged();
}

int MonthsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int MonthsModel::columnCount(const QModelIndex& parent) const
{
    // Typed columns, then ComputedCount worked-out columns, then one basic-charge column.
    return parent.isValid() ? 0 : typedColumns() + int(ComputedCount) + 1;
}

QVariant MonthsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int column = index.column();
    // Read-only columns are shaded with the window colour.
    if (role == Qt::BackgroundRole && column >= typedColumns())
        return QGuiApplication::palette().window();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    if (column < typedColumns())
        return forms::qtText(rows_[std::size_t(index.row())][std::size_t(column)]);
    // Rows past the result, such as the trailing empty row, show nothing in the worked-out
    // columns.
    if (std::size_t(index.row()) >= result_.rows.size())
        return QString();
    const MonthResult& month = result_.rows[std::size_t(index.row())];
    const std::size_t computed = std::size_t(column - typedColumns());
    // The one column past the ComputedCount columns is the basic charge.
    return forms::qtText(computed < ComputedCount ? month.cells[computed] : month.basicCharge);
}

QVariant MonthsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < FigureColumns)
        return forms::qtText(FieldHeadings[std::size_t(section)]);
    if (section < typedColumns())
        return forms::qtText(ownHeadings_[std::size_t(section - FigureColumns)]);
    const std::size_t computed = std::size_t(section - typedColumns());
    return forms::qtText(computed < ComputedCount ? ComputedHeadings[computed] : BasicChargeHeading);
}

Qt::ItemFlags MonthsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags shown = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return index.column() < typedColumns() ? shown | Qt::ItemIsEditable : shown;
}

bool MonthsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Worked-out columns are not editable, so edits to them are refused.
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // Each edit is one undo step; if the text does not change, push records nothing.
    push({{index.row(), index.column(), typed(index.row(), index.column()), value.toString().toStdString()}},
        forms::qtText(window::EditStep));
    return true;
}

} // namespace kandelo::months

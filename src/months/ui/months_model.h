#pragma once

#include "months/months_calc.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QUndoStack>

#include <string>
#include <string_view>
#include <vector>

namespace kandelo::months {

// The months of the window 月別の力率 and what they work out to. A row is a
// month, its columns in the window's order: the figures typed (in the order
// of Field), the customer's own columns, which take typing too, then the
// columns worked out, read-only. Each change is worked out at once, and the
// result is the one every output reads. An edit, a paste and a delete are
// each one step to undo.
class MonthsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // A month as typed: one text for each column typed into.
    using Row = std::vector<std::string>;

    explicit MonthsModel(QObject* parent = nullptr);
    ~MonthsModel() override;

    // The months anew, as a file holds them: their rows, the headings of the
    // customer's own columns and the settings. Nothing before it is undone.
    void reset(std::vector<Row> rows, std::vector<std::string> ownHeadings, PlanSettings settings);

    // The columns typed into: the figures, then the customer's own.
    int typedColumns() const;
    const std::vector<std::string>& ownHeadings() const { return ownHeadings_; }
    // The months typed, up to the last row with anything in it.
    std::vector<Row> months() const;

    const PlanSettings& settings() const { return settings_; }
    // Worked out again; no step to undo (a text box undoes its own typing).
    void setSettings(PlanSettings settings);

    const MonthsResult& result() const { return result_; }
    // When the result was worked out.
    const QDateTime& calculatedAt() const { return calculatedAt_; }

    QUndoStack& undoStack() { return undoStack_; }

    // Cells as a spreadsheet copies them (a tab between cells, a line a row,
    // a cell with a tab, a quote or a line break in quotes), placed from a
    // cell on, or, when the first line names figures, each column under the
    // figure it names. Nothing is placed when the months would not fit.
    enum class Paste { Placed, Nothing, TooManyMonths };
    Paste paste(std::string_view cells, int row, int column);
    // Empties the cells typed into among these.
    void clear(const QModelIndexList& cells);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // The months changed by the user: an edit, a paste or a delete, done, undone or done again.
    void edited();
    // Worked out anew, after any change.
    void resultChanged();

private:
    class CellsCommand;
    struct Change {
        int row;
        int column;
        std::string before;
        std::string after;
    };

    // One step of the user's: the cells that change, if any.
    void push(std::vector<Change> changes, const QString& name);
    void apply(const std::vector<Change>& changes, bool forward);
    std::string typed(int row, int column) const;
    // The rows up to the last with anything typed.
    std::size_t monthCount() const;
    // As many rows as the months typed take and one for the next month, at
    // least `least` and at most MaxRows.
    int wantedRows(int least) const;
    // Rows added up to wantedRows(least); a row once shown stays, as a sheet's does.
    void growRows(int least);
    void recompute();

    std::vector<Row> rows_; // typedColumns() cells each
    std::vector<std::string> ownHeadings_;
    PlanSettings settings_;
    MonthsResult result_;
    QDateTime calculatedAt_;
    QUndoStack undoStack_;
};

} // namespace kandelo::months

/*
 * Gives the months table a screen-reader view and its own keyboard handling. AccessibleTable,
 * installed once as a factory by the first MonthsTable made, numbers its children as a grid with
 * one extra row and column for the headings, so child (r + 1) × (columns + 1) + c + 1 is cell (r,
 * c). It makes an AccessibleCell only when one is asked for and keeps the cell's registered id
 * until the model's rows or columns change. Each cell reads its text, place and state from the
 * view and model through a QPointer. MonthsTable hands paste and Delete to callbacks from its
 * owner, and copies the selection itself.
 */
#include "months/ui/months_table.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QStyle>

#include <algorithm>

namespace kandelo::months {

namespace {

// A cell of the table, or of one of its headers, as a screen reader sees it.
// The table's children are numbered as QTableView numbers them in its
// events: the corner, the column headers, then each row's header and cells.
class AccessibleCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // A row or column of -1 stands for a heading, and both -1 for the corner; nothing is checked
    // here, since isValid is asked again on each call.
    AccessibleCell(QTableView* view, int row, int column)
        : view_(view)
        , row_(row)
        , column_(column)
    {
    }

    // The view may be gone, or the model may have lost rows since the cell was made. Only upper
    // bounds are checked, so headings pass: with 12 rows, row 12 fails while row -1 passes.
    bool isValid() const override { return view_ && row_ < rows() && column_ < columns(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    // For a MonthsTable this comes through the factory below, so it is the AccessibleTable that
    // holds this cell's id.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    // The corner, at (-1, -1), is a plain pane; row -1 gives column headings and column -1 gives
    // row headings.
    QAccessible::Role role() const override
    {
        if (row_ < 0)
            return column_ < 0 ? QAccessible::Pane : QAccessible::ColumnHeader;
        return column_ < 0 ? QAccessible::RowHeader : QAccessible::Cell;
    }

    // Name and Value give the same text. Headings come from the model's headerData and cells from
    // their display data; the corner has no text.
    QString text(QAccessible::Text kind) const override
    {
        if (!isValid() || (kind != QAccessible::Name && kind != QAccessible::Value))
            return {};
        if (row_ < 0 && column_ < 0)
            return {};
        if (row_ < 0)
            return view_->model()->headerData(column_, Qt::Horizontal).toString();
        if (column_ < 0)
            return view_->model()->headerData(row_, Qt::Vertical).toString();
        return index().data().toString();
    }

    // Only an editable cell takes a typed value; writes to headings or the corner are dropped.
    void setText(QAccessible::Text kind, const QString& text) override
    {
        if (isValid() && role() == QAccessible::Cell && kind == QAccessible::Value && editable())
            view_->model()->setData(index(), text);
    }

    // Headings are placed from their section's position in the header's viewport, and cells from
    // visualRect. Each is then mapped to screen coordinates, as the accessibility rects are given.
    QRect rect() const override
    {
        if (!isValid())
            return {};
        QRect area;
        if (row_ < 0 && column_ < 0)
            return {};
        if (row_ < 0) {
            const QHeaderView* header = view_->horizontalHeader();
            area = QRect(header->sectionViewportPosition(column_), 0, header->sectionSize(column_), header->height());
            return QRect(header->viewport()->mapToGlobal(area.topLeft()), area.size());
        }
        if (column_ < 0) {
            const QHeaderView* header = view_->verticalHeader();
            area = QRect(0, header->sectionViewportPosition(row_), header->width(), header->sectionSize(row_));
            return QRect(header->viewport()->mapToGlobal(area.topLeft()), area.size());
        }
        area = view_->visualRect(index());
        return QRect(view_->viewport()->mapToGlobal(area.topLeft()), area.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid() || role() != QAccessible::Cell)
            return state;
        // A cell scrolled out of the viewport reads as invisible.
        state.invisible = !view_->viewport()->rect().intersects(view_->visualRect(index()));
        const Qt::ItemFlags flags = index().flags();
        state.selectable = state.focusable = bool(flags & Qt::ItemIsSelectable);
        state.selected = isSelected();
        state.focused = view_->hasFocus() && view_->currentIndex() == index();
        state.editable = editable();
        // A cell the model lets be edited still reads read-only when the view allows no edit
        // triggers.
        state.readOnly = !state.editable;
        return state;
    }

    // Only true cells offer the table-cell interface; headings and the corner answer nullptr.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface && role() == QAccessible::Cell
            ? static_cast<QAccessibleTableCellInterface*>(this)
            : nullptr;
    }

    bool isSelected() const override { return isValid() && view_->selectionModel()->isSelected(index()); }
    // Column c's heading is child c + 1 in the grid's first row: column 2 is child 3.
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        return isValid() ? QList{parent()->child(column_ + 1)} : QList<QAccessibleInterface*>();
    }
    // Row r's heading opens grid row r + 1: with 4 columns, row 0's heading is child (0 + 1) × 5 =
    // 5.
    QList<QAccessibleInterface*> rowHeaderCells() const override
    {
        return isValid() ? QList{parent()->child((row_ + 1) * (columns() + 1))} : QList<QAccessibleInterface*>();
    }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    int rows() const { return view_->model()->rowCount(); }
    int columns() const { return view_->model()->columnCount(); }
    QModelIndex index() const { return view_->model()->index(row_, column_); }
    // Both the model's flag and the view's edit triggers must allow typing.
    bool editable() const
    {
        return (index().flags() & Qt::ItemIsEditable) && view_->editTriggers() != QAbstractItemView::NoEditTriggers;
    }

    // A QPointer, so a cell still registered after the view is destroyed turns invalid rather than
    // pointing at freed memory.
    QPointer<QTableView> view_;
    int row_;    // -1 for the column headers
    int column_; // -1 for the row headers
};

// The table as a screen reader sees it: the cells of AccessibleCell, made as
// they are asked for and kept until the table's rows or columns change.
class AccessibleTable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit AccessibleTable(QTableView* view)
        : QAccessibleWidget(view, QAccessible::Table)
    {
    }
    // Removes every cell interface this table registered.
    ~AccessibleTable() override { forgetCells(); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Includes the heading row and column: 12 rows by 4 columns give 13 × 5 = 65 children.
    int childCount() const override { return (rowCount() + 1) * (columnCount() + 1); }
    // Cached cells are found by id. A new cell's position comes from the index: with 4 columns,
    // index 7 gives row 7 / 5 - 1 = 0 and column 7 % 5 - 1 = 1, and index 0 is the corner. The new
    // cell is registered, and its id is kept in cells_.
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (const auto known = cells_.constFind(index); known != cells_.constEnd())
            return QAccessible::accessibleInterface(*known);
        auto* cell = new AccessibleCell(view(), index / (columnCount() + 1) - 1, index % (columnCount() + 1) - 1);
        cells_.insert(index, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || child->parent() != this)
            return -1;
        // The call is not const, hence the cast. Cells work out their index from row and column;
        // headings have no table-cell interface, so they are looked up in the cache.
        const QAccessibleTableCellInterface* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
        if (cell)
            return (cell->rowIndex() + 1) * (columnCount() + 1) + cell->columnIndex() + 1;
        for (auto at = cells_.constBegin(); at != cells_.constEnd(); ++at)
            if (QAccessible::accessibleInterface(at.value()) == child)
                return at.key();
        return -1;
    }
    // Screen coordinates are mapped into the viewport. Only cells are found, never headings.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = view()->indexAt(at);
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }
    // A cell counts as focused only while the view itself has focus.
    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        return view()->hasFocus() && current.isValid() ? cellAt(current.row(), current.column()) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // Bounds are checked first, then the same numbering as child is used, so cells are shared with
    // it.
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
            return nullptr;
        return child((row + 1) * (columnCount() + 1) + column + 1);
    }
    int selectedCellCount() const override { return int(view()->selectionModel()->selectedIndexes().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : view()->selectionModel()->selectedIndexes())
            cells << cellAt(index.row(), index.column());
        return cells;
    }
    QString columnDescription(int column) const override
    {
        return view()->model()->headerData(column, Qt::Horizontal).toString();
    }
    QString rowDescription(int row) const override { return view()->model()->headerData(row, Qt::Vertical).toString(); }
    int columnCount() const override { return view()->model()->columnCount(); }
    int rowCount() const override { return view()->model()->rowCount(); }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    QList<int> selectedColumns() const override
    {
        QList<int> columns;
        for (const QModelIndex& index : view()->selectionModel()->selectedColumns())
            columns << index.column();
        return columns;
    }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        for (const QModelIndex& index : view()->selectionModel()->selectedRows())
            rows << index.row();
        return rows;
    }
    bool isColumnSelected(int column) const override { return view()->selectionModel()->isColumnSelected(column); }
    bool isRowSelected(int row) const override { return view()->selectionModel()->isRowSelected(row); }
    bool selectRow(int row) override { return select(row, QItemSelectionModel::Select | QItemSelectionModel::Rows); }
    bool selectColumn(int column) override
    {
        return select(column, QItemSelectionModel::Select | QItemSelectionModel::Columns);
    }
    bool unselectRow(int row) override
    {
        return select(row, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    }
    bool unselectColumn(int column) override
    {
        return select(column, QItemSelectionModel::Deselect | QItemSelectionModel::Columns);
    }
    // Child numbers depend on columnCount, so any change to rows or columns makes the cache stale.
    void modelChange(QAccessibleTableModelChangeEvent*) override { forgetCells(); }

private:
    QTableView* view() const { return static_cast<QTableView*>(widget()); }

    // The index is built in row 0 or column 0. The Rows or Columns flag makes the selection model
    // take in the whole line. A line out of range gives an invalid index and false.
    bool select(int at, QItemSelectionModel::SelectionFlags flags)
    {
        const bool rows = flags & QItemSelectionModel::Rows;
        const QModelIndex index = view()->model()->index(rows ? at : 0, rows ? 0 : at);
        if (!index.isValid())
            return false;
        view()->selectionModel()->select(index, flags);
        return true;
    }

    // Deleting every id lets the next child call rebuild cells with the current counts.
    void forgetCells()
    {
        for (const QAccessible::Id id : std::as_const(cells_))
            QAccessible::deleteAccessibleInterface(id);
        cells_.clear();
    }

    // Mutable because child is const yet fills the cache.
    mutable QHash<int, QAccessible::Id> cells_; // by the index of the child
};

// Qt calls this for each object it needs an interface for. Any other class gets nullptr, so Qt's
// other factories and defaults handle it.
QAccessibleInterface* accessibleMonthsTable(const QString& className, QObject* object)
{
    if (className == QLatin1String(MonthsTable::staticMetaObject.className()))
        return new AccessibleTable(static_cast<MonthsTable*>(object));
    return nullptr;
}

} // namespace

MonthsTable::MonthsTable(std::function<void()> paste, std::function<void()> clear, QWidget* parent)
    : QTableView(parent)
    , paste_(std::move(paste))
    , clear_(std::move(clear))
{
    // The function-local static runs the install once per process, on the first table built.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleMonthsTable);
        return true;
    }();
    Q_UNUSED(installed);
    // Tab leaves the table instead of moving between its cells.
    setTabKeyNavigation(false);
    // Headings wrap onto several lines while cell text stays on one line.
    horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    setWordWrap(false);
}

QSize MonthsTable::minimumSizeHint() const
{
    // For example, a frame of 1, a header of 40, sections of 30 and a scroll bar of 16 give 2 + 40
    // + 180 + 16 = 238 pixels. The base hint is kept when it is taller.
    constexpr int LeastRows = 6;
    QSize least = QTableView::minimumSizeHint();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    least.setHeight(std::max(least.height(),
        2 * frameWidth() + horizontalHeader()->sizeHint().height() + LeastRows * verticalHeader()->defaultSectionSize()
            + scrollBar));
    return least;
}

void MonthsTable::keyPressEvent(QKeyEvent* event)
{
    // Paste and Copy are caught before QTableView sees them; the paste itself is the owner's
    // callback.
    if (event->matches(QKeySequence::Paste)) {
        paste_();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        return;
    }
    // While a cell's editor is open, Delete goes on to the editor, so it still removes characters
    // there.
    if (event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState) {
        clear_();
        return;
    }
    QTableView::keyPressEvent(event);
}

// The cells chosen, as a spreadsheet takes them: a line a row, a tab between
// cells, from the top left of the selection to its bottom right.
void MonthsTable::copySelection() const
{
    // selectedIndexes comes in no set order, so the bounding box is worked out first.
    const QModelIndexList chosen = selectionModel()->selectedIndexes();
    if (chosen.isEmpty())
        return;
    // Start beyond every real index, so the first selected cell sets all four bounds.
    int top = model()->rowCount(), bottom = -1, left = model()->columnCount(), right = -1;
    for (const QModelIndex& index : chosen) {
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, index.column());
        right = std::max(right, index.column());
    }
    QStringList lines;
    for (int row = top; row <= bottom; ++row) {
        QStringList cells;
        for (int column = left; column <= right; ++column) {
            const QModelIndex index = model()->index(row, column);
            // Unchosen cells inside the box become empty, so columns stay aligned. Choosing a at
            // (0,0) and f at (1,2) copies "a\t\t" and "\t\tf".
            cells << (selectionModel()->isSelected(index) ? index.data().toString() : QString());
        }
        lines << cells.join(u'\t');
    }
    // Each row, the last one too, ends with a newline.
    QGuiApplication::clipboard()->setText(lines.join(u'\n') + u'\n');
}

} // namespace kandelo::months

/*
 * Serves a table of strings to Qt views. setRows replaces all rows inside a model reset. data
 * answers the display, edit, tooltip, alignment and screen-reader roles from the stored strings. A
 * value typed into the single editable column is not stored: it is passed on through edited(), and
 * the caller must call setRows again for it to show.
 */
#include "forms/ui/text_table_model.h"

namespace kandelo::forms {

TextTableModel::TextTableModel(QStringList headings, std::vector<int> textColumns, QObject* parent)
    : QAbstractTableModel(parent)
    , headings_(std::move(headings))
    , textColumns_(std::move(textColumns))
{
}

void TextTableModel::setRows(std::vector<QStringList> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int TextTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int TextTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(headings_.size());
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QStringList& row = rows_[std::size_t(index.row())];
    // A row shorter than the headings reads as empty in its missing columns instead of indexing
    // past its end.
    const QString text = index.column() < row.size() ? row[index.column()] : QString();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text;
    case Qt::AccessibleTextRole:
        // In an item list, each column after the first is read under the row's first cell;
        // otherwise it is read under its heading. For example, heading "kWh" and text "12" read as
        // "kWh：12".
        return (itemList_ && index.column() > 0 ? row.value(0) : headings_[index.column()]) + u'：' + text;
    case Qt::ToolTipRole: // words that may be cut by their column
        return isTextColumn(index.column()) && !text.isEmpty() ? QVariant(text) : QVariant();
    case Qt::TextAlignmentRole:
        return isTextColumn(index.column()) ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                            : int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section >= 0 && section < headings_.size() ? QVariant(headings_[section]) : QVariant();
}

Qt::ItemFlags TextTableModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // editableColumn_ starts at -1, which no valid index matches, so nothing is editable until
    // setEditableColumn is called.
    return index.isValid() && index.column() == editableColumn_ ? flags | Qt::ItemIsEditable : flags;
}

bool TextTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || index.column() != editableColumn_)
        return false;
    // The stored rows stay unchanged even though true is returned; the typed text appears only
    // after the listener supplies new rows.
    emit edited(index.row(), value.toString());
    return true;
}

} // namespace kandelo::forms

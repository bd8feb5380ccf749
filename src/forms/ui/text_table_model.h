#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace kandelo::forms {

// A table of texts a view observes, filled whole from a result: its columns
// of words left-aligned, its figures right-aligned, each cell read to a
// screen reader under its heading. A column the user may type into is not
// changed in place: what is typed is told, and the rows come again from the
// result worked out with it.
class TextTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // `textColumns`: the columns of words, left-aligned; the others hold figures.
    TextTableModel(QStringList headings, std::vector<int> textColumns, QObject* parent = nullptr);

    void setRows(std::vector<QStringList> rows);
    // The column the user types into, told by edited().
    void setEditableColumn(int column) { editableColumn_ = column; }
    // Each row an item, named by its first column: a screen reader reads a
    // value with its item's name rather than its column's heading.
    void setItemList() { itemList_ = true; }
    const std::vector<QStringList>& rows() const { return rows_; }
    const QStringList& headings() const { return headings_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    void edited(int row, const QString& text);

private:
    bool isTextColumn(int column) const
    {
        return std::find(textColumns_.begin(), textColumns_.end(), column) != textColumns_.end();
    }

    QStringList headings_;
    std::vector<int> textColumns_;
    std::vector<QStringList> rows_;
    int editableColumn_ = -1;
    bool itemList_ = false;
};

} // namespace kandelo::forms

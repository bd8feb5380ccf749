#pragma once

#include "interval/captions.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <algorithm>
#include <vector>

// The tables of the window 時間帯別の力率 as models its views observe: the
// months' rows, the light-load check of each capacity and the plan, each
// filled from one result. The one column the user may type into (the bill's
// power factor of each month) is not changed in place: what is typed is told,
// and the rows come again from the result worked out with it.

namespace kandelo::interval {

struct IntervalResult;
struct BankResult;

class TextTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // `textColumns`: the columns of words, left-aligned; the others hold figures.
    TextTableModel(QStringList headings, std::vector<int> textColumns, QObject* parent = nullptr);

    void setRows(std::vector<QStringList> rows);
    // The column the user types into, told by edited().
    void setEditableColumn(int column) { editableColumn_ = column; }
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
};

// The months' table is the months' columns of the command line with the
// bill's power factor, as typed, beside the one rebuilt.
inline constexpr int BillTableColumn = int(MonthColumn::BilledPf) + 1;
constexpr int monthTableColumn(MonthColumn column)
{
    return int(column) + (int(column) >= BillTableColumn ? 1 : 0);
}

// The headings of each table, and its rows read from a result.
QStringList monthHeadings();
QStringList checkHeadings();
QStringList planHeadings();

// The models of a result, caption by caption as captions.h names them.
TextTableModel* newMonthsModel(QObject* parent);
TextTableModel* newChecksModel(QObject* parent);
TextTableModel* newPlanModel(QObject* parent);
// An automatic bank's: each month's billed power factor with it beside the
// present one, and its plan with the controller's settings.
TextTableModel* newBankMonthsModel(QObject* parent);
QStringList bankMonthHeadings();

std::vector<QStringList> monthRows(const IntervalResult& result);
std::vector<QStringList> checkRows(const IntervalResult& result);
std::vector<QStringList> planRows(const IntervalResult& result);
std::vector<QStringList> bankMonthRows(const IntervalResult& result, const BankResult& bank);
std::vector<QStringList> bankPlanRows(const BankResult& bank);

} // namespace kandelo::interval

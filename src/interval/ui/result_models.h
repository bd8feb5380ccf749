#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

// The tables of the window 時間帯別の力率 as models its views observe: the
// months' rows, the light-load check of each capacity and the plan, each
// filled from one result and never edited in place.

namespace kandelo::interval {

struct IntervalResult;

class TextTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // `textColumns`: the columns of words, left-aligned; the others hold figures.
    TextTableModel(QStringList headings, std::vector<int> textColumns, QObject* parent = nullptr);

    void setRows(std::vector<QStringList> rows);
    const std::vector<QStringList>& rows() const { return rows_; }
    const QStringList& headings() const { return headings_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList headings_;
    std::vector<int> textColumns_;
    std::vector<QStringList> rows_;
};

// The headings of each table, and its rows read from a result.
QStringList monthHeadings();
QStringList checkHeadings();
QStringList planHeadings();

// The models of a result, caption by caption as captions.h names them.
TextTableModel* newMonthsModel(QObject* parent);
TextTableModel* newChecksModel(QObject* parent);
TextTableModel* newPlanModel(QObject* parent);

std::vector<QStringList> monthRows(const IntervalResult& result);
std::vector<QStringList> checkRows(const IntervalResult& result);
std::vector<QStringList> planRows(const IntervalResult& result);

} // namespace kandelo::interval

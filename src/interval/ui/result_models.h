#pragma once

#include "forms/ui/text_table_model.h"
#include "interval/captions.h"

#include <QStringList>

#include <vector>

// The tables of the window 時間帯別の力率 as models its views observe: the
// months' rows, the light-load check of each capacity and the plan, each
// filled from one result. The one column the user may type into (the bill's
// power factor of each month) is not changed in place: what is typed is told,
// and the rows come again from the result worked out with it.

namespace kandelo::interval {

struct IntervalResult;
struct BankResult;

using forms::TextTableModel;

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

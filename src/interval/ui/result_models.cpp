/*
 * Builds the headings, the models and the row text of the interval window's tables (the months,
 * the light-load check of each capacity, the plan, and an automatic bank's months and plan) from
 * an IntervalResult and a BankResult. Each heading list is paired with a row builder that yields
 * one cell per heading in the same order. The months table gains one column, the bill's power
 * factor as typed, inserted at BillTableColumn in both headings and rows. Bank rows stay empty
 * until the bank has been worked out.
 */
#include "interval/ui/result_models.h"

#include "forms/ui/qt_text.h"
#include "interval/analysis.h"
#include "interval/bank.h"
#include "interval/captions.h"
#include "months/captions.h"
#include "months/months_calc.h"

#include <algorithm>

namespace kandelo::interval {

namespace {

using forms::qtText;

// Standard falls through to the return after the switch, so any kind not listed also gets the
// standard caption.
QString kindText(CapacityCheck::Kind kind)
{
    switch (kind) {
    case CapacityCheck::Kind::Connected:
        return qtText(ConnectedText);
    case CapacityCheck::Kind::Typed:
        return qtText(TypedText);
    case CapacityCheck::Kind::Standard:
        break;
    }
    return qtText(StandardText);
}

} // namespace

QStringList monthHeadings()
{
    QStringList headings;
    for (const std::string_view heading : MonthHeadings)
        headings << qtText(heading);
    // The typed bill column goes just after the rebuilt billed power factor. If BilledPf were
    // column 3, it would land at 4 and the later headings would move up one, as monthTableColumn
    // expects.
    headings.insert(BillTableColumn, qtText(months::FieldHeadings[std::size_t(months::Field::BilledPf)]));
    return headings;
}

QStringList checkHeadings()
{
    return {qtText(CheckKindCaption), qtText(CheckCapacityCaption), qtText(CheckDayCaption), qtText(CheckNightCaption),
        qtText(CheckDayOffCaption), qtText(CheckShareCaption), qtText(CheckWorstCaption), qtText(CheckWhenCaption)};
}

QStringList planHeadings()
{
    return {qtText(PlanItemCaption), qtText(PlanValueCaption)};
}

TextTableModel* newMonthsModel(QObject* parent)
{
    auto* model = new TextTableModel(
        monthHeadings(), {monthTableColumn(MonthColumn::Label), monthTableColumn(MonthColumn::Notes)}, parent);
    // Only the typed bill column takes input; what is typed reaches the window, and the rows are
    // rebuilt from the new result.
    model->setEditableColumn(BillTableColumn);
    return model;
}

QStringList bankMonthHeadings()
{
    // These lead with the months table's label and rebuilt power factor, and the rest must match
    // the cell order bankMonthRows appends.
    QStringList headings{qtText(MonthHeadings[std::size_t(MonthColumn::Label)]),
        qtText(MonthHeadings[std::size_t(MonthColumn::BilledPf)])};
    for (const std::string_view heading : BankHeadings)
        headings << qtText(heading);
    return headings << qtText(FixedAloneYenCaption) << qtText(BankYenCaption);
}

TextTableModel* newBankMonthsModel(QObject* parent)
{
    return new TextTableModel(bankMonthHeadings(), {0}, parent);
}

TextTableModel* newChecksModel(QObject* parent)
{
    return new TextTableModel(checkHeadings(), {0, 7}, parent);
}

TextTableModel* newPlanModel(QObject* parent)
{
    auto* model = new TextTableModel(planHeadings(), {0}, parent);
    model->setItemList();
    return model;
}

std::vector<QStringList> monthRows(const IntervalResult& result)
{
    std::vector<QStringList> rows;
    for (const MonthResult& month : result.months) {
        QStringList row;
        for (const std::string& cell : month.cells)
            row << QString::fromStdString(cell);
        // A month with no bill gets an empty cell, so every row keeps the same width as its
        // headings.
        row.insert(BillTableColumn, QString::fromStdString(month.bill.value_or(std::string())));
        rows.push_back(row);
    }
    return rows;
}

std::vector<QStringList> bankMonthRows(const IntervalResult& result, const BankResult& bank)
{
    std::vector<QStringList> rows;
    // An empty table means the bank has not been worked out.
    if (!bank.workedOut)
        return rows;
    // Walks only as far as the shorter of the two month lists, so a mismatch in length drops the
    // extra months instead of reading past the end.
    for (std::size_t at = 0; at < result.months.size() && at < bank.months.size(); ++at) {
        const MonthResult& month = result.months[at];
        QStringList row{QString::fromStdString(month.cells[std::size_t(MonthColumn::Label)]),
            QString::fromStdString(month.cells[std::size_t(MonthColumn::BilledPf)])};
        for (const std::string& cell : bank.months[at].cells)
            row << QString::fromStdString(cell);
        // The fixed-alone yen comes before the bank yen, as in the headings; a figure that is
        // absent leaves a blank cell.
        for (const std::optional<double>& yen : {bank.months[at].fixedAloneYen, bank.months[at].bankYen})
            row << (yen ? QString::fromStdString(months::yenFigure(*yen)) : QString());
        rows.push_back(row);
    }
    return rows;
}

std::vector<QStringList> bankPlanRows(const BankResult& bank)
{
    std::vector<QStringList> rows;
    if (!bank.workedOut)
        return rows;
    // The bank's own items are listed first and the controller's settings after them.
    for (const std::vector<PlanItem>* items : {&bank.items, &bank.controller})
        for (const PlanItem& item : *items)
            rows.push_back({QString::fromStdString(item.caption), QString::fromStdString(item.value)});
    return rows;
}

std::vector<QStringList> checkRows(const IntervalResult& result)
{
    std::vector<QStringList> rows;
    for (const CapacityCheck& check : result.checks)
        rows.push_back({kindText(check.kind), QString::fromStdString(check.capacity), QString::number(check.leadingDay),
            QString::number(check.leadingNight), QString::number(check.leadingDayOff),
            QString::fromStdString(check.share), QString::fromStdString(check.worstLead),
            check.worstLeadAt ? QString::fromStdString(minuteText(*check.worstLeadAt)) : QString()});
    return rows;
}

std::vector<QStringList> planRows(const IntervalResult& result)
{
    std::vector<QStringList> rows;
    for (const PlanItem& item : result.items)
        rows.push_back({QString::fromStdString(item.caption), QString::fromStdString(item.value)});
    return rows;
}

} // namespace kandelo::interval

#include "interval/ui/result_models.h"

#include "interval/analysis.h"
#include "interval/bank.h"
#include "interval/captions.h"
#include "months/captions.h"
#include "months/months_calc.h"

#include <algorithm>

namespace kandelo::interval {

namespace {

QString q(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString kindText(CapacityCheck::Kind kind)
{
    switch (kind) {
    case CapacityCheck::Kind::Connected:
        return q(ConnectedText);
    case CapacityCheck::Kind::Typed:
        return q(TypedText);
    case CapacityCheck::Kind::Standard:
        break;
    }
    return q(StandardText);
}

} // namespace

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
    const QString text = index.column() < row.size() ? row[index.column()] : QString();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text;
    case Qt::AccessibleTextRole:
        return headings_[index.column()] + u'：' + text;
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
    return index.isValid() && index.column() == editableColumn_ ? flags | Qt::ItemIsEditable : flags;
}

bool TextTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || index.column() != editableColumn_)
        return false;
    emit edited(index.row(), value.toString());
    return true;
}

QStringList monthHeadings()
{
    QStringList headings;
    for (const std::string_view heading : MonthHeadings)
        headings << q(heading);
    headings.insert(BillTableColumn, q(months::FieldHeadings[std::size_t(months::Field::BilledPf)]));
    return headings;
}

QStringList checkHeadings()
{
    return {q(CheckKindCaption), q(CheckCapacityCaption), q(CheckDayCaption), q(CheckNightCaption),
        q(CheckDayOffCaption), q(CheckShareCaption), q(CheckWorstCaption), q(CheckWhenCaption)};
}

QStringList planHeadings()
{
    return {q(PlanItemCaption), q(PlanValueCaption)};
}

TextTableModel* newMonthsModel(QObject* parent)
{
    auto* model = new TextTableModel(
        monthHeadings(), {monthTableColumn(MonthColumn::Label), monthTableColumn(MonthColumn::Notes)}, parent);
    model->setEditableColumn(BillTableColumn);
    return model;
}

QStringList bankMonthHeadings()
{
    QStringList headings{q(MonthHeadings[std::size_t(MonthColumn::Label)]),
        q(MonthHeadings[std::size_t(MonthColumn::BilledPf)])};
    for (const std::string_view heading : BankHeadings)
        headings << q(heading);
    return headings << q(FixedAloneYenCaption) << q(BankYenCaption);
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
    return new TextTableModel(planHeadings(), {0}, parent);
}

std::vector<QStringList> monthRows(const IntervalResult& result)
{
    std::vector<QStringList> rows;
    for (const MonthResult& month : result.months) {
        QStringList row;
        for (const std::string& cell : month.cells)
            row << QString::fromStdString(cell);
        row.insert(BillTableColumn, QString::fromStdString(month.bill.value_or(std::string())));
        rows.push_back(row);
    }
    return rows;
}

std::vector<QStringList> bankMonthRows(const IntervalResult& result, const BankResult& bank)
{
    std::vector<QStringList> rows;
    if (!bank.workedOut)
        return rows;
    for (std::size_t at = 0; at < result.months.size() && at < bank.months.size(); ++at) {
        const MonthResult& month = result.months[at];
        QStringList row{QString::fromStdString(month.cells[std::size_t(MonthColumn::Label)]),
            QString::fromStdString(month.cells[std::size_t(MonthColumn::BilledPf)])};
        for (const std::string& cell : bank.months[at].cells)
            row << QString::fromStdString(cell);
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

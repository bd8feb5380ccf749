/*
 * Keeps a two-column table of the plan's captions and values in step with the months' result: the
 * constructor fills it once, and it is filled again each time the months' model reports a new
 * result.
 */
#include "months/ui/months_plan_model.h"

#include "forms/ui/qt_text.h"
#include "months/ui/months_model.h"
#include "months/ui/months_texts.h"

namespace kandelo::months {

using forms::qtText;

MonthsPlanModel::MonthsPlanModel(const MonthsModel& months, QObject* parent)
    : TextTableModel({qtText(window::PlanItemHeading), qtText(window::PlanValueHeading)}, {0}, parent)
    , months_(months)
{
    setItemList();
    connect(&months, &MonthsModel::resultChanged, this, &MonthsPlanModel::follow);
    follow();
}

void MonthsPlanModel::follow()
{
    std::vector<QStringList> rows;
    for (const PlanItem& item : months_.result().items)
        rows.push_back({qtText(item.caption), qtText(item.value)});
    setRows(std::move(rows));
}

} // namespace kandelo::months

/*
 * A widget that paints both month charts side by side from the model's current result, with the
 * same paint functions as the report, and repaints whenever the result changes.
 */
#include "months/ui/months_charts_view.h"

#include "forms/ui/qt_text.h"
#include "months/ui/months_charts.h"
#include "months/ui/months_model.h"
#include "months/ui/months_texts.h"

#include <QPainter>

namespace kandelo::months {

MonthsChartsView::MonthsChartsView(const MonthsModel& model, QWidget* parent)
    : QWidget(parent)
    , model_(model)
{
    setMinimumHeight(220);
    setAccessibleName(forms::qtText(window::ChartsName));
    setFocusPolicy(Qt::StrongFocus);
    // qOverload selects the argument-free update, so each new result schedules a repaint.
    connect(&model, &MonthsModel::resultChanged, this, qOverload<>(&QWidget::update));
}

void MonthsChartsView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // A dotted frame shows focus, inset so the pen stays inside the widget.
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight().color(), 0, Qt::DotLine));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -2, -2));
    }
    const QRectF area = QRectF(rect()).adjusted(8, 8, -8, -8);
    // An 8-pixel margin all round and a 16-pixel gap between the charts; each gets half of what
    // remains.
    const qreal half = (area.width() - 16) / 2;
    paintPowerFactorChart(painter, QRectF(area.left(), area.top(), half, area.height()), model_.result(), font());
    paintNeedChart(painter, QRectF(area.left() + half + 16, area.top(), half, area.height()), model_.result(), font());
}

} // namespace kandelo::months

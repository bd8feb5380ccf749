#pragma once

#include <QRectF>

class QFont;
class QPainter;

namespace kandelo::months {

struct MonthsResult;

// The two charts of the months, drawn alike on the window, a PDF and a
// printer, in black and white: the power factor billed by month (present,
// fixed only, fixed and automatic, each with its own line and marker; the
// basis and the target as lines), and the capacity each month needs against
// the fixed part and the whole bank.
void paintPowerFactorChart(QPainter& painter, const QRectF& area, const MonthsResult& result, const QFont& font);
void paintNeedChart(QPainter& painter, const QRectF& area, const MonthsResult& result, const QFont& font);

// The scale of the need chart up to `top` (0 or more): a round step, 1, 2 or
// 5 times a power of ten, and the count of steps from 0 that reach it, at
// most five; where no such step and its multiples are doubles (near the
// least and the largest double), one step of `top` itself.
struct ChartScale {
    double step = 1;
    int steps = 1;
};
ChartScale needScale(double top);

} // namespace kandelo::months

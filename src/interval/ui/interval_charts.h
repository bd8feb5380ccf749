#pragma once

#include "interval/civil_time.h"

#include <QRectF>

class QFont;
class QPainter;

namespace kandelo::interval {

struct BankResult;
struct IntervalData;
struct IntervalResult;

// The pictures of the interval data, drawn alike on a window, a PDF and a
// printer through any painter, and legible in black and white: each series
// has its own line style, leading is told by a pattern or a marker as well
// as by its shade, and every scale's figures are spaced so that none is
// printed over another.

// Active power (kW, a solid line) and power factor (％, dashed, a hollow
// triangle where the span leads) from `from` to `to`: a day, a week, a
// month or the whole file; with a bank worked out on the same data, its
// steps connected as a band along the bottom (shaded where they stay in
// over a span, hatched up to the most they reach in it).
void paintTimeChart(QPainter& painter, const QRectF& area, const IntervalData& data, Minute from, Minute to,
    const QFont& font, const BankResult* bank = nullptr);

// The billed power factor of each month with the capacitor connected as
// recorded (solid, filled circles), the fixed part alone (dashed, hollow
// squares) and the fixed part and the steps (thick, filled triangles), with
// the basis of the tariff rule (dotted) and the target (dash-dotted) as
// labelled lines.
void paintBankChart(
    QPainter& painter, const QRectF& area, const IntervalResult& result, const BankResult& bank, const QFont& font);

// The reactive power as measured, with the capacitor connected, by weekday
// (Monday to Sunday, then holidays) and time of day: lagging cells shaded,
// leading cells shaded and cross-hatched.
void paintReactiveMap(QPainter& painter, const QRectF& area, const IntervalResult& result, const QFont& font);

// The load's own reactive power at light load, largest first over the share
// of light-load time, with the capacitor connected (a solid line) and the
// capacity that can stay connected (dashed) across it.
void paintLightLoadChart(QPainter& painter, const QRectF& area, const IntervalResult& result, const QFont& font);

} // namespace kandelo::interval

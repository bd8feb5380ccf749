/*
 * Draws the two month charts with a QPainter, alike on any paint device. Each public paint
 * function keeps only the computed months, has drawFrame draw the title, legend, month labels and
 * ticks and return the plotting rectangle, then maps its values to heights by its own scale and
 * draws the scale's steps, level lines and the data as lines or bars. Both paint functions save
 * the painter on entry and restore it at the end, so the caller's pen, brush and render hints come
 * back as they were. needScale picks the need chart's round step; the power factor chart picks its
 * own step.
 */
#include "months/ui/months_charts.h"

#include "core/display_pattern.h"
#include "months/months_calc.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace kandelo::months {

namespace {

// A computed month's label, converted once, with a pointer into result.rows that stays valid only
// while that MonthsResult lives and its rows are left alone.
struct Plotted {
    QString label;
    const MonthResult* month;
};

// Keeps only Computed months, in the result's order; a month's index here, not in result.rows,
// gives its slot along the bottom, so other kinds of row leave no gap.
std::vector<Plotted> computedMonths(const MonthsResult& result)
{
    std::vector<Plotted> months;
    for (const MonthResult& month : result.rows)
        if (month.kind == MonthResult::Kind::Computed)
            months.push_back({QString::fromStdString(month.label), &month});
    return months;
}

enum class Marker { Circle, Square, Triangle };

// The marker fills a square of side `size` centred on `at`: the circle filled black, the square
// and triangle filled white so they show over the lines beneath them.
void drawMarker(QPainter& painter, QPointF at, qreal size, Marker marker)
{
    const QRectF box(at.x() - size / 2, at.y() - size / 2, size, size);
    switch (marker) {
    case Marker::Circle:
        painter.setBrush(Qt::black);
        painter.drawEllipse(box);
        break;
    case Marker::Square:
        painter.setBrush(Qt::white);
        painter.drawRect(box);
        break;
    case Marker::Triangle:
        painter.setBrush(Qt::white);
        painter.drawPolygon(QPolygonF{{box.center().x(), box.top()}, box.bottomRight(), box.bottomLeft()});
        break;
    }
    // The brush is cleared so later rectangles and paths drawn with this painter are not filled.
    painter.setBrush(Qt::NoBrush);
}

using LegendEntry = std::tuple<QString, Qt::PenStyle, std::optional<Marker>>;

// The legend from `top`, on as many lines as the width needs, an entry never
// broken. Returns its bottom.
qreal drawLegend(
    QPainter& painter, const QRectF& area, qreal top, const QFont& font, const std::vector<LegendEntry>& entries)
{
    const QFontMetricsF metrics(font, painter.device());
    const qreal line = metrics.height();
    qreal x = area.left();
    qreal y = top;
    for (const auto& [text, style, marker] : entries) {
        // An entry is a sample line two line-heights long, a 0.3 line gap, then its text; with a
        // 10-unit line and a 40-unit text it takes 63 units.
        const qreal width = line * 2.3 + metrics.horizontalAdvance(text);
        // Wraps only when the line already holds an entry, so an entry wider than the area goes
        // alone on a line instead of starting an empty one.
        if (x > area.left() && x + width > area.right()) {
            x = area.left();
            y += line;
        }
        painter.setPen(QPen(Qt::black, line / 8, style));
        painter.drawLine(QPointF(x, y + line / 2), QPointF(x + line * 2, y + line / 2));
        if (marker) {
            painter.setPen(QPen(Qt::black, line / 12));
            drawMarker(painter, QPointF(x + line, y + line / 2), line * 0.45, *marker);
        }
        painter.setPen(Qt::black);
        painter.drawText(QRectF(x + line * 2.3, y, width - line * 2.3, line), Qt::AlignLeft | Qt::AlignVCenter, text);
        x += width + line * 0.7;
    }
    return y + line;
}

// The frame of a chart: its title and legend above, the axes' room at the
// left, room at the right for the levels' labels, and the months along the
// bottom. Returns the plotting area.
QRectF drawFrame(QPainter& painter, const QRectF& area, const QString& title, const std::vector<LegendEntry>& legend,
    const std::vector<Plotted>& months, const QFont& font, qreal leftRoom, qreal rightRoom = 0)
{
    const QFontMetricsF metrics(font, painter.device());
    const qreal line = metrics.height();
    painter.setFont(font);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), line), Qt::AlignLeft | Qt::AlignVCenter, title);
    // Below the legend, room for half the top figure of the scale and a gap.
    const qreal top = drawLegend(painter, area, area.top() + line * 1.2, font, legend) + line * 0.8;
    // The plot keeps `leftRoom` for the scale's figures and at least one line on the right even
    // when there are no level labels; 1.8 lines at the bottom hold the ticks and the month labels.
    const QRectF plot(area.left() + leftRoom, top, area.width() - leftRoom - std::max(line, rightRoom),
        area.bottom() - line * 1.8 - top);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(plot);
    // The months' labels under their slots, below the scale's lowest figure,
    // each whole with a gap to the next: every month's, or every second,
    // third, fourth, sixth, twelfth... month's, with a tick at each.
    const qreal slot = plot.width() / qreal(std::max<std::size_t>(months.size(), 1));
    qreal widest = 0;
    for (const Plotted& month : months)
        widest = std::max(widest, metrics.horizontalAdvance(month.label));
    // Labels count as apart when the widest label plus one line fits in `stride` slots.
    const auto apart = [&](std::size_t stride) { return widest + line <= slot * qreal(stride); };
    std::size_t stride = 1;
    for (const std::size_t each : {2, 3, 4, 6})
        if (!apart(stride))
            stride = each;
    // Past 6 the stride goes to 12, then 24, 36 and so on, stopping once the labels are apart or
    // the stride reaches the count of months, when only the first month is labelled.
    while (!apart(stride) && stride < months.size())
        stride = stride < 12 ? 12 : stride + 12;
    for (std::size_t at = 0; at < months.size(); at += stride) {
        const qreal centre = plot.left() + slot * (qreal(at) + 0.5);
        painter.drawLine(QPointF(centre, plot.bottom()), QPointF(centre, plot.bottom() + line * 0.3));
        // A label is shortened to the area's width, so clamping its left edge between the area's
        // left and right minus its width always keeps it inside the area.
        const QString label = metrics.elidedText(months[at].label, Qt::ElideRight, area.width());
        const qreal width = metrics.horizontalAdvance(label);
        const qreal left = std::clamp(centre - width / 2, area.left(), area.right() - width);
        painter.drawText(
            QRectF(left, plot.bottom() + line * 0.6, width, line), Qt::AlignCenter | Qt::TextDontClip, label);
    }
    return plot;
}

// A figure of a chart as the program writes numbers: "95", "1,500".
QString number(double value)
{
    return QString::fromStdString(core::groupedNumberText(value));
}

// The units of the plan as the plan writes them: "1,200 kvar", or "なし".
QString unitsText(const std::optional<sc::StandardUnits>& units)
{
    return units ? QString::fromStdString(sc::unitTotalText(*units)) + QStringLiteral(" kvar")
                 : QString::fromUtf8(NothingToOrderText.data(), qsizetype(NothingToOrderText.size()));
}

// A step of the scale: its figure left of the plot, and a light line across.
void drawScaleStep(QPainter& painter, const QRectF& area, const QRectF& plot, qreal y, double value, qreal line)
{
    // The figure is right-aligned to end a third of a line left of the plot; the pen ends black
    // again for whatever the caller draws next.
    painter.setPen(QPen(Qt::black, 0));
    painter.drawText(QRectF(area.left(), y - line / 2, plot.left() - area.left() - line / 3, line),
        Qt::AlignRight | Qt::AlignVCenter, number(value));
    painter.setPen(QPen(Qt::lightGray, 0));
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    painter.setPen(QPen(Qt::black, 0));
}

} // namespace

void paintPowerFactorChart(QPainter& painter, const QRectF& area, const MonthsResult& result, const QFont& font)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const std::vector<Plotted> months = computedMonths(result);
    const QFontMetricsF metrics(font, painter.device());
    const qreal line = metrics.height();
    // The levels, each labelled right of the plot, clear of the months' lines.
    const std::optional<double> basis =
        result.rule ? std::optional(exact::toDouble(result.rule->basis)) : std::nullopt;
    std::vector<std::pair<double, QString>> levels;
    if (basis)
        levels.emplace_back(*basis,
            QStringLiteral("基準 %1％").arg(QString::fromStdString(exact::plainText(result.rule->basis))));
    if (result.target)
        levels.emplace_back(*result.target, QStringLiteral("目標 %1％").arg(number(*result.target)));
    // The widest level label plus 0.6 line becomes the frame's room on the right.
    qreal labelRoom = 0;
    for (const auto& [percent, text] : levels)
        labelRoom = std::max(labelRoom, metrics.horizontalAdvance(text) + line * 0.6);
    // The left room is the width of "100", the widest figure this scale can have, plus a line.
    const QRectF plot = drawFrame(painter, area, QStringLiteral("請求上の力率（％）"),
        {{QStringLiteral("現在"), Qt::SolidLine, Marker::Circle},
            {QStringLiteral("固定のみ"), Qt::DashLine, Marker::Square},
            {QStringLiteral("固定＋自動"), Qt::DotLine, Marker::Triangle}},
        months, font, metrics.horizontalAdvance(QStringLiteral("100")) + line, labelRoom);

    // From the lowest power factor to 100, in steps of 5, or of 10, 20, 25
    // or 50 where the figures of smaller ones would meet.
    double lowest = 100;
    // Starting at 100 and only lowering it keeps the scale's top at 100 and its bottom below 100
    // in every case.
    for (const Plotted& month : months)
        lowest = std::min(lowest, month.month->billedPf);
    for (const auto& [percent, text] : levels)
        lowest = std::min(lowest, percent);
    int step = 5;
    double bottom = 0;
    // Takes the first step whose count of steps, at 1.2 lines each, fits the plot's height, or 50
    // when none fits. The bottom is the step's multiple at or below lowest minus 1, never below 0:
    // lowest 87 with step 5 gives 85, three steps needing 3.6 lines; lowest 85 gives 80, so the
    // lowest point sits above the plot's bottom edge.
    for (const int each : {5, 10, 20, 25, 50}) {
        step = each;
        bottom = std::max(0.0, std::floor((lowest - 1) / step) * step);
        if ((100 - bottom) / step * line * 1.2 <= plot.height())
            break;
    }
    // Maps the bottom to the plot's bottom edge and 100 to its top; bottom is always below 100, so
    // the divisor is never zero.
    const auto y = [&](double percent) { return plot.bottom() - (percent - bottom) / (100 - bottom) * plot.height(); };
    const qreal slot = plot.width() / qreal(std::max<std::size_t>(months.size(), 1));
    const auto x = [&](std::size_t at) { return plot.left() + slot * (qreal(at) + 0.5); };

    // The steps reach 100 exactly, since bottom is a multiple of the step and each of 5, 10, 20,
    // 25 and 50 divides 100.
    for (int percent = int(bottom); percent <= 100; percent += step)
        drawScaleStep(painter, area, plot, y(percent), percent, line);
    // A level's line across the plot, and its label beside the plot at its
    // height, below another label it would meet.
    std::vector<QRectF> labels;
    for (const auto& [percent, text] : levels) {
        painter.setPen(QPen(Qt::black, line / 10, Qt::DashDotLine));
        painter.drawLine(QPointF(plot.left(), y(percent)), QPointF(plot.right(), y(percent)));
        painter.setPen(Qt::black);
        // A label box starts centred on its level's height and is pushed down under each earlier
        // label it meets, checked in the order they were drawn.
        QRectF box(plot.right() + line * 0.3, y(percent) - line / 2, metrics.horizontalAdvance(text), line);
        for (const QRectF& other : labels)
            if (box.intersects(other))
                box.moveTop(other.bottom());
        labels.push_back(box);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, text);
    }

    // Months with no value for the series are skipped and the line joins the valued months either
    // side of them; markers are drawn after the line so they sit on top of it.
    const auto series = [&](auto value, Qt::PenStyle style, Marker marker) {
        QPainterPath path;
        std::vector<QPointF> points;
        for (std::size_t at = 0; at < months.size(); ++at) {
            const std::optional<double> percent = value(*months[at].month);
            if (!percent)
                continue;
            const QPointF point(x(at), y(*percent));
            if (points.empty())
                path.moveTo(point);
            else
                path.lineTo(point);
            points.push_back(point);
        }
        painter.setPen(QPen(Qt::black, line / 8, style));
        painter.drawPath(path);
        painter.setPen(QPen(Qt::black, line / 12));
        for (const QPointF& point : points)
            drawMarker(painter, point, line * 0.45, marker);
    };
    // The present billed power factor is plotted for every month; the fixed-only and
    // fixed-and-automatic figures may be absent.
    series([](const MonthResult& m) { return std::optional<double>(m.billedPf); }, Qt::SolidLine, Marker::Circle);
    series([](const MonthResult& m) { return m.fixedOnlyBilled; }, Qt::DashLine, Marker::Square);
    series([](const MonthResult& m) { return m.fixedAutoBilled; }, Qt::DotLine, Marker::Triangle);
    painter.restore();
}

void paintNeedChart(QPainter& painter, const QRectF& area, const MonthsResult& result, const QFont& font)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const std::vector<Plotted> months = computedMonths(result);
    const QFontMetricsF metrics(font, painter.device());
    const qreal line = metrics.height();
    // The bank is the total of the fixed-only plan, or 0 with no plan or no fixed-only units.
    const Plan* plan = result.plan ? &*result.plan : nullptr;
    const double bank = plan && plan->fixedOnly ? plan->fixedOnly->total() : 0;
    // The scale reaches the larger of the bank and every month's need, so bars and the bank's line
    // both fit.
    double top = bank;
    for (const Plotted& month : months)
        top = std::max(top, month.month->requiredKvar);
    ChartScale scale = needScale(top);
    // needScale(500) gives 5 steps of 100, whose top equals a 500 bank, so a sixth step is added
    // and the frame's top becomes 600.
    if (bank > 0 && scale.step * scale.steps <= bank)
        ++scale.steps; // the bank's line inside the frame, not on it
    // With no need and no bank, needScale gives one step of 1, so the ceiling is never zero in the
    // mapping below.
    const double ceiling = scale.step * scale.steps;
    // The ceiling's figure is taken as the scale's widest label and sizes the room on the left.
    const QString widest = number(ceiling);
    const QRectF plot = drawFrame(painter, area, QStringLiteral("必要容量（kvar）"),
        {{QStringLiteral("全体 %1").arg(unitsText(plan ? plan->fixedOnly : std::nullopt)), Qt::SolidLine, std::nullopt},
            {QStringLiteral("固定部分 %1").arg(unitsText(plan ? plan->fixedPart : std::nullopt)), Qt::DashLine,
                std::nullopt}},
        months, font, metrics.horizontalAdvance(widest) + line);
    const auto y = [&](double kvar) { return plot.bottom() - kvar / ceiling * plot.height(); };
    const qreal slot = plot.width() / qreal(std::max<std::size_t>(months.size(), 1));

    for (int at = 0; at <= scale.steps; ++at)
        drawScaleStep(painter, area, plot, y(scale.step * at), scale.step * at, line);
    painter.setPen(QPen(Qt::black, line / 12));
    painter.setBrush(QBrush(Qt::black, Qt::BDiagPattern));
    for (std::size_t at = 0; at < months.size(); ++at) {
        const double need = months[at].month->requiredKvar;
        // Each bar fills the middle 60% of its month's slot, from 0.2 to 0.8 of the slot, up from
        // zero.
        const qreal left = plot.left() + slot * (qreal(at) + 0.2);
        painter.drawRect(QRectF(QPointF(left, y(need)), QPointF(left + slot * 0.6, plot.bottom())));
    }
    painter.setBrush(Qt::NoBrush);
    const auto level = [&](double kvar, Qt::PenStyle style) {
        painter.setPen(QPen(Qt::black, line / 7, style));
        painter.drawLine(QPointF(plot.left(), y(kvar)), QPointF(plot.right(), y(kvar)));
    };
    // The levels are drawn after the bars so they stay visible over them, solid for the whole bank
    // and dashed for the fixed part, as the legend shows.
    if (plan && plan->fixedOnly)
        level(plan->fixedOnly->total(), Qt::SolidLine);
    if (plan && plan->fixedPart)
        level(plan->fixedPart->total(), Qt::DashLine);
    painter.restore();
}

ChartScale needScale(double top)
{
    // Zero, negative, NaN or infinite tops give the default of one step of 1.
    if (!(top > 0) || !std::isfinite(top))
        return {};
    // The magnitude is the power of ten at or below top / 5, so among 1, 2, 5 and 10 times it some
    // step needs at most five steps. Top 730: magnitude 100; 7.3 steps of 100 is too many; steps
    // of 200 need ceil(3.65) = 4, reaching 800.
    const double magnitude = std::pow(10.0, std::floor(std::log10(top / 5)));
    for (const double times : {1.0, 2.0, 5.0, 10.0}) {
        const double step = magnitude * times;
        // A step that underflowed to 0 near the least double is passed over.
        if (!(step > 0) || top / step > 5)
            continue;
        const int steps = std::max(1, int(std::ceil(top / step)));
        // The top must be finite and at least `top`, guarding overflow near the largest double and
        // rounding in the division.
        if (std::isfinite(step * steps) && step * steps >= top)
            return {step, steps};
    }
    // With no round step usable, one step of `top` itself.
    return {top, 1};
}

} // namespace kandelo::months

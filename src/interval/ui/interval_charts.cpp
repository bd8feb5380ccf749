/*
 * Paints the interval charts with QPainter into a rectangle the caller gives: kW and power factor
 * over time with an optional band of automatic steps, average reactive power by weekday row and
 * hour, the light-load reactive power curve against capacity levels, and three monthly
 * power-factor series for a bank. Each public painter saves the painter, lets drawFrame place the
 * title and the plot box, and draws its legend. It then draws either a centred message when there
 * is nothing to show, or its scales, series and marks, restoring the painter on every return. The
 * font's line height sizes every margin, pen width and mark, so a chart scales with its font and
 * device. Scale gives round-step value axes, and the time, hour and month labels are thinned until
 * they stand apart.
 */
#include "interval/ui/interval_charts.h"

#include "core/display_pattern.h"
#include "interval/analysis.h"
#include "interval/bank.h"
#include "interval/interval_data.h"
#include "interval/time_series.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace kandelo::interval {

namespace {

// The most figures a scale writes, whatever its room.
constexpr int MostSteps = 40;

// The explicit length means the view needs no terminating null.
QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// A figure of a scale as the program writes numbers: "1,500", "2.5".
QString number(double value)
{
    return text(core::groupedNumberText(value));
}

// A round step of a scale: 1, 2 or 5 times a power of ten, so that `range`
// takes at most `steps` of them.
double roundStep(double range, int steps)
{
    // A zero, negative, NaN or infinite range falls back to a step of 1; the negated comparison is
    // what catches NaN.
    if (!(range > 0) || !std::isfinite(range))
        return 1;
    // The power of ten at or below range/steps. Example: range 1234 with 5 steps gives 246.8 and a
    // magnitude of 100; 100 and 200 give 12.3 and 6.2 steps, too many, so 500 is chosen.
    const double magnitude = std::pow(10.0, std::floor(std::log10(range / std::max(steps, 1))));
    for (const double times : {1.0, 2.0, 5.0, 10.0})
        if (range / (magnitude * times) <= steps)
            return magnitude * times;
    return magnitude * 10;
}

// A value scale from `low` to `high`, both on a round step.
struct Scale {
    double low = 0, high = 1, step = 1;

    static Scale of(double low, double high, int steps)
    {
        // Non-finite bounds become 0..1, and an empty or reversed range is widened to one unit, so
        // the step is always worked out from a positive range.
        if (!std::isfinite(low) || !std::isfinite(high))
            low = 0, high = 1;
        if (high <= low)
            high = low + 1;
        Scale scale;
        scale.step = roundStep(high - low, steps);
        // Both ends are rounded outward to the step. Example: 0..1234 with 5 steps gives step 500,
        // low 0, high 1500, count 3.
        scale.low = std::floor(low / scale.step) * scale.step;
        scale.high = std::ceil(high / scale.step) * scale.step;
        if (scale.high <= scale.low)
            scale.high = scale.low + scale.step;
        return scale;
    }
    // The number of steps, rounded to the nearest whole to absorb floating error, and capped at
    // MostSteps.
    int count() const { return std::min(MostSteps, static_cast<int>(std::lround((high - low) / step))); }
    double at(int i) const { return low + step * i; }
};

// The frame of a chart: the title, a line for the legend, and room for the
// scales left, right and below. Returns the plotting area.
QRectF drawFrame(
    QPainter& painter, const QRectF& area, const QString& title, const QFont& font, qreal leftRoom, qreal rightRoom)
{
    // Metrics are taken for the painter's device, so sizes in points come out right on a screen or
    // a printer.
    const QFontMetricsF metrics(font, painter.device());
    const qreal line = metrics.height();
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawText(QRectF(area.left(), area.top(), area.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
        metrics.elidedText(title, Qt::ElideRight, area.width()));
    // The plot starts 3.4 lines down, below the title, the legend line at 1.1 and the unit over
    // the value scale. Five lines in all are taken from the height, leaving 1.6 below for the time
    // labels. Both sizes are kept at least 1 so a tiny area still gives a valid rectangle.
    const QRectF plot(area.left() + leftRoom, area.top() + line * 3.4,
        std::max<qreal>(area.width() - leftRoom - rightRoom, 1), std::max<qreal>(area.height() - line * 5, 1));
    painter.drawRect(plot);
    return plot;
}

// Where a value scale names its unit: over its figures, or after each.
enum class UnitAt { Above, Figures };

// The figures of a value scale beside the plot, left or right, and light lines across.
void drawValueScale(QPainter& painter, const QRectF& plot, const Scale& scale, const QFont& font, bool right,
    const QString& unit, UnitAt unitAt = UnitAt::Above)
{
    const QFontMetricsF metrics(font, painter.device());
    const qreal line = metrics.height();
    // Every k-th figure, so that they stand a line apart.
    const int steps = scale.count();
    const qreal perStep = plot.height() / std::max(steps, 1);
    // Example: with a 12-pixel line and 5 steps over 200 pixels, each step is 40 pixels and
    // ceil(14.4/40) is 1, so every figure is shown. Over 50 pixels each step is 10, so every
    // second figure is shown. The 0.01 floor avoids dividing by zero.
    const int every = std::max(1, static_cast<int>(std::ceil(line * 1.2 / std::max<qreal>(perStep, 0.01))));
    for (int i = 0; i <= steps; i += every) {
        const qreal y = plot.bottom() - perStep * i;
        painter.setPen(QPen(Qt::lightGray, 0));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(QPen(Qt::black, 0));
        const QString figure = number(scale.at(i)) + (unitAt == UnitAt::Figures ? unit : QString());
        const qreal width = metrics.horizontalAdvance(figure);
        // Right-hand figures start a quarter line past the plot; left-hand ones end a quarter line
        // before it, measured by their own width.
        const qreal x = right ? plot.right() + line / 4 : plot.left() - line / 4 - width;
        painter.drawText(QRectF(x, y - line / 2, width, line), Qt::AlignVCenter | Qt::AlignLeft, figure);
    }
    if (unitAt == UnitAt::Figures)
        return;
    // The unit stands just above the plot's top edge, flush with the side its figures are on,
    // within the room drawFrame left above the plot.
    const qreal width = metrics.horizontalAdvance(unit);
    const qreal x = right ? plot.right() - width : plot.left();
    painter.drawText(QRectF(x, plot.top() - line * 1.1, width, line), Qt::AlignVCenter | Qt::AlignLeft, unit);
}

enum class LineKind { Solid, Dashed, Thick, Dotted, DashDotted };

// Pen widths follow the line height: a tenth of a line for most kinds, a fifth for Thick, which
// falls through to the last return.
QPen penOf(LineKind kind, qreal line)
{
    switch (kind) {
    case LineKind::Solid:
        return QPen(Qt::black, line / 10, Qt::SolidLine);
    case LineKind::Dashed:
        return QPen(Qt::black, line / 10, Qt::DashLine);
    case LineKind::Dotted:
        return QPen(Qt::black, line / 10, Qt::DotLine);
    case LineKind::DashDotted:
        return QPen(Qt::black, line / 10, Qt::DashDotLine);
    case LineKind::Thick:
        break;
    }
    return QPen(Qt::black, line / 5, Qt::SolidLine);
}

// A level across a plot (a capacity, a target), labelled in a margin at the
// plot's right, where no mark or line of the data lies under its label.
struct Level {
    double value;
    LineKind kind;
    QString label;
};

// The margin the levels' labels take, at most a third of `width`.
qreal levelMargin(const std::vector<Level>& levels, const QFontMetricsF& metrics, qreal width)
{
    // The widest label plus half a line of space; the cap keeps the plot at least two thirds of
    // the width.
    qreal margin = 0;
    for (const Level& level : levels)
        margin = std::max(margin, metrics.horizontalAdvance(level.label) + metrics.height() / 2);
    return std::min(margin, width / 3);
}

// Each level's line across the plot at y(value) and its label in `margin`
// beside it, the lower labels moved down clear of those above.
void drawLevels(QPainter& painter, const QRectF& plot, std::vector<Level> levels,
    const std::function<qreal(double)>& y, const QFontMetricsF& metrics, qreal margin)
{
    const qreal line = metrics.height();
    // Sorted highest value first, so with y growing downward the labels go from top to bottom; the
    // stable sort keeps equal levels in the caller's order.
    std::stable_sort(levels.begin(), levels.end(), [](const Level& a, const Level& b) { return a.value > b.value; });
    // Starting a line above the plot lets the first label sit centred on its line, even at the
    // very top.
    qreal clearBelow = plot.top() - line;
    for (const Level& level : levels) {
        const qreal at = y(level.value);
        painter.setPen(penOf(level.kind, line));
        painter.drawLine(QPointF(plot.left(), at), QPointF(plot.right(), at));
        // Each label is centred on its line unless that would overlap the one above; it is then
        // pushed down to that label's bottom. Two levels a pixel apart thus get labels a full line
        // apart.
        const qreal top = std::max(at - line / 2, clearBelow);
        // The label's width, never negative, is a quarter line less than the margin, matching its
        // quarter-line offset from the plot.
        const qreal width = std::max<qreal>(margin - line / 4, 0);
        painter.setPen(QPen(Qt::black, 0));
        painter.drawText(QRectF(plot.right() + line / 4, top, width, line), Qt::AlignLeft | Qt::AlignVCenter,
            metrics.elidedText(level.label, Qt::ElideRight, width));
        clearBelow = top + line;
    }
}

// The marks of a series, told apart by their shape and fill.
enum class Marker {
    None,
    Leading,  // a hollow triangle pointing down
    Circle,   // filled
    Square,   // hollow
    Triangle, // filled, pointing up
};

// `size` is the full width of the mark. Each shape sets its own brush, and the brush is reset
// afterwards so later rectangles and paths are not filled.
void drawMarker(QPainter& painter, Marker marker, QPointF at, qreal size)
{
    const qreal half = size / 2;
    switch (marker) {
    case Marker::None:
        return;
    case Marker::Leading:
        painter.setBrush(Qt::white);
        painter.drawPolygon(
            QPolygonF{{at.x() - half, at.y() - half}, {at.x() + half, at.y() - half}, {at.x(), at.y() + half}});
        break;
    case Marker::Circle:
        painter.setBrush(Qt::black);
        painter.drawEllipse(at, half * 0.8, half * 0.8);
        break;
    case Marker::Square:
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(at.x() - half * 0.8, at.y() - half * 0.8, size * 0.8, size * 0.8));
        break;
    case Marker::Triangle:
        painter.setBrush(Qt::black);
        painter.drawPolygon(
            QPolygonF{{at.x() - half, at.y() + half}, {at.x() + half, at.y() + half}, {at.x(), at.y() - half}});
        break;
    }
    painter.setBrush(Qt::NoBrush);
}

// Legend entries in one line from `at`: a short line or a sample box, and its text.
struct LegendEntry {
    QString text;
    std::optional<LineKind> line;
    std::optional<QBrush> box;
    Marker marker = Marker::None;
};
void drawLegend(QPainter& painter, QPointF at, qreal width, const QFont& font, const std::vector<LegendEntry>& entries)
{
    const QFontMetricsF metrics(font, painter.device());
    const qreal line = metrics.height();
    qreal x = at.x();
    for (const LegendEntry& entry : entries) {
        const qreal textWidth = metrics.horizontalAdvance(entry.text);
        // An entry needs 2.3 lines for its sample plus its text. At the first entry that does not
        // fit the loop ends, so later entries are dropped even if shorter.
        if (x + line * 2.3 + textWidth > at.x() + width)
            break; // what does not fit is left out rather than printed over
        if (entry.line) {
            painter.setPen(penOf(*entry.line, line));
            painter.drawLine(QPointF(x, at.y() + line / 2), QPointF(x + line * 2, at.y() + line / 2));
        }
        if (entry.box) {
            painter.setPen(QPen(Qt::black, 0));
            painter.setBrush(*entry.box);
            painter.drawRect(QRectF(x + line * 0.5, at.y() + line * 0.15, line, line * 0.7));
            painter.setBrush(Qt::NoBrush);
        }
        if (entry.marker != Marker::None) {
            painter.setPen(QPen(Qt::black, line / 12));
            drawMarker(painter, entry.marker, QPointF(x + line, at.y() + line / 2), line * 0.5);
        }
        painter.setPen(QPen(Qt::black, 0));
        painter.drawText(QRectF(x + line * 2.3, at.y(), textWidth, line), Qt::AlignLeft | Qt::AlignVCenter, entry.text);
        // The next entry starts 0.9 line after this one's text.
        x += line * 3.2 + textWidth;
    }
}

// A mark of the time scale: where, and its label.
struct TimeMark {
    Minute at;
    QString label;
};

// Steps under a day label marks not on midnight with their hour; midnight marks and steps under 28
// days get month/day, and longer steps get year/month.
QString timeLabel(Minute at, int stepMinutes)
{
    const Date date = dateOf(dayOfMinute(at));
    if (stepMinutes < MinutesADay && minuteOfDay(at) != 0)
        return QStringLiteral("%1:00").arg(minuteOfDay(at) / 60);
    if (stepMinutes < 28 * MinutesADay)
        return QStringLiteral("%1/%2").arg(date.month).arg(date.day);
    return QStringLiteral("%1/%2").arg(date.year).arg(date.month);
}

// A label of the scale below the plot, centred on x but kept within the
// plot's width, clear of the value scales beside it.
void drawBelow(QPainter& painter, const QRectF& plot, qreal x, const QString& label, const QFontMetricsF& metrics)
{
    const qreal width = metrics.horizontalAdvance(label);
    // Clamped to the plot's edges; if the label is wider than the plot, the outer max wins and it
    // starts at the plot's left.
    const qreal left = std::max(plot.left(), std::min(x - width / 2, plot.right() - width));
    painter.drawText(
        QRectF(left, plot.bottom() + metrics.height() * 0.3, width, metrics.height()), Qt::AlignCenter, label);
}

// The marks of a time scale from `from` to `to`: hours, days, weeks or
// months, the finest whose labels stand apart in `width`.
std::vector<TimeMark> timeMarks(Minute from, Minute to, qreal width, const QFontMetricsF& metrics)
{
    std::vector<TimeMark> marks;
    // An empty or reversed range, or no width, gives no marks, and callers then draw no time
    // labels.
    if (to <= from || width <= 0)
        return marks;
    const qreal perMinute = width / qreal(to - from);
    // The room a label needs is the width of a wide sample label plus 30 per cent.
    const qreal room = metrics.horizontalAdvance(QStringLiteral("2050/12")) * 1.3;
    constexpr std::array<int, 9> steps{
        60, 120, 180, 360, 720, MinutesADay, 2 * MinutesADay, 7 * MinutesADay, 14 * MinutesADay};
    for (const int step : steps) {
        // The first step whose spacing in pixels fits the room is used. Example: 600 pixels over 7
        // days is about 0.06 pixel a minute; hour steps give 3.6 to 43 pixels, and a day gives 86,
        // which fits a 60-pixel room.
        if (step * perMinute < room)
            continue;
        const int startDay = dayOfMinute(from);
        // Marks start at midnight of the first day, so hour steps fall on whole hours, and are
        // then advanced in whole steps to the first one not before `from`.
        Minute at = minuteOf(startDay, 0);
        if (step == 7 * MinutesADay || step == 14 * MinutesADay)
            at = minuteOf(startDay + (8 - weekdayOf(startDay)) % 7, 0); // Mondays
        while (at < from)
            at += step;
        // No more than 1000 marks are made, however fine the step.
        for (; at <= to && marks.size() < 1000; at += step)
            marks.push_back({at, timeLabel(at, step)});
        return marks;
    }
    // Months: every one, or every second, third, sixth or twelfth.
    const Date first = dateOf(dayOfMinute(from));
    for (const int every : {1, 2, 3, 6, 12, 24, 60}) {
        // A month is counted as 28 days, the shortest, so the spacing check never overstates the
        // room.
        if (every * 28 * MinutesADay * perMinute < room)
            continue;
        // The month as months since year 0, rounded up to a multiple of `every`. Example: May 2023
        // is 24280; with every 3 it rounds to 24282, July, so marks fall on January, April, July
        // and October.
        int key = first.year * 12 + first.month - 1;
        key += (every - key % every) % every;
        for (;; key += every) {
            const Minute at = minuteOf(dayNumber({key / 12, key % 12 + 1, 1}), 0);
            if (at > to || marks.size() >= 1000)
                break;
            // The first candidate month can start before `from`, and is then skipped.
            if (at >= from)
                marks.push_back({at, timeLabel(at, 28 * MinutesADay)});
        }
        return marks;
    }
    // Reached only when even a five-year spacing does not fit; no marks are drawn.
    return marks;
}

void drawTimeScale(QPainter& painter, const QRectF& plot, Minute from, Minute to, const QFont& font)
{
    const QFontMetricsF metrics(font, painter.device());
    const qreal line = metrics.height();
    for (const TimeMark& mark : timeMarks(from, to, plot.width(), metrics)) {
        // The divisor is never zero here, because timeMarks gives no marks unless `to` is after
        // `from`.
        const qreal x = plot.left() + plot.width() * qreal(mark.at - from) / qreal(to - from);
        painter.setPen(QPen(Qt::lightGray, 0));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.setPen(QPen(Qt::black, 0));
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + line / 4));
        drawBelow(painter, plot, x, mark.label, metrics);
    }
}

// The message a chart with nothing to draw shows in its plot.
void drawNothing(QPainter& painter, const QRectF& plot, const QString& message, const QFont& font)
{
    const QFontMetricsF metrics(font, painter.device());
    painter.setPen(QPen(Qt::black, 0));
    painter.drawText(plot, Qt::AlignCenter, metrics.elidedText(message, Qt::ElideRight, plot.width()));
}

// The automatic steps connected, span by span, as a band from the bottom of
// `band` (0) to its top (`most` kvar): shaded where they stay in over the
// whole span, hatched up to the most they reach in it.
QBrush bandAlways()
{
    // Both brushes are shared by the band and by the legend entries, so the samples match the
    // band.
    return QColor(150, 150, 150);
}
QBrush bandSometimes()
{
    return {Qt::black, Qt::BDiagPattern};
}

void drawBand(QPainter& painter, const QRectF& band, const std::vector<ConnectedSpan>& spans, int most)
{
    painter.setPen(QPen(Qt::black, 0));
    painter.drawLine(band.topLeft(), band.topRight());
    // The top line is always drawn; with no spans or no positive capacity nothing goes below it.
    if (spans.empty() || most <= 0)
        return;
    const qreal perSpan = band.width() / qreal(spans.size());
    // Heights are scaled to 90 per cent of the band, so a span at full capacity stays just under
    // the band's top line.
    const auto height = [&](int kvar) { return band.height() * 0.9 * kvar / most; };
    for (std::size_t at = 0; at < spans.size(); ++at) {
        // Only spans with a `most` are drawn, and for those `least` is read as well, so it must be
        // set whenever `most` is.
        if (!spans[at].most)
            continue;
        const qreal left = band.left() + perSpan * qreal(at);
        const qreal always = height(*spans[at].least), reached = height(*spans[at].most);
        painter.fillRect(QRectF(left, band.bottom() - always, perSpan, always), bandAlways());
        // The hatch covers only the part between the steps always in and the most reached.
        painter.fillRect(QRectF(left, band.bottom() - reached, perSpan, reached - always), bandSometimes());
    }
}

} // namespace

// One point per two pixels of width comes from timeSeries. kW goes on the left scale, power factor
// on the right, and time below. With a worked-out bank, the plot's lower part holds the band of
// connected steps, and the lines and value scales use only the part above it.
void paintTimeChart(QPainter& painter, const QRectF& area, const IntervalData& data, Minute from, Minute to,
    const QFont& font, const BankResult* bank)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(font, painter.device());
    const qreal line = metrics.height();
    // With an empty range the title gets no period text.
    const QString span = to > from ? text(minuteText(from)) + QStringLiteral(" ～ ") + text(minuteText(to)) : QString();
    // The spans are found first, so that the kW scale's figures take the
    // room they need at the left, however large.
    const qreal rightRoom = metrics.horizontalAdvance(QStringLiteral("100")) + line / 2;
    // Example: a 1000-pixel area with 30 pixels of right room asks for 485 points; the count is
    // kept between 1 and 4000.
    const auto columns = static_cast<std::size_t>(std::clamp<qreal>((area.width() - rightRoom) / 2, 1, 4000));
    const std::vector<TimePoint> points = timeSeries(data, from, to, columns);
    // A missing kW counts as 0 and a missing power factor as 100, so gaps never widen either
    // scale.
    double most = 0, leastPf = 100;
    for (const TimePoint& point : points) {
        most = std::max(most, point.kw.value_or(0));
        leastPf = std::min(leastPf, point.pf.value_or(100));
    }
    const Scale kw = Scale::of(0, most, 5);
    // The left room is at least the width of a five-figure sample, widened to the widest figure
    // the kW scale will write.
    qreal leftRoom = metrics.horizontalAdvance(QStringLiteral("00,000"));
    for (int i = 0; i <= kw.count(); ++i)
        leftRoom = std::max(leftRoom, metrics.horizontalAdvance(number(kw.at(i))));
    const QRectF plot =
        drawFrame(painter, area, QStringLiteral("有効電力と力率　") + span, font, leftRoom + line / 2, rightRoom);
    // With a bank, the automatic steps connected as a band along the bottom
    // of the plot, the lines above it.
    const bool withBank = bank && bank->workedOut && bank->totals.back() > 0;
    QRectF lines = plot, band;
    std::vector<LegendEntry> legend{{QStringLiteral("有効電力（kW）"), LineKind::Solid, std::nullopt, Marker::None},
        {QStringLiteral("力率（％）"), LineKind::Dashed, std::nullopt, Marker::None},
        {QStringLiteral("進み"), std::nullopt, std::nullopt, Marker::Leading}};
    if (withBank) {
        // The band takes 22 per cent of the plot, but at least 1.5 lines and never more than half.
        const qreal height = std::min(plot.height() / 2, std::max(line * 1.5, plot.height() * 0.22));
        band = QRectF(plot.left(), plot.bottom() - height, plot.width(), height);
        lines.setBottom(band.top());
        legend.push_back({QStringLiteral("自動ステップ（%1 kvar まで）：入").arg(number(bank->totals.back())),
            std::nullopt, bandAlways(), Marker::None});
        legend.push_back({QStringLiteral("入り切り"), std::nullopt, bandSometimes(), Marker::None});
    }
    drawLegend(painter, QPointF(area.left(), area.top() + line * 1.1), area.width(), font, legend);
    // The frame and legend are drawn even when there is nothing to plot, so the chart keeps its
    // layout.
    if (points.empty() || most <= 0) {
        drawNothing(painter, plot, QStringLiteral("この期間の記録はありません"), font);
        painter.restore();
        return;
    }
    // The power-factor scale runs to 100 from a multiple of ten below the lowest value, at most 80
    // and at least 0. Example: a lowest of 87 gives floor(8.6) × 10 = 80; 95 also gives 80 through
    // the cap; 45 gives 40.
    const Scale pf = Scale::of(std::max(0.0, std::min(80.0, std::floor((leastPf - 1) / 10) * 10)), 100, 5);
    // The value scales use the area above the band, while the time scale spans the whole plot.
    drawValueScale(painter, lines, kw, font, false, QStringLiteral("kW"));
    drawValueScale(painter, lines, pf, font, true, QStringLiteral("％"));
    drawTimeScale(painter, plot, from, to, font);
    if (withBank)
        drawBand(painter, band, connectedSeries(data, *bank, from, to, columns), bank->totals.back());

    const qreal perPoint = plot.width() / qreal(points.size());
    // Each point sits at the centre of its own slice of the plot.
    const auto x = [&](std::size_t at) { return plot.left() + perPoint * (qreal(at) + 0.5); };
    const auto y = [&](const Scale& scale, double value) {
        return lines.bottom() - (value - scale.low) / (scale.high - scale.low) * lines.height();
    };
    // `value` gives the scale and value for a point, or nothing; a missing value ends the current
    // stroke, so gaps show as breaks rather than joins.
    const auto series = [&](auto value, LineKind kind) {
        QPainterPath path;
        bool drawing = false;
        for (std::size_t at = 0; at < points.size(); ++at) {
            const std::optional<std::pair<const Scale*, double>> v = value(points[at]);
            if (!v) {
                drawing = false;
                continue;
            }
            const QPointF point(x(at), y(*v->first, v->second));
            if (drawing)
                path.lineTo(point);
            else
                path.moveTo(point);
            drawing = true;
        }
        painter.setPen(penOf(kind, line));
        painter.drawPath(path);
    };
    series([&](const TimePoint& p) { return p.kw ? std::optional(std::pair(&kw, *p.kw)) : std::nullopt; },
        LineKind::Solid);
    series([&](const TimePoint& p) { return p.pf ? std::optional(std::pair(&pf, *p.pf)) : std::nullopt; },
        LineKind::Dashed);
    // A triangle for each run of leading spans, at most one a triangle's width.
    painter.setPen(QPen(Qt::black, line / 12));
    // Leading marks are thinned to at least 0.6 line apart, so a run of leading points gets one
    // mark rather than a smear of overlapping ones.
    qreal lastMark = -1e9;
    for (std::size_t at = 0; at < points.size(); ++at)
        if (points[at].leading && points[at].pf && x(at) - lastMark >= line * 0.6) {
            // Above its point, and within the plot, clear of the units over it.
            const qreal markY = std::max(y(pf, *points[at].pf) - line * 0.4, lines.top() + line * 0.3);
            drawMarker(painter, Marker::Leading, QPointF(x(at), markY), line * 0.5);
            lastMark = x(at);
        }
    painter.restore();
}

// A grid of eight weekday rows by the map's columns across 24 hours, each cell shaded by the size
// of its average kvar and cross-hatched when negative.
void paintReactiveMap(QPainter& painter, const QRectF& area, const IntervalResult& result, const QFont& font)
{
    painter.save();
    const QFontMetricsF metrics(font, painter.device());
    const qreal line = metrics.height();
    const QRectF plot =
        drawFrame(painter, area, QStringLiteral("無効電力の曜日・時刻別の平均（kvar、設置中のコンデンサ込み）"), font,
            metrics.horizontalAdvance(QStringLiteral("祝")) + line, line / 2);
    const ReactiveMap& map = result.reactiveMap;
    double most = 0;
    // `most` is the largest magnitude in the map, sign ignored; it scales the shading and is shown
    // in the legend.
    for (const auto& row : map.cells)
        for (const std::optional<double>& cell : row)
            if (cell)
                most = std::max(most, std::abs(*cell));
    const QBrush lagging(QColor(150, 150, 150));
    QBrush leading(Qt::black, Qt::DiagCrossPattern);
    drawLegend(painter, QPointF(area.left(), area.top() + line * 1.1), area.width(), font,
        {{QStringLiteral("遅れ（濃いほど大）"), std::nullopt, lagging, Marker::None},
            {QStringLiteral("進み（網掛け）"), std::nullopt, leading, Marker::None},
            {QStringLiteral("最大 %1 kvar").arg(text(core::formatNumber(most, "#,##0.0"))), std::nullopt, std::nullopt,
                Marker::None}});
    // The column count comes from the first row, and every row is indexed with it; the first row
    // is read before the check below.
    const std::size_t columns = map.cells[0].size();
    if (!result.hasReactive || columns == 0) {
        drawNothing(painter, plot, QStringLiteral("無効電力の記録がありません"), font);
        painter.restore();
        return;
    }
    static const std::array<const char*, 8> rows{"月", "火", "水", "木", "金", "土", "日", "祝"};
    const qreal rowHeight = plot.height() / 8;
    const qreal columnWidth = plot.width() / qreal(columns);
    for (std::size_t row = 0; row < 8; ++row) {
        painter.setPen(QPen(Qt::black, 0));
        painter.drawText(
            QRectF(area.left(), plot.top() + rowHeight * qreal(row), plot.left() - area.left() - line / 3, rowHeight),
            Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf8(rows[row]));
        for (std::size_t column = 0; column < columns; ++column) {
            const std::optional<double>& cell = map.cells[row][column];
            if (!cell)
                continue;
            const QRectF box(
                plot.left() + columnWidth * qreal(column), plot.top() + rowHeight * qreal(row), columnWidth, rowHeight);
            // Shading runs from grey 245 for zero to 80 at the largest magnitude. Example: half
            // the largest gives 245 − 83 = 162.
            const double share = most > 0 ? std::abs(*cell) / most : 0;
            const int grey = 245 - static_cast<int>(std::lround(share * 165));
            painter.fillRect(box, QColor(grey, grey, grey));
            // Negative cells get the cross-hatch over their grey, so leading cells still show
            // their size.
            if (*cell < 0)
                painter.fillRect(box, leading);
        }
    }
    // The outline is drawn after the fills, so cells at the edge do not cover it.
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(plot);
    // The hours along the bottom, as many as stand apart.
    const qreal perHour = plot.width() / 24;
    const qreal room = metrics.horizontalAdvance(QStringLiteral("00:00")) * 1.3;
    int every = 1;
    // `every` takes each candidate in turn until one fits. Example: 480 pixels give 20 per hour;
    // with a 39-pixel room, 1 hour fails and 2 hours, at 40, fits. If none fits, `every` ends at
    // 24 and only ticks are drawn.
    for (const int hours : {1, 2, 3, 4, 6, 12, 24})
        if ((every = hours) * perHour >= room)
            break;
    for (int hour = 0; hour < 24; hour += every) {
        const qreal x = plot.left() + perHour * hour;
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + line / 4));
        if (every * perHour >= room)
            drawBelow(painter, plot, x, QStringLiteral("%1:00").arg(hour), metrics);
    }
    painter.restore();
}

// The light-load reactive power values drawn as one curve across the share of light-load time,
// with the installed capacity and, when there is one, the capacity that can stay connected as
// labelled levels.
void paintLightLoadChart(QPainter& painter, const QRectF& area, const IntervalResult& result, const QFont& font)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(font, painter.device());
    const qreal line = metrics.height();
    const QString title = QStringLiteral("軽負荷時の負荷の無効電力（大きい順）")
        + (result.estimate ? QStringLiteral("（推定）") : QString());
    const std::vector<double>& values = result.lightLoadKvar;
    // The scale covers 0, the installed capacity, the capacity that can stay connected, and the
    // first and last values. Only the two ends of `values` are looked at, so the scale holds them
    // all only when they are in order.
    double low = 0, high = result.installedKvar;
    for (const double value :
        {values.empty() ? 0.0 : values.front(), values.empty() ? 0.0 : values.back(), result.stayKvar.value_or(0)}) {
        if (std::isfinite(value)) {
            low = std::min(low, value);
            high = std::max(high, value);
        }
    }
    const Scale kvar = Scale::of(low, high, 5);
    // The left room is sized by the scale's two ends only.
    const qreal leftRoom =
        std::max(metrics.horizontalAdvance(number(kvar.low)), metrics.horizontalAdvance(number(kvar.high)));
    const QString installed = QStringLiteral("設置中 %1 kvar").arg(number(result.installedKvar));
    const QString stay =
        result.stayKvar ? QStringLiteral("常時接続できる %1 kvar").arg(number(*result.stayKvar)) : QString();
    // Beside the lines their figures, the legend naming them by their style.
    const auto kvarText = [](double value) { return QStringLiteral("%1 kvar").arg(number(value)); };
    std::vector<Level> levels{{result.installedKvar, LineKind::Thick, kvarText(result.installedKvar)}};
    if (result.stayKvar)
        levels.push_back({*result.stayKvar, LineKind::Dashed, kvarText(*result.stayKvar)});
    const qreal margin = levelMargin(levels, metrics, area.width());
    // The right room is at least a line, or the margin the level labels need.
    const QRectF plot = drawFrame(painter, area, title, font, leftRoom + line / 2, std::max(line, margin));
    drawLegend(painter, QPointF(area.left(), area.top() + line * 1.1), area.width(), font,
        {{QStringLiteral("負荷の無効電力"), LineKind::Solid, std::nullopt, Marker::None},
            {installed, LineKind::Thick, std::nullopt, Marker::None},
            {stay.isEmpty() ? QStringLiteral("常時接続できる容量：なし") : stay, LineKind::Dashed, std::nullopt,
                Marker::None}});
    if (values.empty()) {
        drawNothing(painter, plot, QStringLiteral("軽負荷のコマがありません"), font);
        painter.restore();
        return;
    }
    drawValueScale(painter, plot, kvar, font, false, QStringLiteral("kvar"));
    const auto y = [&](double value) {
        return plot.bottom() - (value - kvar.low) / (kvar.high - kvar.low) * plot.height();
    };
    // The share of light-load time along the bottom.
    for (int percent = 0; percent <= 100; percent += 25) {
        const qreal x = plot.left() + plot.width() * percent / 100;
        const QString label = QStringLiteral("%1％").arg(percent);
        painter.setPen(QPen(Qt::black, 0));
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + line / 4));
        // The 25 and 75 per cent labels are drawn only when a quarter of the plot fits a wide
        // label; 0, 50 and 100 per cent are always labelled.
        if (plot.width() / 4 >= metrics.horizontalAdvance(QStringLiteral("100％")) * 1.3 || percent % 50 == 0)
            drawBelow(painter, plot, x, label, metrics);
    }
    // The curve, a point for each column of the plot: the values it covers, largest and smallest.
    const auto columns = static_cast<std::size_t>(std::clamp<qreal>(plot.width(), 1, 8000));
    QPainterPath path;
    for (std::size_t column = 0; column < columns; ++column) {
        // Column c covers values [c·n/columns, (c+1)·n/columns), at least one. Example: 10,000
        // values over 500 columns give column 3 values 60 to 79; 3 values over 6 columns give each
        // value two columns.
        const std::size_t first = column * values.size() / columns;
        const std::size_t last = std::max(first + 1, (column + 1) * values.size() / columns);
        const qreal x = plot.left() + plot.width() * (qreal(column) + 0.5) / qreal(columns);
        // The first and last values of the column are joined by a vertical stroke, so a pixel
        // column shows the whole span of values it covers.
        const double top = values[first], bottom = values[std::min(last, values.size()) - 1];
        if (column == 0)
            path.moveTo(x, y(top));
        else
            path.lineTo(x, y(top));
        path.lineTo(x, y(bottom));
    }
    painter.setPen(penOf(LineKind::Solid, line));
    painter.drawPath(path);
    // Levels are drawn after the curve, so their lines and labels lie on top.
    drawLevels(painter, plot, levels, y, metrics, margin);
    painter.restore();
}

// Three series of monthly power factor: present, fixed part only, and fixed plus automatic. Each
// has its own line kind and marker, drawn against the basis and target levels when these are set.
void paintBankChart(
    QPainter& painter, const QRectF& area, const IntervalResult& result, const BankResult& bank, const QFont& font)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(font, painter.device());
    const qreal line = metrics.height();
    std::vector<Level> levels;
    if (bank.basis)
        levels.push_back({*bank.basis, LineKind::Dotted, QStringLiteral("基準 %1％").arg(number(*bank.basis))});
    if (bank.target)
        levels.push_back({*bank.target, LineKind::DashDotted, QStringLiteral("目標 %1％").arg(number(*bank.target))});
    const qreal margin = levelMargin(levels, metrics, area.width());
    const QRectF plot = drawFrame(painter, area, text(BankChartCaption), font,
        metrics.horizontalAdvance(QStringLiteral("100％")) + line / 2, std::max(line / 2, margin));
    // `value` points to the member of BankMonth that the series reads for each month.
    struct Series {
        QString name;
        LineKind kind;
        Marker marker;
        std::optional<int> BankMonth::*value;
    };
    const std::array<Series, 3> series{{{QStringLiteral("現状"), LineKind::Solid, Marker::Circle, &BankMonth::present},
        {QStringLiteral("固定部分のみ"), LineKind::Dashed, Marker::Square, &BankMonth::fixedAlone},
        {QStringLiteral("固定＋自動"), LineKind::Thick, Marker::Triangle, &BankMonth::withBank}}};
    std::vector<LegendEntry> legend;
    for (const Series& each : series)
        legend.push_back({each.name, each.kind, std::nullopt, each.marker});
    drawLegend(painter, QPointF(area.left(), area.top() + line * 1.1), area.width(), font, legend);
    // Only months in both lists are drawn; labels read result.months and values read bank.months
    // at the same index.
    const std::size_t count = std::min(bank.months.size(), result.months.size());
    // The lowest shown value, starting from 100, also takes in the basis and target so their lines
    // stay on the scale.
    double lowest = 100;
    for (std::size_t at = 0; at < count; ++at)
        for (const Series& each : series)
            if (const std::optional<int>& value = bank.months[at].*each.value)
                lowest = std::min(lowest, double(*value));
    for (const std::optional<double>& level : {bank.basis, bank.target})
        if (level)
            lowest = std::min(lowest, *level);
    // Checked after the legend and the search for the lowest value, so the frame and legend still
    // appear with the message.
    if (!bank.workedOut || count == 0) {
        drawNothing(painter, plot, QStringLiteral("自動ステップの計算がありません"), font);
        painter.restore();
        return;
    }
    // The scale starts at a multiple of ten below the lowest value, never under 0 and, unlike the
    // time chart, with no upper cap. Example: 85 gives floor(8.4) × 10 = 80; 100 gives 90.
    const Scale percent = Scale::of(std::max(0.0, std::floor((lowest - 1) / 10) * 10), 100, 5);
    // The unit on each figure rather than over the first month, whose mark
    // often stands at 100 ％.
    drawValueScale(painter, plot, percent, font, false, QStringLiteral("％"), UnitAt::Figures);
    const qreal perMonth = plot.width() / qreal(count);
    const auto x = [&](std::size_t at) { return plot.left() + perMonth * (qreal(at) + 0.5); };
    const auto y = [&](double value) {
        return plot.bottom() - (value - percent.low) / (percent.high - percent.low) * plot.height();
    };

    // The months along the bottom, as many as stand apart: the year with
    // the first and with each January.
    const qreal room = metrics.horizontalAdvance(QStringLiteral("2050/12")) * 1.2;
    // Months per label. Example: 20 pixels a month with a 60-pixel room labels every third month;
    // the 0.01 floor avoids dividing by zero.
    const auto every = static_cast<std::size_t>(std::max<qreal>(1, std::ceil(room / std::max<qreal>(perMonth, 0.01))));
    painter.setPen(QPen(Qt::black, 0));
    for (std::size_t at = 0; at < count; at += every) {
        // The key is read as year × 12 plus the month from zero; the year is shown on the first
        // month and on any January that falls on a labelled month.
        const MonthKey key = result.months[at].key;
        const int month = key % 12 + 1;
        const QString label = at == 0 || month == 1 ? QStringLiteral("%1/%2").arg(key / 12).arg(month)
                                                    : QStringLiteral("%1月").arg(month);
        painter.drawLine(QPointF(x(at), plot.bottom()), QPointF(x(at), plot.bottom() + line / 4));
        drawBelow(painter, plot, x(at), label, metrics);
    }

    // Levels are drawn before the series, so the series lie over their lines.
    drawLevels(painter, plot, levels, y, metrics, margin);

    // Each series, broken where a month has no billed power factor.
    for (const Series& each : series) {
        QPainterPath path;
        bool drawing = false;
        for (std::size_t at = 0; at < count; ++at) {
            const std::optional<int>& value = bank.months[at].*each.value;
            if (!value) {
                drawing = false;
                continue;
            }
            const QPointF point(x(at), y(*value));
            if (drawing)
                path.lineTo(point);
            else
                path.moveTo(point);
            drawing = true;
        }
        painter.setPen(penOf(each.kind, line));
        painter.drawPath(path);
        // Markers come after the line, one for each month with a value, including lone months that
        // form no segment.
        painter.setPen(QPen(Qt::black, line / 12));
        for (std::size_t at = 0; at < count; ++at)
            if (const std::optional<int>& value = bank.months[at].*each.value)
                drawMarker(painter, each.marker, QPointF(x(at), y(*value)), line * 0.5);
    }
    painter.restore();
}

} // namespace kandelo::interval

/*
 * Lays the interval report down the pages of any paint device. paintIntervalPages opens one
 * painter and hands it to a Flow. The Flow keeps a cursor y_ running down an area set in from the
 * page edges and begins a new page when the next block does not fit below it. The blocks come in
 * order: the title and settings, the months table, the checks table when there are checks, the
 * plan, the bank's two tables when a bank is worked out, the notes, and then each picture that has
 * data, at half a page's height. Only a QPagedPaintDevice can take a new page; on any other device
 * the blocks simply run on down.
 */
#include "interval/ui/interval_page.h"

#include "forms/ui/font.h"
#include "forms/ui/heading_lines.h"
#include "forms/ui/page_text.h"
#include "forms/ui/qt_text.h"
#include "interval/analysis.h"
#include "interval/bank.h"
#include "interval/captions.h"
#include "interval/ui/interval_charts.h"
#include "interval/ui/result_models.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <functional>

namespace kandelo::interval {

namespace {

constexpr qreal TitlePoints = 14;
constexpr qreal TextPoints = 9;
// The floor that table() shrinks a table's type to when its figures do not fit at TextPoints.
constexpr qreal MinimumPoints = forms::LeastPagePoints;

using forms::qtText;

// The report laid down from the top of a page to its bottom, a new page
// begun where what comes next does not fit what is left.
class Flow {
public:
    // The dynamic_cast yields null for a device that cannot turn pages, and both room() and
    // table() test paged_ before calling newPage.
    Flow(QPaintDevice& device, QPainter& painter)
        : device_(device)
        , painter_(painter)
        , paged_(dynamic_cast<QPagedPaintDevice*>(&device))
    {
        // A 12 mm margin on every side; area_ is the device size less two margins each way, and
        // the cursor starts at its top.
        const qreal margin = forms::pageMillimetres(device, 12);
        area_ = QRectF(margin, margin, device.width() - margin * 2, device.height() - margin * 2);
        y_ = area_.top();
    }

    const QRectF& area() const { return area_; }

    // Makes room for `height`: a new page when it does not fit what is left
    // of this one (and fits an empty one).
    void room(qreal height)
    {
        // The y_ > top test means a block taller than a whole page is drawn from the top of the
        // current page rather than pushing out a blank page first.
        if (y_ + height > area_.bottom() && y_ > area_.top() && paged_) {
            paged_->newPage();
            y_ = area_.top();
        }
    }

    void paragraph(const QString& text, const QFont& font)
    {
        const QFontMetricsF metrics(font, &device_);
        // The 1e6-high box leaves the height unbounded, so box.height() is whatever the wrapped
        // text needs at the area's width.
        const QRectF box = metrics.boundingRect(QRectF(area_.left(), 0, area_.width(), 1e6), Qt::TextWordWrap, text);
        room(box.height());
        painter_.setFont(font);
        painter_.drawText(QRectF(area_.left(), y_, area_.width(), box.height()), Qt::TextWordWrap, text);
        y_ += box.height();
    }
    void space(qreal height) { y_ += height; }

    // A table whose figures stand whole on one line: set as large as it
    // fits, down to the least size; the text columns wrap within what the
    // figures leave them.
    void table(const QStringList& headings, const std::vector<QStringList>& rows, const std::vector<int>& wrapping)
    {
        const auto wraps = [&](int column) {
            return std::find(wrapping.begin(), wrapping.end(), column) != wrapping.end();
        };
        qreal points = TextPoints;
        std::vector<qreal> widths;
        // Fills widths for one type size and reports whether they fit. Each fixed column is as
        // wide as its widest heading part or cell, plus half an average character of padding on
        // each side. The wrapping columns share what is left equally, and each must get at least
        // 12 average characters. For example, an area of 700 with fixed columns of 580 and one
        // wrapping column at an average of 5 leaves 120 against the 60 it needs, so the size fits.
        const auto measure = [&](qreal size) {
            const QFontMetricsF metrics(forms::gothicFont(size), &device_);
            const qreal pad = metrics.averageCharWidth() / 2;
            widths.assign(std::size_t(headings.size()), 0);
            qreal fixed = 0;
            for (int column = 0; column < headings.size(); ++column) {
                if (wraps(column))
                    continue;
                qreal width = 0;
                for (const QString& part : forms::headingParts(headings[column]))
                    width = std::max(width, metrics.horizontalAdvance(part.trimmed()));
                for (const QStringList& row : rows)
                    if (column < row.size())
                        width = std::max(width, metrics.horizontalAdvance(row[column]));
                widths[std::size_t(column)] = width + pad * 2;
                fixed += width + pad * 2;
            }
            const qreal rest = area_.width() - fixed;
            if (!wrapping.empty())
                for (const int column : wrapping)
                    widths[std::size_t(column)] = rest / qreal(wrapping.size());
            return wrapping.empty() ? rest >= 0 : rest >= metrics.averageCharWidth() * 12 * qreal(wrapping.size());
        };
        // Tries 9, 8.5, 8 and so on down to MinimumPoints. The last call to measure was at the
        // final size, so widths always match that size, even when the table still does not fit at
        // the floor.
        while (!measure(points) && points > MinimumPoints)
            points = std::max(MinimumPoints, points - 0.5);
        const QFont font = forms::gothicFont(points);
        const QFontMetricsF metrics(font, &device_);
        const qreal pad = metrics.averageCharWidth() / 2;
        painter_.setPen(QPen(Qt::black, 0));

        QStringList headingTexts;
        int headingRows = 1;
        for (int column = 0; column < headings.size(); ++column) {
            // headingLines breaks each heading to its column's inner width; headingRows is the
            // largest line count among the headings, found by counting '\n'.
            headingTexts << forms::headingLines(headings[column], metrics, widths[std::size_t(column)] - pad * 2);
            headingRows = std::max(headingRows, int(headingTexts.back().count(u'\n')) + 1);
        }
        const qreal headingHeight = metrics.lineSpacing() * headingRows + pad * 2;
        // Fixed columns are one line by construction. Only the wrapping cells are measured, with
        // TextWrapAnywhere at the inner width, so the row is as tall as its tallest wrapped cell
        // plus padding.
        const auto rowHeight = [&](const QStringList& row) {
            qreal height = metrics.lineSpacing();
            for (const int column : wrapping)
                if (column < row.size())
                    height = std::max(height,
                        metrics
                            .boundingRect(QRectF(0, 0, widths[std::size_t(column)] - pad * 2, 1e6),
                                Qt::TextWrapAnywhere, row[column])
                            .height());
            return height + pad * 2;
        };
        const auto drawRow = [&](const QStringList& texts, qreal height, bool heading) {
            qreal x = area_.left();
            for (int column = 0; column < headings.size(); ++column) {
                const qreal width = widths[std::size_t(column)];
                const QRectF cell(x, y_, width, height);
                painter_.drawRect(cell);
                const QString text = column < texts.size() ? texts[column] : QString();
                // Headings are centred; the first column and the wrapping text are set flush left,
                // and the figures flush right so their digits line up.
                const Qt::Alignment alignment =
                    heading ? Qt::AlignHCenter : (wraps(column) || column == 0 ? Qt::AlignLeft : Qt::AlignRight);
                forms::drawPageText(painter_,
                    {text, font, cell.adjusted(pad, pad, -pad, -pad), forms::inBox(alignment, wraps(column))});
                x += width;
            }
            y_ += height;
        };
        // Room is asked for the heading and the first row together, so a heading is never left
        // alone at the foot of a page.
        room(headingHeight + (rows.empty() ? 0 : rowHeight(rows.front())));
        drawRow(headingTexts, headingHeight, true);
        for (const QStringList& row : rows) {
            const qreal height = rowHeight(row);
            // A row that would cross the bottom starts a new page, and the headings are drawn
            // again above it.
            if (y_ + height > area_.bottom() && paged_) {
                paged_->newPage();
                y_ = area_.top();
                drawRow(headingTexts, headingHeight, true);
            }
            drawRow(row, height, false);
        }
    }

    // A picture under its caption, whole on one page.
    void picture(const QString& caption, qreal height, const std::function<void(const QRectF&)>& paint)
    {
        const QFont font = forms::gothicFont(TextPoints);
        // The caption takes one and a half lines, which leaves a half-line gap above the picture.
        const qreal captionHeight = QFontMetricsF(font, &device_).lineSpacing() * 1.5;
        room(captionHeight + height);
        // After room(), the picture is cut to what remains below the caption. A picture asked to
        // be taller than a page, or drawn on a device without pages, therefore shrinks instead of
        // running past the bottom.
        height = std::min(height, area_.bottom() - y_ - captionHeight);
        painter_.setFont(font);
        painter_.drawText(
            QRectF(area_.left(), y_, area_.width(), captionHeight), Qt::AlignLeft | Qt::AlignTop, caption);
        y_ += captionHeight;
        paint(QRectF(area_.left(), y_, area_.width(), height));
        y_ += height;
    }

private:
    QPaintDevice& device_;
    QPainter& painter_;
    QPagedPaintDevice* paged_;
    QRectF area_;
    qreal y_ = 0;
};

} // namespace

void paintIntervalPages(QPaintDevice& device, const IntervalReport& report, const IntervalData& data,
    const IntervalResult& result, const BankResult& bank)
{
    // One painter serves every page; new pages come from Flow through the paged device, not
    // through the painter.
    QPainter painter(&device);
    Flow flow(device, painter);
    const QFont title = forms::gothicFont(TitlePoints);
    const QFont text = forms::gothicFont(TextPoints);
    const qreal gap = QFontMetricsF(text, &device).lineSpacing();
    // The title and the time it was made are joined by an ideographic space on a single title
    // line.
    flow.paragraph(report.title + QStringLiteral("　") + report.madeAt, title);
    flow.space(gap / 2);
    QStringList settings;
    // Each setting is a caption and its value, joined by a full-width colon.
    for (const QStringList& setting : report.settings)
        settings << setting.join(QStringLiteral("："));
    flow.paragraph(forms::itemLines(settings, QFontMetricsF(text, &device), flow.area().width()), text);
    flow.space(gap);

    flow.paragraph(qtText(MonthsTableCaption), text);
    // Only the notes column of the months table wraps; every other column holds figures kept on
    // one line.
    flow.table(monthHeadings(), monthRows(result), {monthTableColumn(MonthColumn::Notes)});
    flow.space(gap);
    if (!result.checks.empty()) {
        flow.paragraph(qtText(ChecksTableCaption), text);
        flow.table(checkHeadings(), checkRows(result), {});
        flow.space(gap);
    }
    flow.paragraph(qtText(PlanCaption), text);
    flow.table(planHeadings(), planRows(result), {});
    flow.space(gap);
    if (bank.workedOut) {
        flow.paragraph(qtText(BankMonthsCaption), text);
        flow.table(bankMonthHeadings(), bankMonthRows(result, bank), {});
        flow.space(gap);
        flow.paragraph(qtText(BankPlanCaption), text);
        flow.table(planHeadings(), bankPlanRows(bank), {});
        flow.space(gap);
    }
    // The analysis notes come first and then the bank's, each behind a bullet and each as its own
    // paragraph.
    for (const std::vector<std::string>* said : {&result.notes, &bank.notes})
        for (const std::string& note : *said)
            flow.paragraph(QStringLiteral("・") + QString::fromStdString(note), text);

    flow.space(gap);
    // Sized so that two pictures, each with its caption and gaps, share a page: the area height
    // less four line gaps, halved. With an area of 500 and a gap of 15 each picture gets 220.
    const qreal half = (flow.area().height() - gap * 4) / 2;
    if (!data.recorded.empty()) {
        const Minute from = data.recorded.front().start;
        // The span runs from the start of the first slot to the end of the last one, which is the
        // last start plus slotMinutes.
        const Minute to = data.recorded.back().start + data.slotMinutes;
        flow.picture(qtText(TimeChartCaption), half, [&](const QRectF& area) {
            paintTimeChart(painter, area, data, from, to, text, bank.workedOut ? &bank : nullptr);
        });
        flow.space(gap);
    }
    if (bank.workedOut) {
        flow.picture(qtText(BankChartCaption), half,
            [&](const QRectF& area) { paintBankChart(painter, area, result, bank, text); });
        flow.space(gap);
    }
    if (result.hasReactive) {
        flow.picture(qtText(ReactiveMapCaption), half,
            [&](const QRectF& area) { paintReactiveMap(painter, area, result, text); });
        flow.space(gap);
    }
    if (!result.lightLoadKvar.empty())
        flow.picture(qtText(LightLoadChartCaption), half,
            [&](const QRectF& area) { paintLightLoadChart(painter, area, result, text); });
}

} // namespace kandelo::interval

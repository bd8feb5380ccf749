#include "months/ui/months_page.h"

#include "forms/ui/font.h"
#include "forms/ui/qt_text.h"
#include "forms/ui/heading_lines.h"
#include "months/captions.h"
#include "months/months_report.h"
#include "months/ui/months_charts.h"
#include "months/ui/months_texts.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <map>
#include <numeric>

namespace kandelo::months {

using forms::qtText;

namespace {

using forms::headingLines;
using forms::headingParts;

constexpr qreal TitlePoints = 14;
constexpr qreal TextPoints = 9;
constexpr qreal MinimumPoints = forms::LeastPagePoints;

using Column = MonthsReport::Column;

// A text in its box: wrapped within it, or its lines as they are, each whole.
MonthsPageText pageText(QString text, QFont font, QRectF box, bool figure, Qt::Alignment alignment, bool wraps)
{
    return {{std::move(text), std::move(font), box, forms::inBox(alignment, wraps)}, figure, wraps};
}

// A cell's text on its own lines, as the customer may have broken it: its
// widest line and its height.
qreal linesWidth(const QFontMetricsF& metrics, const QString& text)
{
    qreal widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

qreal linesHeight(const QFontMetricsF& metrics, const QString& text)
{
    return metrics.height() + metrics.lineSpacing() * qreal(text.count(u'\n'));
}

// Lines of text set under one another from `top`, wrapped within `width`.
qreal addParagraph(MonthsPageLayout& layout, const QPaintDevice& device, const QString& text, const QFont& font,
    qreal left, qreal top, qreal width)
{
    const QFontMetricsF metrics(font, &device);
    const QRectF box = metrics.boundingRect(QRectF(left, top, width, 1e6), Qt::TextWrapAnywhere, text);
    layout.texts.push_back(pageText(text, font, QRectF(left, top, width, box.height()), false, Qt::AlignLeft, true));
    return top + box.height();
}

// The table of months on the first page: its columns, widths and rows at a size.
class TableLayout {
public:
    TableLayout(const QPaintDevice& device, const MonthsReport& report)
        : device_(device)
        , report_(report)
    {
        for (std::size_t at = 0; at < report.headings.size(); ++at)
            if (report.columns[at] != Column::Notes)
                shown_.push_back(at);
    }

    // Sets the table as large as it fits, the figures whole on one line:
    // each cell on one line from the text's size down to the least, in the
    // room that leaves the notes theirs or else in the room that leaves them
    // a little; else, at the least size, the months' labels and the
    // customer's columns wrapped within what the figures leave them; else
    // without the widest of the customer's columns, and so on.
    // Whether it fits at all: not where the figures alone are too many for the page.
    bool fit(const QRectF& room, const QRectF& largerRoom)
    {
        while (!fitsWhole(room) && !fitsWhole(largerRoom) && !fitsWrapped(largerRoom)) {
            const auto widest = std::max_element(shown_.begin(), shown_.end(),
                [this](std::size_t a, std::size_t b) { return leftOutFirst(a) < leftOutFirst(b); });
            if (report_.columns[*widest] != Column::Text)
                return false;
            leftOut_.push_back(*widest);
            shown_.erase(widest);
        }
        return true;
    }

    // Lays the table out from the room's top left; returns its bottom.
    qreal place(MonthsPageLayout& layout) const
    {
        const QFont font = forms::gothicFont(points_);
        const QFontMetricsF metrics(font, &device_);
        qreal x = room_.left();
        qreal bottom = room_.top();
        for (std::size_t at = 0; at < shown_.size(); ++at) {
            const std::size_t column = shown_[at];
            const qreal width = widths_[at];
            const QRectF heading(x, room_.top(), width, headingHeight_);
            layout.cells.push_back(heading);
            layout.texts.push_back(
                pageText(headingLines(qtText(report_.headings[column]), metrics, width - padding_ * 2), font,
                    heading.adjusted(padding_, padding_ / 2, -padding_, 0), false, Qt::AlignLeft, false));
            const bool wraps = wrapped_ && report_.columns[column] != Column::Figure;
            qreal y = room_.top() + headingHeight_;
            for (std::size_t row = 0; row < report_.rows.size(); ++row) {
                const QRectF cell(x, y, width, rowHeights_[row]);
                layout.cells.push_back(cell);
                layout.texts.push_back(
                    pageText(cellText(row, column), font, cell.adjusted(padding_, padding_ / 2, -padding_, 0), !wraps,
                        report_.columns[column] == Column::Figure ? Qt::AlignRight : Qt::AlignLeft, wraps));
                y += rowHeights_[row];
            }
            bottom = y;
            x += width;
        }
        return bottom;
    }

    qreal height() const { return std::accumulate(rowHeights_.begin(), rowHeights_.end(), headingHeight_); }
    // The customer's columns left out of the page.
    QStringList leftOut() const
    {
        QStringList headings;
        for (const std::size_t column : leftOut_)
            headings << qtText(report_.headings[column]);
        return headings;
    }

private:
    QString cellText(std::size_t row, std::size_t column) const
    {
        return column < report_.rows[row].size() ? qtText(report_.rows[row][column]) : QString();
    }

    bool fitsWhole(const QRectF& room)
    {
        room_ = room;
        wrapped_ = false;
        for (points_ = TextPoints;; points_ = std::max(MinimumPoints, points_ * std::min(shrink(), 0.95))) {
            measure();
            if (fits() || points_ <= MinimumPoints)
                return fits();
        }
    }

    bool fitsWrapped(const QRectF& room)
    {
        room_ = room;
        wrapped_ = true;
        points_ = MinimumPoints;
        measure();
        return fits();
    }

    // Each column's width and each row's height at the size: every cell on
    // one line, or, wrapped, the labels' and the customer's columns sharing
    // what the figures leave of the room.
    void measure()
    {
        const QFontMetricsF metrics(forms::gothicFont(points_), &device_);
        padding_ = metrics.height() / 4;
        const qreal least = metrics.horizontalAdvance(QStringLiteral("１２３")) + padding_ * 2;
        widths_.assign(shown_.size(), 0);
        std::vector<qreal> narrowest(shown_.size());
        qreal figures = 0;
        std::vector<std::size_t> texts;
        for (std::size_t at = 0; at < shown_.size(); ++at) {
            const std::size_t column = shown_[at];
            qreal widestPart = 0;
            for (const QString& part : headingParts(qtText(report_.headings[column])))
                widestPart = std::max(widestPart, metrics.horizontalAdvance(part.trimmed()));
            narrowest[at] = std::max(least, widestPart + padding_ * 2);
            qreal widest = 0;
            for (std::size_t row = 0; row < report_.rows.size(); ++row)
                widest = std::max(widest, linesWidth(metrics, cellText(row, column)));
            widths_[at] = std::max(narrowest[at], widest + padding_ * 2);
            // A month's label of an ordinary length stays on its line.
            if (report_.columns[column] == Column::Label)
                narrowest[at] = std::max(narrowest[at], std::min(widths_[at], room_.width() / 4));
            if (wrapped_ && report_.columns[column] != Column::Figure)
                texts.push_back(at);
            else
                figures += widths_[at];
        }
        // The room the figures leave, shared out: a column that needs less
        // than an equal share keeps its width, the others share the rest.
        std::sort(texts.begin(), texts.end(), [this](std::size_t a, std::size_t b) { return widths_[a] < widths_[b]; });
        qreal left = room_.width() - figures;
        for (std::size_t done = 0; done < texts.size(); ++done) {
            const std::size_t at = texts[done];
            const qreal share = left / qreal(texts.size() - done);
            widths_[at] = std::max(narrowest[at], std::min(widths_[at], share));
            left -= widths_[at];
        }
        // The room left over goes to the headings, so that fewer of them wrap.
        std::vector<qreal> wanted(shown_.size());
        for (std::size_t at = 0; at < shown_.size(); ++at)
            wanted[at] = std::max(
                0.0, metrics.horizontalAdvance(qtText(report_.headings[shown_[at]])) + padding_ * 2 - widths_[at]);
        const qreal wantedTotal = std::accumulate(wanted.begin(), wanted.end(), 0.0);
        if (wantedTotal > 0 && width() < room_.width()) {
            const qreal share = std::min(1.0, (room_.width() - width()) / wantedTotal);
            for (std::size_t at = 0; at < shown_.size(); ++at)
                widths_[at] += wanted[at] * share;
        }

        headingHeight_ = 0;
        for (std::size_t at = 0; at < shown_.size(); ++at)
            headingHeight_ = std::max(headingHeight_,
                metrics.boundingRect(QRectF(0, 0, 1e6, 1e6), 0,
                           headingLines(qtText(report_.headings[shown_[at]]), metrics, widths_[at] - padding_ * 2))
                        .height()
                    + padding_);
        rowHeights_.assign(report_.rows.size(), metrics.height() + padding_);
        for (std::size_t at = 0; at < shown_.size(); ++at)
            for (std::size_t row = 0; row < report_.rows.size(); ++row)
                rowHeights_[row] = std::max(rowHeights_[row], linesHeight(metrics, cellText(row, shown_[at])) + padding_);
        for (const std::size_t at : texts)
            for (std::size_t row = 0; row < report_.rows.size(); ++row)
                rowHeights_[row] = std::max(rowHeights_[row],
                    metrics.boundingRect(QRectF(0, 0, widths_[at] - padding_ * 2, 1e6), Qt::TextWrapAnywhere,
                               cellText(row, shown_[at]))
                            .height()
                        + padding_);
    }

    qreal width() const { return std::accumulate(widths_.begin(), widths_.end(), 0.0); }
    // Within the room, but for the rounding of the widths shared out.
    bool fits() const { return width() <= room_.width() + 0.5 && height() <= room_.height(); }
    qreal shrink() const { return std::min(room_.width() / width(), room_.height() / height()); }
    // Which of the customer's columns goes first: the widest at its one line,
    // its heading's longest word included.
    qreal leftOutFirst(std::size_t column) const
    {
        if (report_.columns[column] != Column::Text)
            return -1;
        const QFontMetricsF metrics(forms::gothicFont(points_), &device_);
        qreal widest = 0;
        for (const QString& part : headingParts(qtText(report_.headings[column])))
            widest = std::max(widest, metrics.horizontalAdvance(part.trimmed()));
        for (std::size_t row = 0; row < report_.rows.size(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(cellText(row, column)));
        return widest;
    }

    const QPaintDevice& device_;
    const MonthsReport& report_;
    QRectF room_;                      // set from its top left
    std::vector<std::size_t> shown_;   // the report's columns on the page, in its order
    std::vector<std::size_t> leftOut_; // the customer's columns too wide for it
    qreal points_ = TextPoints;
    bool wrapped_ = false;
    std::vector<qreal> widths_;     // of the columns shown
    std::vector<qreal> rowHeights_; // of the months
    qreal headingHeight_ = 0;
    qreal padding_ = 0;
};

// The table of months where it does not fit one page even at the least
// size: at that size, every cell on one line but for the customer's own
// columns, the months' labels down the left of every page, the other columns
// across as many pages as they take, and as many months a page as it holds,
// under their headings. A column of the customer's wraps within half the
// page; one that would make a month taller than a quarter of the room is
// left out.
class PagedTable {
public:
    PagedTable(const QPaintDevice& device, const MonthsReport& report, const QSizeF& room)
        : report_(report)
        , font_(forms::gothicFont(MinimumPoints))
        , metrics_(font_, &device)
        , padding_(metrics_.height() / 4)
    {
        std::size_t label = 0;
        std::vector<std::size_t> others;
        for (std::size_t at = 0; at < report.headings.size(); ++at) {
            if (report.columns[at] == Column::Label)
                label = at;
            else if (report.columns[at] != Column::Notes)
                others.push_back(at);
        }
        // A column wider than its share of the page wraps: a label beyond a
        // quarter of it, a column of the customer's beyond half of what the
        // labels leave, a figure only beyond all of that.
        rowHeights_.assign(report.rows.size(), metrics_.height() + padding_);
        labelColumn_ = label;
        const Placed labels = wrappedWithin(label, room.width() / 4);
        shortenLongLabels(labels, room.height() / 2);
        const qreal beside = room.width() - labels.width;
        std::vector<Placed> columns;
        for (const std::size_t column : others) {
            const bool text = report.columns[column] == Column::Text;
            const Placed placed = wrappedWithin(column, text ? beside / 2 : beside);
            if (text && placed.wraps && tallest(placed) > room.height() / 4) {
                leftOut_ << qtText(report.headings[column]);
                continue;
            }
            columns.push_back(placed);
        }
        for (const Placed& placed : columns)
            growRows(placed);
        growRows(labels);
        // The columns in order, as many to a page as its width takes beside the labels.
        for (const Placed& placed : columns) {
            const auto width = [](const std::vector<Placed>& group) {
                return std::accumulate(group.begin(), group.end(), 0.0,
                    [](qreal sum, const Placed& each) { return sum + each.width; });
            };
            if (groups_.empty() || width(groups_.back()) + placed.width > room.width())
                groups_.push_back({labels});
            groups_.back().push_back(placed);
        }
        if (groups_.empty())
            groups_.push_back({labels});
        for (const std::vector<Placed>& group : groups_)
            for (const Placed& placed : group)
                headingHeight_ = std::max(headingHeight_, headingHeight(placed));
    }

    std::size_t pagesAcross() const { return groups_.size(); }

    // The months from `first` that the height holds under the headings: one at least.
    std::size_t monthsWithin(std::size_t first, qreal height) const
    {
        std::size_t last = first;
        for (qreal used = headingHeight_; last < rowHeights_.size(); ++last) {
            used += rowHeights_[last];
            if (used > height && last > first)
                break;
        }
        return last - first;
    }

    // Lays out one page's columns and months from the top left; returns the bottom.
    qreal place(MonthsPageLayout& layout, QPointF topLeft, std::size_t across, std::size_t first, std::size_t count) const
    {
        qreal x = topLeft.x();
        qreal bottom = topLeft.y();
        for (const Placed& placed : groups_[across]) {
            const QRectF heading(x, topLeft.y(), placed.width, headingHeight_);
            const QString caption = qtText(report_.headings[placed.column]);
            layout.cells.push_back(heading);
            layout.texts.push_back(pageText(headingLines(caption, metrics_, placed.width - padding_ * 2), font_,
                heading.adjusted(padding_, padding_ / 2, -padding_, 0), false, Qt::AlignLeft, placed.wraps));
            qreal y = heading.bottom();
            for (std::size_t row = first; row < first + count; ++row) {
                const QRectF cell(x, y, placed.width, rowHeights_[row]);
                layout.cells.push_back(cell);
                layout.texts.push_back(pageText(cellText(row, placed.column), font_,
                    cell.adjusted(padding_, padding_ / 2, -padding_, 0), !placed.wraps,
                    report_.columns[placed.column] == Column::Figure ? Qt::AlignRight : Qt::AlignLeft, placed.wraps));
                y += rowHeights_[row];
            }
            bottom = y;
            x += placed.width;
        }
        return bottom;
    }

    const QStringList& leftOut() const { return leftOut_; }
    std::size_t shortenedLabels() const { return shortened_.size(); }

private:
    struct Placed {
        std::size_t column;
        qreal width;
        bool wraps = false; // too wide for one line
    };

    QString cellText(std::size_t row, std::size_t column) const
    {
        if (column == labelColumn_)
            if (const auto shortened = shortened_.find(row); shortened != shortened_.end())
                return shortened->second;
        return column < report_.rows[row].size() ? qtText(report_.rows[row][column]) : QString();
    }

    // A month's label taller than `most` even wrapped is set up to what fits
    // there, ending in …; the file and the copy keep it whole.
    void shortenLongLabels(const Placed& labels, qreal most)
    {
        if (!labels.wraps)
            return;
        for (std::size_t row = 0; row < report_.rows.size(); ++row) {
            const QString text = cellText(row, labels.column);
            if (wrappedHeight(text, labels.width) <= most)
                continue;
            qsizetype kept = 0;
            for (qsizetype high = text.size(); kept < high;) {
                const qsizetype middle = (kept + high + 1) / 2;
                if (wrappedHeight(text.left(middle) + u'…', labels.width) <= most)
                    kept = middle;
                else
                    high = middle - 1;
            }
            if (kept > 0 && text[kept - 1].isHighSurrogate())
                --kept;
            shortened_[row] = text.left(kept) + u'…';
        }
    }

    // Each cell and each part of the heading on one line.
    qreal naturalWidth(std::size_t column) const
    {
        qreal widest = metrics_.horizontalAdvance(QStringLiteral("１２３"));
        for (const QString& part : headingParts(qtText(report_.headings[column])))
            widest = std::max(widest, metrics_.horizontalAdvance(part.trimmed()));
        for (std::size_t row = 0; row < report_.rows.size(); ++row)
            widest = std::max(widest, linesWidth(metrics_, cellText(row, column)));
        return widest + padding_ * 2;
    }

    // The column at its width on one line, or wrapped within `most`.
    Placed wrappedWithin(std::size_t column, qreal most) const
    {
        const qreal natural = naturalWidth(column);
        return natural > most ? Placed{column, most, true} : Placed{column, natural, false};
    }

    qreal cellHeight(const Placed& placed, std::size_t row) const
    {
        const QString text = cellText(row, placed.column);
        return placed.wraps ? wrappedHeight(text, placed.width) : linesHeight(metrics_, text) + padding_;
    }

    qreal tallest(const Placed& placed) const
    {
        qreal most = 0;
        for (std::size_t row = 0; row < report_.rows.size(); ++row)
            most = std::max(most, cellHeight(placed, row));
        return most;
    }

    void growRows(const Placed& placed)
    {
        for (std::size_t row = 0; row < report_.rows.size(); ++row)
            rowHeights_[row] = std::max(rowHeights_[row], cellHeight(placed, row));
    }

    qreal wrappedHeight(const QString& text, qreal width) const
    {
        return metrics_.boundingRect(QRectF(0, 0, width - padding_ * 2, 1e6), Qt::TextWrapAnywhere, text).height()
            + padding_;
    }

    qreal headingHeight(const Placed& placed) const
    {
        const QString caption = qtText(report_.headings[placed.column]);
        return placed.wraps ? wrappedHeight(caption, placed.width)
                            : metrics_.boundingRect(QRectF(0, 0, 1e6, 1e6), 0,
                                          headingLines(caption, metrics_, placed.width - padding_ * 2))
                                      .height()
                + padding_;
    }

    const MonthsReport& report_;
    const QFont font_;
    const QFontMetricsF metrics_;
    const qreal padding_;
    std::vector<std::vector<Placed>> groups_; // the columns of each page across, the labels first
    std::vector<qreal> rowHeights_;           // of the months, the same on every page
    qreal headingHeight_ = 0;
    QStringList leftOut_; // the customer's columns too long for the pages
    std::size_t labelColumn_ = 0;
    std::map<std::size_t, QString> shortened_; // the labels too long for a page, by month
};

// A page of the report with its title; returns where what follows starts.
qreal startPage(std::vector<MonthsPageLayout>& pages, const QPaintDevice& device, const MonthsReport& report,
    const QRectF& area)
{
    pages.emplace_back();
    const QFontMetricsF textMetrics(forms::gothicFont(TextPoints), &device);
    return addParagraph(pages.back(), device, qtText(report.title) + QStringLiteral("　") + qtText(report.calculatedAt),
               forms::gothicFont(TitlePoints), area.left(), area.top(), area.width())
        + textMetrics.height() / 2;
}

// The notes under the table, set as large as they fit under it, down to the
// least size; at that size those that do not fit go on over further pages.
void addNotes(std::vector<MonthsPageLayout>& pages, const QPaintDevice& device, const MonthsReport& report,
    const QRectF& area, QStringList lines, qreal top)
{
    const auto heightOf = [&](const QFont& font, const QStringList& set) {
        return QFontMetricsF(font, &device)
            .boundingRect(QRectF(0, 0, area.width(), 1e6), Qt::TextWrapAnywhere, set.join(u'\n'))
            .height();
    };
    QFont font = forms::gothicFont(TextPoints);
    while (heightOf(font, lines) > area.bottom() - top && font.pointSizeF() > MinimumPoints)
        font.setPointSizeF(std::max(MinimumPoints, font.pointSizeF() * 0.9));
    bool freshPage = false;
    while (!lines.isEmpty()) {
        qsizetype fitting = 0;
        while (fitting < lines.size() && heightOf(font, lines.mid(0, fitting + 1)) <= area.bottom() - top)
            ++fitting;
        if (fitting == 0 && !freshPage) {
            top = startPage(pages, device, report, area);
            freshPage = true;
            continue;
        }
        fitting = std::max<qsizetype>(fitting, 1); // a note taller than a page has one of its own
        addParagraph(pages.back(), device, lines.mid(0, fitting).join(u'\n'), font, area.left(), top, area.width());
        lines.remove(0, fitting);
        if (!lines.isEmpty()) {
            top = startPage(pages, device, report, area);
            freshPage = true;
        }
    }
}

// The plan as a caption and a value a line, then its notes, then the charts.
void addPlanPage(std::vector<MonthsPageLayout>& pages, const QPaintDevice& device, const MonthsReport& report,
    const QRectF& area)
{
    qreal y = startPage(pages, device, report, area);
    MonthsPageLayout& layout = pages.back();
    const QFont text = forms::gothicFont(TextPoints);
    const QFontMetricsF textMetrics(text, &device);
    qreal captionWidth = 0, valueWidth = 0;
    for (const report::Item& item : report.plan) {
        captionWidth = std::max(captionWidth, textMetrics.horizontalAdvance(qtText(item.label)));
        valueWidth = std::max(valueWidth, textMetrics.horizontalAdvance(qtText(item.value)));
    }
    const qreal gap = textMetrics.height();
    const qreal planTop = y;
    for (const report::Item& item : report.plan) {
        layout.texts.push_back(pageText(qtText(item.label), text,
            QRectF(area.left(), y, captionWidth, textMetrics.height()), false, Qt::AlignLeft, false));
        layout.texts.push_back(pageText(qtText(item.value), text,
            QRectF(area.left() + captionWidth + gap, y, valueWidth, textMetrics.height()), true, Qt::AlignRight,
            false));
        y += textMetrics.height();
    }
    const qreal notesLeft = area.left() + captionWidth + valueWidth + gap * 3;
    qreal notesBottom = planTop;
    for (const std::string& note : report.notes)
        notesBottom = addParagraph(layout, device, qtText(window::NoteBullet) + qtText(note), text, notesLeft,
            notesBottom, area.right() - notesLeft);
    const qreal chartsTop = std::max(y, notesBottom) + gap;
    const qreal chartWidth = (area.width() - gap) / 2;
    layout.powerFactorChart = QRectF(area.left(), chartsTop, chartWidth, area.bottom() - chartsTop);
    layout.needChart = QRectF(area.left() + chartWidth + gap, chartsTop, chartWidth, area.bottom() - chartsTop);
}

} // namespace

std::vector<MonthsPageLayout> layOutMonthsPages(const QPaintDevice& device, const MonthsReport& report)
{
    std::vector<MonthsPageLayout> pages;
    const qreal margin = forms::pageMillimetres(device, 12);
    const QRectF area(margin, margin, device.width() - margin * 2, device.height() - margin * 2);
    const QFont text = forms::gothicFont(TextPoints);
    const QFontMetricsF textMetrics(text, &device);
    const qreal gap = textMetrics.height() / 2;
    qreal y = startPage(pages, device, report, area);
    const qreal titleBottom = y;
    QStringList settings;
    for (const report::Item& item : report.settings)
        settings << qtText(item.label) + QStringLiteral("：") + qtText(item.value);
    y = addParagraph(pages.back(), device, forms::itemLines(settings, textMetrics, area.width()), text, area.left(), y,
            area.width())
        + gap;
    // The months' notes go under the table, each named by its month.
    QStringList lines;
    const auto columnOf = [&report](Column kind) {
        return std::size_t(std::find(report.columns.begin(), report.columns.end(), kind) - report.columns.begin());
    };
    const std::size_t notesColumn = columnOf(Column::Notes);
    const std::size_t labelColumn = columnOf(Column::Label) < report.columns.size() ? columnOf(Column::Label) : 0;
    for (const std::vector<std::string>& row : report.rows)
        if (notesColumn < row.size() && !row[notesColumn].empty())
            lines << qtText(row[labelColumn]) + QStringLiteral("：") + qtText(row[notesColumn]);
    const QFontMetricsF least(forms::gothicFont(MinimumPoints), &device);
    const qreal fewNotes = lines.isEmpty() ? 0 : least.height() * 2 + gap;
    const auto addLeftOut = [&lines](const QStringList& leftOut) {
        if (!leftOut.isEmpty())
            lines.prepend(QStringLiteral("「%1」の列は、表に入りきらないため省きました（ファイルとコピーにあります）")
                              .arg(leftOut.join(QStringLiteral("」「"))));
    };

    // The table takes the first page but for the notes at the least size (at
    // most a third of it); where it needs more, the notes give way but for
    // two lines, and then the customer's columns; where the figures alone
    // are too many, the table goes on over further pages.
    const qreal allNotes = lines.isEmpty()
        ? 0
        : std::min((area.bottom() - y) / 3,
            least.boundingRect(QRectF(0, 0, area.width(), 1e6), Qt::TextWrapAnywhere, lines.join(u'\n')).height()
                + gap);
    const QRectF room(area.left(), y, area.width(), area.bottom() - y);
    qreal tableBottom = y;
    if (TableLayout table(device, report); table.fit(room.adjusted(0, 0, 0, -allNotes), room.adjusted(0, 0, 0, -fewNotes))) {
        tableBottom = table.place(pages.back());
        addLeftOut(table.leftOut());
    } else {
        const PagedTable paged(device, report, room.size());
        addLeftOut(paged.leftOut());
        if (paged.shortenedLabels() > 0)
            lines.prepend(QStringLiteral("%1 か月の年月は、長すぎるため表では途中までとしました（ファイルとコピーにあります）")
                              .arg(paged.shortenedLabels()));
        for (std::size_t first = 0; first < report.rows.size();) {
            const std::size_t count = paged.monthsWithin(first, area.bottom() - (first == 0 ? y : titleBottom));
            for (std::size_t across = 0; across < paged.pagesAcross(); ++across) {
                const bool onFirstPage = across == 0 && first == 0;
                if (!onFirstPage)
                    startPage(pages, device, report, area);
                tableBottom = paged.place(
                    pages.back(), QPointF(area.left(), onFirstPage ? y : titleBottom), across, first, count);
            }
            first += count;
        }
    }
    addNotes(pages, device, report, area, lines, tableBottom + gap);
    addPlanPage(pages, device, report, area);
    return pages;
}

void paintMonthsPages(QPaintDevice& device, const MonthsReport& report, const MonthsResult& result)
{
    auto* paged = dynamic_cast<QPagedPaintDevice*>(&device);
    QPainter painter(&device);
    const std::vector<MonthsPageLayout> pages = layOutMonthsPages(device, report);
    const QFont font = forms::gothicFont(TextPoints);
    for (std::size_t at = 0; at < (paged ? pages.size() : 1); ++at) {
        if (at > 0)
            paged->newPage();
        const MonthsPageLayout& layout = pages[at];
        painter.setPen(QPen(Qt::black, 0));
        forms::drawCells(painter, layout.cells);
        for (const MonthsPageText& text : layout.texts)
            forms::drawPageText(painter, text);
        if (!layout.powerFactorChart.isEmpty()) {
            paintPowerFactorChart(painter, layout.powerFactorChart, result, font);
            paintNeedChart(painter, layout.needChart, result, font);
        }
    }
}

} // namespace kandelo::months

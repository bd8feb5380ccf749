/*
 * Lays a Report out on one page of a paint device and paints it there. layOutReportPage runs
 * layOut at each scale in Scales in turn. layOut places, from the top margin down, the title, the
 * date, the header lines, a rule, a dial at the upper right, and for each section its heading,
 * notes, label and value items and table. It then says whether all of it ends above the footer
 * line. Builder does the measuring for one attempt, and layOutTable widens or shrinks a table's
 * columns to fit the page. paintReportPage repeats the layout on the device it paints, then draws
 * the dial, rule, cells and texts.
 */
#include "report/ui/report_page.h"

#include "forms/ui/font.h"
#include "forms/ui/qt_text.h"
#include "pf/ui/dial_painting.h"
#include "program/version.h"
#include "report/report.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>

namespace kandelo::report {

using forms::qtText;

namespace {

// Lengths on the page in millimetres; sizes in points.
constexpr qreal Margin = 20;
// How far notes, labels and tables stand in from the margin.
constexpr qreal Indent = 4;
constexpr qreal LabelWidth = 78; // from the margin to the value column
// The dial's width; its height follows from DialBox's proportions.
constexpr qreal DialWidth = 52;
constexpr qreal Gap = 4;
// The narrowest a table column is set, before its text asks for more.
constexpr qreal LeastTableColumn = 34;
constexpr qreal CellPadding = 2;
constexpr qreal TitlePoints = 16;
constexpr qreal HeadingPoints = 11.5;
constexpr qreal BodyPoints = 10;
constexpr qreal SmallPoints = 8.5;
// Step by which a font shrinks while it is still above its floor.
constexpr qreal PointStep = 0.5;
// Should the page overflow, every size is taken down by these steps.
constexpr std::array<qreal, 8> Scales{1.0, 0.94, 0.88, 0.82, 0.76, 0.7, 0.64, 0.58};

// Flags for a single left-aligned line.
constexpr int OneLine = forms::oneLine(Qt::AlignLeft);

// Measures and places text for one attempt: millimetres become device units, and every font size
// is multiplied by the attempt's scale, so 10-point body text is 8.8 points at scale 0.88.
class Builder {
public:
    Builder(const QPaintDevice& device, qreal scale)
        : device_(device)
        , scale_(scale)
    {
    }

    qreal mm(qreal millimetres) const { return forms::pageMillimetres(device_, millimetres); }
    QFont font(qreal points, bool bold = false) const { return forms::gothicFont(points * scale_, bold); }
    qreal advance(const QFont& font, const QString& text) const
    {
        // Measured on the device itself, so the layout follows the device's resolution.
        return QFontMetricsF(font, &device_).horizontalAdvance(text);
    }
    qreal lineHeight(const QFont& font) const { return QFontMetricsF(font, &device_).height(); }

    // font, or a smaller size of it down to floor points, in which text takes
    // no more than width on one line; nothing when none does.
    std::optional<QFont> fitting(const QString& text, QFont font, qreal width, qreal floorPoints) const
    {
        // Steps down 0.5 points at a time; the 1e-6 tolerance lets a size exactly at the floor
        // still be tried.
        for (;;) {
            if (advance(font, text) <= width)
                return font;
            const qreal smaller = font.pointSizeF() - PointStep;
            if (smaller < floorPoints - 1e-6)
                return std::nullopt;
            font.setPointSizeF(smaller);
        }
    }

    // As fitting, and failing that the size that does fit: a text is set
    // smaller rather than cut.
    QFont fitted(const QString& text, const QFont& font, qreal width) const
    {
        if (const auto fits = fitting(text, font, width, MinimumFigurePoints))
            return *fits;
        QFont smaller = font;
        // Scales the size by the ratio of room to text: a text 120 units wide at 10 points, in 90
        // units of room, gives 7.5 points. It then shrinks 3 % a round until the text fits or the
        // size reaches 1 point.
        smaller.setPointSizeF(font.pointSizeF() * width / advance(font, text));
        while (advance(smaller, text) > width && smaller.pointSizeF() > 1)
            smaller.setPointSizeF(smaller.pointSizeF() * 0.97);
        return smaller;
    }

    // A text on one line in its column, aligned left, right or centred.
    PageText line(PageText::Kind kind, const QString& text, const QFont& font, const QRectF& column,
        Qt::Alignment alignment = Qt::AlignLeft) const
    {
        const qreal width = advance(font, text);
        // Left by default; right or centred alignment places the text within the column.
        qreal x = column.left();
        if (alignment & Qt::AlignRight)
            x = column.right() - width;
        else if (alignment & Qt::AlignHCenter)
            x = column.left() + (column.width() - width) / 2;
        const qreal height = lineHeight(font);
        // Centred vertically in the column, but never above its top.
        const qreal y = column.top() + std::max<qreal>(0, (column.height() - height) / 2);
        return {{text, font, QRectF(x, y, width, height), OneLine}, kind, column};
    }

    // A text that may wrap within its column: between words, or, for a word
    // longer than the column, anywhere.
    PageText wrapped(PageText::Kind kind, const QString& text, const QFont& font, qreal x, qreal y, qreal width) const
    {
        const QFontMetricsF metrics(font, &device_);
        int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        // Measured in a box 200 mm tall so that the height is not limited; when a word still
        // sticks out past the width, the text is measured again with breaks allowed anywhere.
        QRectF used = metrics.boundingRect(QRectF(x, y, width, mm(200)), flags, text);
        if (used.width() > width + 0.5) {
            flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere;
            used = metrics.boundingRect(QRectF(x, y, width, mm(200)), flags, text);
        }
        // The box keeps the full column width but only the measured height.
        return {{text, font, QRectF(x, y, width, used.height()), flags}, kind, QRectF(x, y, width, used.height())};
    }

    // A line of the header: on one line, set smaller down to the figures'
    // minimum where it must; then wrapped at that size onto at most
    // MaxHeaderLines lines, and smaller still only should even these not
    // hold it.
    PageText header(const QString& text, QFont font, qreal x, qreal y, qreal width) const
    {
        // A size below the figures' minimum is first raised to it.
        font.setPointSizeF(std::max(font.pointSizeF(), MinimumFigurePoints));
        if (const auto fits = fitting(text, font, width, MinimumFigurePoints))
            return line(PageText::Kind::Header, text, *fits, QRectF(x, y, width, lineHeight(*fits)));
        QFont smaller = font;
        smaller.setPointSizeF(MinimumFigurePoints);
        for (;;) {
            PageText lines = wrapped(PageText::Kind::Header, text, smaller, x, y, width);
            // Accepted once the wrapped text is no taller than MaxHeaderLines lines, with 1 %
            // slack for rounding, or once the size falls below 1 point.
            if (lines.box.height() <= MaxHeaderLines * lineHeight(smaller) * 1.01 || smaller.pointSizeF() < 1)
                return lines;
            // Otherwise the font becomes 10 % smaller each round.
            smaller.setPointSizeF(smaller.pointSizeF() * 0.9);
        }
    }

private:
    const QPaintDevice& device_;
    qreal scale_;
};

// One layout at one scale, and whether it ended above the footer.
struct Attempt {
    PageLayout layout;
    bool fits = true;
};

// The capacitance table: as wide as its widest cell needs, at least its
// design width, and set smaller when even the page is too narrow for it.
void layOutTable(const Builder& b, const Table& table, qreal left, qreal right, qreal& y, PageLayout& page)
{
    QFont cellFont = b.font(BodyPoints);
    QFont headingFont = b.font(HeadingPoints, true);
    const auto widths = [&] {
        std::vector<qreal> needed(table.headings.size());
        for (std::size_t column = 0; column < needed.size(); ++column) {
            // Each column gets the greatest of its least width, its heading plus padding on both
            // sides, and its widest cell plus that padding.
            needed[column] = std::max(
                b.mm(LeastTableColumn), b.advance(headingFont, qtText(table.headings[column])) + 2 * b.mm(CellPadding));
            for (const std::vector<std::string>& row : table.rows)
                needed[column] =
                    std::max(needed[column], b.advance(cellFont, qtText(row[column])) + 2 * b.mm(CellPadding));
        }
        return needed;
    };
    const auto total = [](const std::vector<qreal>& w) { return std::accumulate(w.begin(), w.end(), 0.0); };
    std::vector<qreal> columns = widths();
    // First the cells shrink 0.5 points a step, down to the figures' minimum; the heading shrinks
    // with them but never below the cell size.
    while (total(columns) > right - left && cellFont.pointSizeF() > MinimumFigurePoints + 1e-6) {
        cellFont.setPointSizeF(cellFont.pointSizeF() - PointStep);
        headingFont.setPointSizeF(std::max(cellFont.pointSizeF(), headingFont.pointSizeF() - PointStep));
        columns = widths();
    }
    // Should that not be enough, the cells shrink 5 % a step below the minimum, down to 1 point,
    // and the heading is never larger than the cells.
    while (total(columns) > right - left && cellFont.pointSizeF() > 1) {
        cellFont.setPointSizeF(cellFont.pointSizeF() * 0.95);
        headingFont.setPointSizeF(std::min(headingFont.pointSizeF(), cellFont.pointSizeF()));
        columns = widths();
    }

    const auto row = [&](const std::vector<std::string>& cells, bool heading) {
        const QFont& font = heading ? headingFont : cellFont;
        // A row is one line of its font plus one padding high.
        const qreal height = b.lineHeight(font) + b.mm(CellPadding);
        qreal x = left;
        for (std::size_t column = 0; column < cells.size(); ++column) {
            const QRectF cell(x, y, columns[column], height);
            (heading ? page.headingCells : page.cells).push_back(cell);
            const QRectF room = cell.adjusted(b.mm(CellPadding), 0, -b.mm(CellPadding), 0);
            // Headings are centred, figures set right, and every other column set left.
            const bool name = table.columns[column] != Table::Column::Figure && !heading;
            page.texts.push_back(b.line(heading ? PageText::Kind::TableHeading : PageText::Kind::TableCell,
                qtText(cells[column]), font, room,
                heading    ? Qt::AlignHCenter
                    : name ? Qt::AlignLeft
                           : Qt::AlignRight));
            x += columns[column];
        }
        // y belongs to the caller, so the next content goes below the table.
        y += height;
    };
    row(table.headings, true);
    for (const std::vector<std::string>& cells : table.rows)
        row(cells, false);
}

Attempt layOut(const QPaintDevice& device, const Report& report, qreal scale)
{
    const Builder b(device, scale);
    Attempt attempt;
    PageLayout& page = attempt.layout;
    const qreal left = b.mm(Margin);
    const qreal right = device.width() - b.mm(Margin);
    qreal y = b.mm(Margin);
    const auto add = [&](PageText text) {
        // Returns the distance from the current y to the text's bottom, so y += add(...) moves y
        // below the text.
        const qreal height = text.box.bottom() - y;
        page.texts.push_back(std::move(text));
        return height;
    };
    const auto fittedLine = [&](PageText::Kind kind, const QString& text, qreal points, bool bold, qreal x,
                                qreal lineRight) {
        // Set smaller where needed, never cut, to fit the room between x and lineRight.
        const QFont font = b.fitted(text, b.font(points, bold), lineRight - x);
        return b.line(kind, text, font, QRectF(x, y, lineRight - x, b.lineHeight(font)));
    };

    y += add(fittedLine(PageText::Kind::Title, qtText(report.title), TitlePoints, true, left, right)) + b.mm(2);
    y += add(fittedLine(PageText::Kind::Date, QStringLiteral("計算日時　") + qtText(report.calculatedAt), SmallPoints,
             false, left, right))
        + b.mm(1);
    for (const Item& item : report.header)
        y += add(b.header(qtText(item.label) + QStringLiteral("　") + qtText(item.value), b.font(SmallPoints), left, y,
                 right - left))
            + b.mm(1);
    y += b.mm(2);
    // The rule sits 2 mm under the header, and the first section 4 mm under the rule.
    page.rule = QLineF(left, y, right, y);
    y += b.mm(4);

    // The dial stands at the right of the first sections; nothing runs under it.
    const qreal dialHeight = DialWidth * pf::DialBox.height / pf::DialBox.width;
    // The dial is 52 mm wide, and its height keeps DialBox's proportions.
    page.dial = QRectF(right - b.mm(DialWidth), y, b.mm(DialWidth), b.mm(dialHeight));
    const qreal dialBottom = page.dial.bottom() + b.mm(Gap);
    // A line that starts above the dial's bottom plus a gap stops a gap short of the dial; below
    // that, it runs the full width.
    const auto rightAt = [&](qreal top) { return top < dialBottom ? page.dial.left() - b.mm(Gap) : right; };

    for (const Section& section : report.sections) {
        y += add(fittedLine(PageText::Kind::Heading, qtText(section.heading), HeadingPoints, true, left, rightAt(y)))
            + b.mm(1.5);
        for (const std::string& note : section.notes)
            y += add(fittedLine(PageText::Kind::Note, qtText(note), BodyPoints, false, left + b.mm(Indent), rightAt(y)))
                + b.mm(1);
        for (const Item& item : section.items) {
            const PageText label = b.wrapped(PageText::Kind::Label, qtText(item.label), b.font(BodyPoints),
                left + b.mm(Indent), y, b.mm(LabelWidth - Indent - Gap / 2));
            const qreal labelHeight = label.box.height();
            page.texts.push_back(label);
            const QString value = qtText(item.value);
            const qreal valueLeft = left + b.mm(LabelWidth);
            // The value stays on the label's line when some size down to the minimum fits its
            // room.
            if (const auto font = b.fitting(value, b.font(BodyPoints), rightAt(y) - valueLeft, MinimumFigurePoints)) {
                const QRectF column(valueLeft, y, rightAt(y) - valueLeft, b.lineHeight(*font));
                page.texts.push_back(b.line(PageText::Kind::Value, value, *font, column));
                // The row is as tall as the taller of label and value.
                y += std::max(labelHeight, column.height()) + b.mm(1);
                continue;
            }
            // Too wide for its column even when smaller: a line of its own under the label.
            y += labelHeight;
            // Indented twice, 8 mm, and shrunk as far as it must be.
            const qreal x = left + b.mm(2 * Indent);
            y += add(fittedLine(PageText::Kind::Value, value, BodyPoints, false, x, rightAt(y))) + b.mm(1);
        }
        if (section.table) {
            // A table spans to the right margin, so it starts below the dial.
            y = std::max(y, dialBottom) + b.mm(2);
            if (!section.table->caption.empty())
                y += add(fittedLine(PageText::Kind::TableCaption, qtText(section.table->caption), BodyPoints, false,
                         left + b.mm(Indent), right))
                    + b.mm(1);
            layOutTable(b, *section.table, left + b.mm(Indent), right, y, page);
        }
        // 4 mm between sections.
        y += b.mm(4);
    }

    const QFont small = b.font(SmallPoints);
    // The footer's top is fixed one small line above the bottom margin.
    const qreal footerTop = device.height() - b.mm(Margin) - b.lineHeight(small);
    // The attempt fits only when the content ends at or above the footer's top.
    attempt.fits = y <= footerTop;
    page.texts.push_back(b.line(PageText::Kind::Footer, QString::fromUtf8(program::ApplicationTitle), small,
        QRectF(left, footerTop, right - left, b.lineHeight(small)), Qt::AlignRight));
    return attempt;
}

} // namespace

PageLayout layOutReportPage(const QPaintDevice& device, const Report& report)
{
    Attempt attempt;
    // Scales are tried from 1.0 down; the first that fits wins, and if none fits, the 0.58 layout
    // is returned as it is.
    for (const qreal scale : Scales) {
        attempt = layOut(device, report, scale);
        if (attempt.fits)
            break;
    }
    return attempt.layout;
}

void paintReportPage(QPaintDevice& device, const Report& report, pf::TwipPoint needleTip)
{
    // The layout is worked out again on the device being painted.
    const PageLayout page = layOutReportPage(device, report);
    // Device units per millimetre, for pens of 0.3 mm for the rule and 0.2 mm for the cells.
    const qreal dotsPerMm = forms::pageMillimetres(device, 1);
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // The needle's tip is given by the caller.
    pf::paintDial(painter, page.dial, needleTip);
    painter.setPen(QPen(Qt::black, 0.3 * dotsPerMm));
    painter.drawLine(page.rule);
    painter.setPen(QPen(Qt::black, 0.2 * dotsPerMm));
    for (const QRectF& cell : page.headingCells) {
        // Heading cells are filled light grey, then outlined.
        painter.fillRect(cell, QColor(235, 235, 235));
        painter.drawRect(cell);
    }
    forms::drawCells(painter, page.cells);
    painter.setPen(Qt::black);
    for (const PageText& text : page.texts)
        forms::drawPageText(painter, text);
}

} // namespace kandelo::report

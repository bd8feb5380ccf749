#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;
class QPaintDevice;

// What every printed page of the program is made of: lengths on paper, the
// least size a figure is set in, and texts placed in boxes. The reports
// (the screens' one page, the months' pages, the interval data's pages)
// lay their content out with these and draw it through any painter.

namespace kandelo::forms {

// The least size, in points, of a figure or a text on paper.
inline constexpr qreal LeastPagePoints = 7;

// A length on paper in the device's units.
qreal pageMillimetres(const QPaintDevice& device, qreal millimetres);

// One text of a page, where it stands: drawn within its box as its flags say
// (alignment, one line or wrapped).
struct PageText {
    QString text;
    QFont font;
    QRectF box;
    int flags = Qt::AlignLeft | Qt::AlignTop;
};

// A text on one line at its box's alignment, never clipped: a figure.
constexpr int oneLine(Qt::Alignment alignment)
{
    return int(alignment | Qt::AlignTop) | Qt::TextSingleLine | Qt::TextDontClip;
}

// A text wrapped within its box, anywhere should a word not fit; or its
// lines as they are, each whole, never clipped.
constexpr int inBox(Qt::Alignment alignment, bool wraps)
{
    return int(alignment | Qt::AlignTop) | (wraps ? Qt::TextWrapAnywhere : Qt::TextDontClip);
}

void drawPageText(QPainter& painter, const PageText& text);

// The cells of a table, ruled in the painter's pen.
void drawCells(QPainter& painter, const std::vector<QRectF>& cells);

} // namespace kandelo::forms

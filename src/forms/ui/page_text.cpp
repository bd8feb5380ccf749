/*
 * Converts lengths on paper to device units and draws the texts and cells that reports lay out. At
 * 600 dpi, 25.4 mm gives 600 units.
 */
#include "forms/ui/page_text.h"

#include <QPaintDevice>
#include <QPainter>

namespace kandelo::forms {

namespace {

constexpr qreal MillimetresPerInch = 25.4;

} // namespace

qreal pageMillimetres(const QPaintDevice& device, qreal millimetres)
{
    return millimetres * device.logicalDpiX() / MillimetresPerInch;
}

void drawPageText(QPainter& painter, const PageText& text)
{
    painter.setFont(text.font);
    painter.drawText(text.box, text.flags, text.text);
}

void drawCells(QPainter& painter, const std::vector<QRectF>& cells)
{
    for (const QRectF& cell : cells)
        painter.drawRect(cell);
}

} // namespace kandelo::forms

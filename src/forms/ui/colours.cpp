/*
 * Sets a control's text or background colour by choosing the palette role its kind of control
 * paints with. Entry areas (line edits and item views) use Text and Base. Buttons use ButtonText,
 * and anything else uses WindowText and Window. It also paints a chart's white ground, with a
 * focus frame.
 */
#include "forms/ui/colours.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QPainter>

namespace kandelo::forms {

namespace {

bool hasEntryArea(const QWidget* control)
{
    // Line edits and item views draw their content on Base, with text in Text, not on Window.
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QAbstractItemView*>(control);
}

void setRole(QWidget* control, QPalette::ColorRole role, const QColor& colour)
{
    // Only one role changes in a copy of the control's palette; its other colours stay as they
    // were.
    QPalette palette = control->palette();
    palette.setColor(role, colour);
    control->setPalette(palette);
}

} // namespace

void setTextColour(QWidget* control, const QColor& colour)
{
    if (hasEntryArea(control))
        setRole(control, QPalette::Text, colour);
    else if (qobject_cast<const QAbstractButton*>(control))
        setRole(control, QPalette::ButtonText, colour);
    else
        setRole(control, QPalette::WindowText, colour);
}

void setBackgroundColour(QWidget* control, const QColor& colour)
{
    if (hasEntryArea(control)) {
        setRole(control, QPalette::Base, colour);
        return;
    }
    // Without auto-fill, a label leaves its background unpainted, so a Window colour would not
    // show.
    control->setAutoFillBackground(true);
    setRole(control, QPalette::Window, colour);
}

void paintChartGround(QPainter& painter, const QWidget& chart)
{
    painter.fillRect(chart.rect(), Qt::white);
    if (chart.hasFocus()) {
        painter.setPen(QPen(chart.palette().highlight().color(), 0, Qt::DotLine));
        // The rectangle is pulled in so the dotted line lies inside the edge. For a 100×50 chart,
        // it runs from (1,1) to (98,48).
        painter.drawRect(QRectF(chart.rect()).adjusted(1, 1, -2, -2));
    }
}

} // namespace kandelo::forms

/*
 * Scrolls the area to any newly focused widget inside its content, through the application's
 * focusChanged signal; the area, as context, ends the connection.
 */
#include "forms/ui/focus_in_view.h"

#include <QApplication>
#include <QScrollArea>

namespace kandelo::forms {

void keepFocusInView(QScrollArea* area)
{
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget*, QWidget* now) {
        if (now && area->widget() && area->widget()->isAncestorOf(now))
            area->ensureWidgetVisible(now);
    });
}

} // namespace kandelo::forms

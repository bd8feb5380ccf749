#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

namespace kandelo::forms {

// Where a top-level window stands: its frame wholly within `area` (the
// available part of a screen, the taskbar left out). It keeps `size` where
// the area holds it with `frame` around it, else the most the area holds; it
// stands with its top left at `position` where it has one, else centred on
// `over`, and is then moved the least that keeps its frame within the area.
// Sizes and positions are of the window's inside, without its frame.
QRect fittedGeometry(
    QSize size, const QMargins& frame, const QRect& area, const QRect& over, const std::optional<QPoint>& position);

// Fits a top-level window into the available area of the screen that holds
// its parent (for a window with none, of the program's active window, else
// of the pointer's screen): at the size it asks for (all that its layout
// needs, for a window its layout sizes) where that fits and smaller where it
// must, what it shows then scrolling; wholly on that screen, where it stood
// if that was there, else centred on the parent. The window either places
// its controls itself or is a QMainWindow.
void fitToScreen(QWidget* window);

// Fits a window that is shown to what it shows now: larger where it must be
// and the screen allows, scrolling beyond that, but never smaller and
// standing where it stands (moved only as far as keeps it on the screen), so
// that it neither narrows nor wanders while the user types into it.
void growOnScreen(QWidget* window);

// Fits a top-level window so at every show of its own, before it appears.
void keepOnScreen(QWidget* window);

} // namespace kandelo::forms

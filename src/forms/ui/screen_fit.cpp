#include "forms/ui/screen_fit.h"

#include "forms/ui/twips.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace kandelo::forms {

namespace {

// What a window shows, once the screen holds the window only smaller than
// that: it scrolls within the window, which it fills. It asks for the size of
// what it holds, however large, and otherwise looks and acts as the window
// itself: no frame, no focus of its own.
class WindowScrollArea final : public QScrollArea {
    Q_OBJECT

public:
    explicit WindowScrollArea(QWidget* parent)
        : QScrollArea(parent)
    {
        setObjectName(QStringLiteral("windowScrollArea"));
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
    }

    QSize sizeHint() const override
    {
        if (!widget())
            return {};
        return widgetResizable() ? widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) : widget()->size();
    }
};

WindowScrollArea* scrollAreaOf(const QWidget* window)
{
    return window->findChild<WindowScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
}

// Puts what a window shows into a scroll area, once: the central widget of a
// main window, which then takes the area's size; the controls of any other
// window, at the size the window had.
void scrollContent(QWidget* window)
{
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        if (qobject_cast<WindowScrollArea*>(main->centralWidget()))
            return;
        QWidget* content = main->takeCentralWidget();
        auto* area = new WindowScrollArea(main);
        area->setWidgetResizable(true);
        area->setWidget(content);
        main->setCentralWidget(area);
        area->show();
        // Its least size is now the area's, before it is given its size.
        main->layout()->activate();
        return;
    }
    if (scrollAreaOf(window))
        return;
    const QList<QWidget*> controls = window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    auto* area = new WindowScrollArea(window);
    auto* content = new QWidget;
    content->setFixedSize(window->size());
    area->setWidget(content);
    // The controls move within the window, so the order of the focus stays.
    for (QWidget* control : controls) {
        if (control->isWindow())
            continue;
        const bool hidden = control->isHidden();
        control->setParent(content);
        control->setVisible(!hidden);
    }
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    area->show();
}

// The frame the window system puts around a window: known once it is framed
// (on Windows as soon as it is created); until then the allowance of a
// typical one, as the design's outer heights count it. At a scaling that is
// not whole (150 %), the frame's pixels are rounded to device-independent
// ones, as much as one short: one more is allowed on each side.
QMargins frameOf(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    if (frame.isNull()) {
        const int side = twipsToPixels(60);
        return {side, twipsToPixels(WindowFrameHeightTwips) - side, side, side};
    }
    const qreal ratio = handle->devicePixelRatio();
    const int rounding = ratio == std::floor(ratio) ? 0 : 1;
    return {std::max(frame.left(), 0) + rounding, std::max(frame.top(), 0) + rounding,
        std::max(frame.right(), 0) + rounding, std::max(frame.bottom(), 0) + rounding};
}

// The window a window is placed by: its parent's, else the program's active one.
const QWidget* placedBy(const QWidget* window)
{
    if (const QWidget* parent = window->parentWidget())
        return parent->window();
    const QWidget* active = QApplication::activeWindow();
    return active && active != window && active->isVisible() ? active : nullptr;
}

QScreen* screenOf(const QWidget* parent)
{
    if (parent)
        return parent->screen();
    if (QScreen* pointer = QGuiApplication::screenAt(QCursor::pos()))
        return pointer;
    return QGuiApplication::primaryScreen();
}

// The size a window asks for: as it was sized, or where its layout sizes it
// (or it scrolls), all that its layout holds needs, with the height its
// wrapped texts take at that width, however large the screen.
QSize wantedSize(const QWidget* window)
{
    WindowScrollArea* area = scrollAreaOf(window);
    if (window->testAttribute(Qt::WA_Resized) && !area)
        return window->size();
    if (area) // what it holds may have changed since the window last asked
        area->updateGeometry();
    QSize size = window->sizeHint();
    if (const QLayout* layout = window->layout(); layout && layout->hasHeightForWidth())
        size.setHeight(layout->totalHeightForWidth(size.width()));
    return size.expandedTo(window->minimumSize());
}

// Whether what the window shows fits in `size` without being squeezed.
bool holds(const QWidget* window, QSize size)
{
    int least = window->minimumHeight();
    if (const QLayout* layout = window->layout(); layout && layout->hasHeightForWidth())
        least = std::max(least, layout->totalMinimumHeightForWidth(size.width()));
    return size.width() >= window->minimumWidth() && size.height() >= least;
}

// Fits the window at every show of its own.
class ScreenFit final : public QObject {
public:
    explicit ScreenFit(QWidget* window)
        : QObject(window)
        , window_(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Show && !event->spontaneous())
            fitToScreen(window_);
        return false;
    }

private:
    QWidget* window_;
};

} // namespace

QRect fittedGeometry(
    QSize size, const QMargins& frame, const QRect& area, const QRect& over, const std::optional<QPoint>& position)
{
    const QSize room(area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom());
    const QSize fitted = size.boundedTo(room).expandedTo(QSize(1, 1));
    const QSize outer(fitted.width() + frame.left() + frame.right(), fitted.height() + frame.top() + frame.bottom());
    QPoint corner = position
        ? *position - QPoint(frame.left(), frame.top())
        : QPoint(over.x() + (over.width() - outer.width()) / 2, over.y() + (over.height() - outer.height()) / 2);
    corner.setX(std::clamp(corner.x(), area.x(), std::max(area.x(), area.x() + area.width() - outer.width())));
    corner.setY(std::clamp(corner.y(), area.y(), std::max(area.y(), area.y() + area.height() - outer.height())));
    return {corner + QPoint(frame.left(), frame.top()), fitted};
}

namespace {

enum class Fit {
    Anew, // as it opens: at the size it asks for, where it stood or centred on its parent
    Grow  // while it is shown: larger if it must, never smaller, where it stands
};

void fit(QWidget* window, Fit how)
{
    // What it shows laid out anew first, where that changed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QWidget* parent = placedBy(window);
    const QScreen* screen = screenOf(parent);
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = frameOf(window);
    // Where it stands, kept when it was placed on the screen it belongs on.
    const QRect stood = how == Fit::Grow ? window->geometry()
                                         : QRect(window->pos() + QPoint(frame.left(), frame.top()), window->size());
    const std::optional<QPoint> position =
        (how == Fit::Grow || window->testAttribute(Qt::WA_Moved)) && area.intersects(stood)
        ? std::optional<QPoint>(stood.topLeft())
        : std::nullopt;
    const QRect over = parent ? parent->frameGeometry() : area;
    const auto grown = [&](QSize size) { return how == Fit::Grow ? size.expandedTo(window->size()) : size; };
    const QSize content = wantedSize(window);
    QRect fitted = fittedGeometry(grown(content), frame, area, over, position);
    if (scrollAreaOf(window) || !holds(window, fitted.size())) {
        scrollContent(window);
        // Room beside what scrolls for its scroll bar, where the screen has it.
        const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
        QSize wanted = content;
        if (fitted.height() < content.height())
            wanted.rwidth() += bar;
        if (fitted.width() < content.width())
            wanted.rheight() += bar;
        fitted = fittedGeometry(grown(wanted), frame, area, over, position);
    }
    if (position && fitted == stood)
        return;
    const bool resized = window->testAttribute(Qt::WA_Resized);
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(fitted.size());
    window->setGeometry(fitted);
    // A window its layout sizes is sized so again at its next show.
    window->setAttribute(Qt::WA_Resized, resized);
}

} // namespace

void fitToScreen(QWidget* window)
{
    fit(window, Fit::Anew);
}

void growOnScreen(QWidget* window)
{
    fit(window, Fit::Grow);
}

void keepOnScreen(QWidget* window)
{
    new ScreenFit(window);
}

} // namespace kandelo::forms

#include "screen_fit.moc"

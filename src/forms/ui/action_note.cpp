/*
 * Shows a tooltip-styled label under a window and keeps at most one such note at a time, through
 * the static pointer that shown() returns. showActionNote closes the previous note, then creates a
 * new one only for a visible window, places it through fittedGeometry and announces it to screen
 * readers. The note filters every event of the application. Any key press, mouse press or wheel
 * turn closes it, and so does its own window hiding or closing. WA_DeleteOnClose then deletes it,
 * and the pointer in shown() reads null.
 */
#include "forms/ui/action_note.h"

#include "forms/ui/screen_fit.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QToolTip>

namespace kandelo::forms {

namespace {

// The note, and what ends it: the next action, or its window going.
class ActionNote final : public QLabel {
public:
    ActionNote(QWidget* window, const QString& text)
        : QLabel(text, nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
        , window_(window)
    {
        setObjectName(QStringLiteral("actionNote"));
        // close() deletes the note, so each way it ends also frees it.
        setAttribute(Qt::WA_DeleteOnClose);
        // The note appears without taking activation, so the focus stays where the user was
        // working.
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAccessibleName(text);
        setPalette(QToolTip::palette());
        setFont(QToolTip::font());
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setMargin(4);
        // The filter is application-wide, so a key or click in any window of the program ends the
        // note.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            close();
            break;
        case QEvent::Hide:
        case QEvent::Close:
            // A Hide or Close of any other widget is ignored; only the note's own window ends it
            // here.
            if (watched == window_)
                close();
            break;
        default:
            break;
        }
        // The event is never consumed, so the key or click that ends the note still does its usual
        // work.
        return false;
    }

private:
    QPointer<QWidget> window_;
};

QPointer<QLabel>& shown()
{
    // The QPointer reads null once the note is deleted, so showActionNote never closes a freed
    // label.
    static QPointer<QLabel> note;
    return note;
}

} // namespace

void showActionNote(QWidget* window, const QString& text)
{
    if (QLabel* before = shown())
        before->close();
    // The old note is already closed, so a missing or hidden window leaves no note at all.
    if (!window || !window->isVisible())
        return;
    auto* note = new ActionNote(window, text);
    shown() = note;
    // Under the window's bottom left corner, moved onto its screen where it would leave it.
    const QRect frame = window->frameGeometry();
    // The note has no frame, and its corner sits just below the window's bottom left. For a frame
    // bottom of 500, its top is 501, clamped into the screen's available area.
    note->setGeometry(fittedGeometry(
        note->sizeHint(), {}, window->screen()->availableGeometry(), frame, QPoint(frame.left(), frame.bottom() + 1)));
    note->show();
    // An Alert event makes a screen reader read the text as the note appears.
    QAccessibleEvent alert(note, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

} // namespace kandelo::forms

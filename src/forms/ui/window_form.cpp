/*
 * Ties a form's loaded state to a FormWindow. createWindow builds the window and routes its close
 * box through the runtime; showControls shows and activates it. On unload the window is either
 * retired at once or, through keepWindowThroughUnload and unloadHandingOverTo, kept standing until
 * the next window is up. retireWindow hides a window, removes its filter, blocks its signals and
 * schedules its deletion.
 */
#include "forms/ui/window_form.h"

#include "forms/ui/form_runtime.h"
#include "forms/ui/screen_fit.h"

#include <QCloseEvent>

namespace kandelo::forms {

FormWindow::FormWindow(std::function<void()> closeBoxHandler)
    : closeBoxHandler_(std::move(closeBoxHandler))
{
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    // The close is always refused; the window leaves only when the form retires it.
    event->ignore();
    if (closeBoxHandler_)
        closeBoxHandler_();
}

WindowForm::WindowForm(std::string name, FormRuntime& runtime)
    : Form(std::move(name), runtime.forms())
    , runtime_(runtime)
{
}

WindowForm::~WindowForm()
{
    retireWindow(window_, this);
}

QWidget* WindowForm::window() const
{
    // window_ is a QPointer, so a window that has already been deleted also reads as null.
    return isLoaded() ? window_.data() : nullptr;
}

QWidget* WindowForm::createWindow(Qt::WindowFlags kind, std::function<void()> closeBox)
{
    window_ = new FormWindow([this, closeBox = std::move(closeBox)] { runtime_.run(closeBox); });
    window_->setWindowFlags(kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
        | Qt::MSWindowsFixedSizeDialogHint);
    keepOnScreen(window_);
    return window_;
}

QWidget* WindowForm::keepWindowThroughUnload()
{
    FormWindow* kept = window_;
    window_ = nullptr;
    if (!kept)
        return nullptr;
    // The handler and the filter are cleared first, so a click on the close box or an event during
    // the unload no longer reaches this form.
    kept->setCloseBoxHandler({});
    kept->removeEventFilter(this);
    // The window itself takes the focus, so that keys come to it and not to a
    // control on its way out.
    kept->setFocusPolicy(Qt::StrongFocus);
    kept->setFocus(Qt::OtherFocusReason);
    // Each direct child is retired, and retiring also silences its descendants; only the bare
    // window itself stays visible.
    for (QWidget* control : kept->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        retireWindow(control, this);
    return kept;
}

void WindowForm::unloadHandingOverTo(const std::function<void()>& next)
{
    QWidget* kept = keepWindowThroughUnload();
    unload();
    next();
    // Retiring only after next() means another window is already shown before this one hides.
    retireWindow(kept, this);
}

void WindowForm::destroyControls()
{
    retireWindow(window_, this);
    window_ = nullptr;
    releaseControls();
}

void WindowForm::showControls(bool visible)
{
    if (!window_)
        return;
    window_->setVisible(visible);
    if (visible) {
        window_->activateWindow();
        shown();
    }
}

void retireWindow(QWidget* window, QObject* eventFilter)
{
    if (!window)
        return;
    window->hide();
    window->removeEventFilter(eventFilter);
    // Signals are blocked before deleteLater, so nothing emitted until deletion reaches the form's
    // handlers.
    window->blockSignals(true);
    for (QObject* child : window->findChildren<QObject*>()) {
        child->removeEventFilter(eventFilter);
        child->blockSignals(true);
    }
    window->deleteLater();
}

} // namespace kandelo::forms

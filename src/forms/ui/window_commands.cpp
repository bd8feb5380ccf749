/*
 * Gives a window keyboard commands as QActions it owns. addWindowCommands also makes them its
 * right-click menu and, when one of them is Copy, filters its line edits so Ctrl+C with nothing
 * selected falls through to that command. addMenuCommand and closeWithEscape each add a single
 * action. The filter reaches only line edits that exist when addWindowCommands runs, so it must be
 * called after the controls are built.
 */
#include "forms/ui/window_commands.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QWidget>

#include <algorithm>

namespace kandelo::forms {

namespace {

// A text box takes Ctrl+C for itself even with nothing selected; then it is
// the window's.
class CopyWithoutSelection : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        const auto* box = qobject_cast<QLineEdit*>(watched);
        // Accepting ShortcutOverride keeps the box from claiming Ctrl+C, so the window's shortcut
        // fires; with a selection, or for any other key, the box keeps the key.
        return box && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) && !box->hasSelectedText();
    }
};

} // namespace

void addWindowCommands(QWidget* window, const std::vector<WindowCommand>& commands)
{
    for (const WindowCommand& command : commands) {
        auto* action = new QAction(command.text, window);
        action->setShortcut(command.shortcut);
        // WindowShortcut fires from whichever child of the window has focus.
        action->setShortcutContext(Qt::WindowShortcut);
        action->setShortcutVisibleInContextMenu(true);
        QObject::connect(action, &QAction::triggered, window, command.run);
        window->addAction(action);
    }
    window->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Only a command bound to exactly the platform's standard Copy sequence brings in the filter.
    const bool copies = std::any_of(commands.begin(), commands.end(),
        [](const WindowCommand& command) { return command.shortcut == QKeySequence(QKeySequence::Copy); });
    if (!copies)
        return;
    auto* filter = new CopyWithoutSelection(window);
    for (QLineEdit* box : window->findChildren<QLineEdit*>())
        box->installEventFilter(filter);
}

QAction* addMenuCommand(
    QMenu* menu, const QString& text, const QKeySequence& shortcut, QObject* context, std::function<void()> run)
{
    QAction* action = menu->addAction(text);
    action->setShortcut(shortcut);
    QObject::connect(action, &QAction::triggered, context, std::move(run));
    return action;
}

void closeWithEscape(QWidget* window)
{
    auto* closeKey = new QAction(window);
    closeKey->setShortcut(Qt::Key_Escape);
    QObject::connect(closeKey, &QAction::triggered, window, &QWidget::close);
    window->addAction(closeKey);
}

} // namespace kandelo::forms

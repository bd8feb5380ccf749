/*
 * Implements DesktopService with Qt's file dialogs and a message box, and reaches printing through
 * a separately loaded library. printModule looks up kandeloPrintPage once, and printPage reports
 * Unavailable when it was not found. tell passes the text on to showActionNote. The base
 * saveFileNameAndType ignores the filters and calls saveFileName, leaving chosenFilter as the
 * caller proposed it.
 */
#include "forms/ui/desktop.h"

#include "forms/ui/action_note.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLibrary>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace kandelo::forms {

namespace {

// The print module's function, loaded at the first call; nothing when the
// module is not installed.
PrintPageFunction printModule()
{
    // The static is initialised on the first call only; a lookup that found nothing is kept too,
    // so later calls do not search again.
    static const PrintPageFunction function = [] {
        // Beside the executable in a build, in the library folder once installed.
        const QString beside = QCoreApplication::applicationDirPath();
        // The macro is a string literal joined to "/", giving a folder relative to the
        // executable's. The folder beside the executable is tried first.
        for (const QString& folder : {beside, beside + QStringLiteral("/" KANDELO_MODULE_DIR)}) {
            // QLibrary adds the platform's library prefix and suffix to a name given without one.
            QLibrary module(folder + QStringLiteral("/kandelo_print"));
            // resolve loads the library, and destroying the QLibrary does not unload it, so the
            // function pointer stays valid after the loop.
            if (auto* found = reinterpret_cast<PrintPageFunction>(module.resolve("kandeloPrintPage")))
                return found;
        }
        return PrintPageFunction{};
    }();
    return function;
}

} // namespace

QString DesktopService::saveFileNameAndType(
    QWidget* parent, const QString& caption, const QString& proposed, const QString& filters, QString&)
{
    // chosenFilter is left untouched, so the caller reads back the type it proposed.
    return saveFileName(parent, caption, proposed, filters);
}

QString SystemDesktop::saveFileName(
    QWidget* parent, const QString& caption, const QString& proposed, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, proposed, filter);
}

QString SystemDesktop::saveFileNameAndType(
    QWidget* parent, const QString& caption, const QString& proposed, const QString& filters, QString& chosenFilter)
{
    return QFileDialog::getSaveFileName(parent, caption, proposed, filters, &chosenFilter);
}

QString SystemDesktop::openFileName(
    QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

SaveAnswer SystemDesktop::askToSave(QWidget* parent, const QString& question)
{
    // The box takes its parent's title; without a parent it has none.
    QMessageBox box(QMessageBox::Warning, parent ? parent->windowTitle() : QString(), question,
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    // The buttons get Japanese labels, with & marking the Alt shortcut letters.
    box.button(QMessageBox::Save)->setText(QStringLiteral("保存する(&S)"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("保存しない(&N)"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
    // Enter chooses Save.
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveAnswer::Save;
    case QMessageBox::Discard:
        return SaveAnswer::Discard;
    // Escape, closing the box or any other result counts as Cancel, so nothing is lost without an
    // explicit choice.
    default:
        return SaveAnswer::Cancel;
    }
}

PrintOutcome SystemDesktop::printPage(QWidget* parent, const std::function<void(QPaintDevice&)>& paintPage)
{
    const PrintPageFunction print = printModule();
    // A module that is not installed is reported as Unavailable, without opening any dialog.
    if (!print)
        return PrintOutcome::Unavailable;
    return print(parent, paintPage);
}

void SystemDesktop::tell(QWidget* window, const QString& text)
{
    showActionNote(window, text);
}

} // namespace kandelo::forms

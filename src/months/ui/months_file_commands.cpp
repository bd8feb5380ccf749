/*
 * Opens, saves and saves under a new name the window's document through the desktop service's
 * dialogs, and shows any failure to read or write in a message box. open and the Save answer of
 * changesSettled run before anything replaces or drops unsaved work. save falls back to saveAs
 * while the document has no path. Every write goes through write, which records the path and
 * encoding in the document only after writeSheetTo reports no failure.
 */
#include "months/ui/months_file_commands.h"

#include "forms/ui/desktop.h"
#include "forms/ui/message_box.h"
#include "forms/ui/page_output.h"
#include "forms/ui/qt_text.h"
#include "months/ui/months_document.h"
#include "months/ui/months_sheet_file.h"
#include "months/ui/months_texts.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace kandelo::months {

using forms::qtText;

MonthsFileCommands::MonthsFileCommands(
    QWidget& window, MonthsDocument& document, forms::DesktopService& desktop, forms::MessageBoxService& messages)
    : window_(window)
    , document_(document)
    , desktop_(desktop)
    , messages_(messages)
{
}

void MonthsFileCommands::open()
{
    // A cancel, or a save that fails, leaves the current document as it is and opens nothing.
    if (!changesSettled())
        return;
    const QString path =
        desktop_.openFileName(&window_, qtText(window::OpenTitle), proposedFolder(), qtText(window::CsvFilter));
    // An empty path means no file was chosen.
    if (!path.isEmpty())
        openFile(path);
}

bool MonthsFileCommands::openFile(const QString& path)
{
    const SheetRead read = readSheetFrom(path);
    // A read without a sheet carries the text of its failure instead; the document is left
    // untouched.
    if (!read.sheet) {
        messages_.show(read.failure);
        return false;
    }
    document_.load(*read.sheet, path);
    return true;
}

bool MonthsFileCommands::write(const QString& path, files::Encoding encoding)
{
    // On a failure, document_.saved is not called, so the document keeps its former path and
    // encoding.
    if (const auto failure = writeSheetTo(path, document_.sheet(), document_.model().result(), encoding)) {
        messages_.show(*failure);
        return false;
    }
    document_.saved(path, encoding);
    desktop_.tell(&window_, qtText(window::Saved).arg(QDir::toNativeSeparators(path)));
    return true;
}

bool MonthsFileCommands::save()
{
    // A document that was never opened from or saved to a file has no path, so it goes through the
    // dialog.
    return document_.path().isEmpty() ? saveAs() : write(document_.path(), document_.encoding());
}

bool MonthsFileCommands::saveAs()
{
    const QString customer = qtText(document_.header(&Sheet::customer)).trimmed();
    // With no path, the proposal is the customer's name plus a suffix, or the default name when
    // the customer is blank, with ".csv", in the documents folder; otherwise it is the current
    // file.
    const QString proposed = document_.path().isEmpty()
        ? QDir(proposedFolder())
              .filePath((customer.isEmpty() ? qtText(window::FileName) : customer + qtText(window::CustomersFileName))
                  + QStringLiteral(".csv"))
        : document_.path();
    QStringList filters;
    QString chosen;
    for (const FileType& type : fileTypes()) {
        filters << qtText(type.filter);
        // chosen stays empty when no type has the document's encoding.
        if (type.encoding == document_.encoding())
            chosen = qtText(type.filter);
    }
    const QString path = desktop_.saveFileNameAndType(
        &window_, qtText(window::SaveAsTitle), proposed, filters.join(QStringLiteral(";;")), chosen);
    // The filter in chosen is mapped back to its encoding; when none matches, the document's own
    // encoding is kept.
    const auto type = std::find_if(fileTypes().begin(), fileTypes().end(),
        [&chosen](const FileType& each) { return qtText(each.filter) == chosen; });
    // An empty path from the dialog writes nothing and returns false.
    return !path.isEmpty() && write(path, type != fileTypes().end() ? type->encoding : document_.encoding());
}

bool MonthsFileCommands::changesSettled()
{
    if (!document_.isModified())
        return true;
    switch (desktop_.askToSave(&window_, qtText(window::SaveChangesQuestion))) {
    case forms::SaveAnswer::Save:
        // A save that fails or is cancelled returns false, so the caller's action stops too.
        return save();
    case forms::SaveAnswer::Discard:
        return true;
    case forms::SaveAnswer::Cancel:
        break;
    }
    return false;
}

QString MonthsFileCommands::proposedFolder() const
{
    if (!document_.path().isEmpty())
        return QFileInfo(document_.path()).absolutePath();
    return forms::documentsFolder();
}

} // namespace kandelo::months

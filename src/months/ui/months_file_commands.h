#pragma once

#include "files/encoding.h"

#include <QString>

class QWidget;

namespace kandelo::forms {
class DesktopService;
class MessageBoxService;
} // namespace kandelo::forms

namespace kandelo::months {

class MonthsDocument;

// The life of a customer's file in the window: opened, saved in the
// encoding it was read in (UTF-8 with a byte-order mark for a new one) or
// under another name and encoding, and unsaved changes asked about before
// they would go.
class MonthsFileCommands {
public:
    MonthsFileCommands(
        QWidget& window, MonthsDocument& document, forms::DesktopService& desktop, forms::MessageBoxService& messages);

    // Asks about unsaved changes, then which file to open.
    void open();
    // Opens a file; says why in a message when it cannot.
    bool openFile(const QString& path);
    bool save();
    // Asks for the name and the type of file, the encodings offered as types.
    bool saveAs();
    // Unsaved changes asked about: true once they are saved or may go.
    bool changesSettled();
    // Where a dialog starts: the file's folder, else the documents folder.
    QString proposedFolder() const;

private:
    bool write(const QString& path, files::Encoding encoding);

    QWidget& window_;
    MonthsDocument& document_;
    forms::DesktopService& desktop_;
    forms::MessageBoxService& messages_;
};

} // namespace kandelo::months

#include "forms/ui/page_output.h"

#include "forms/ui/desktop.h"
#include "forms/ui/message_box.h"

#include <QDir>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStandardPaths>

namespace kandelo::forms {

QString documentsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An empty location, or one that does not exist, falls back to the home folder.
    return folder.isEmpty() || !QDir(folder).exists() ? QDir::homePath() : folder;
}

void saveAsPdf(DesktopService& desktop, MessageBoxService& messages, QWidget* parent, const QString& proposed,
    const PdfDocument& document, const std::function<void(QPaintDevice&)>& paint)
{
    const QString path =
        desktop.saveFileName(parent, QStringLiteral("PDFで保存"), proposed, QStringLiteral("PDF (*.pdf)"));
    // An empty path means the user cancelled, so nothing is written or reported.
    if (path.isEmpty())
        return;
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        {
            QPdfWriter writer(&file);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setPageOrientation(document.orientation);
            // At 600 dpi, pageMillimetres turns 10 mm into 10 × 600 / 25.4 ≈ 236 device units.
            writer.setResolution(600);
            writer.setTitle(document.title);
            writer.setCreator(document.creator);
            paint(writer);
        }
        // commit moves the finished temporary file onto the chosen path. When the open or the
        // commit fails, the path keeps whatever it held before.
        written = file.commit();
    }
    if (written)
        desktop.tell(parent, QStringLiteral("PDFを保存しました：%1").arg(QDir::toNativeSeparators(path)));
    else
        messages.show(QStringLiteral("PDFを保存できませんでした：%1").arg(QDir::toNativeSeparators(path)));
}

void print(DesktopService& desktop, MessageBoxService& messages, QWidget* parent,
    const std::function<void(QPaintDevice&)>& paint)
{
    // Printed and Cancelled need no message; only the two failures are reported.
    switch (desktop.printPage(parent, paint)) {
    case PrintOutcome::Unavailable:
        messages.show(QStringLiteral("印刷できませんでした：印刷の部品（kandelo_print）が見つかりません"));
        break;
    case PrintOutcome::NoPrinter:
        messages.show(QStringLiteral("印刷できませんでした：使えるプリンターがありません"));
        break;
    case PrintOutcome::Printed:
    case PrintOutcome::Cancelled:
        break;
    }
}

} // namespace kandelo::forms

// The print module: Qt's print support and its dialog, loaded by the program
// only when the user first prints.
#include "forms/ui/desktop.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

using kandelo::forms::PrintOutcome;

extern "C" Q_DECL_EXPORT PrintOutcome kandeloPrintPage(
    QWidget* parent, const std::function<void(QPaintDevice&)>& paintPage)
{
    // With no printer the dialog would offer nothing to print on.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        return PrintOutcome::NoPrinter;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return PrintOutcome::Cancelled;
    paintPage(printer);
    return PrintOutcome::Printed;
}

// The module's function has the type the program expects.
static_assert(std::is_same_v<decltype(&kandeloPrintPage), kandelo::forms::PrintPageFunction>);

#pragma once

#include "months/months_calc.h"
#include "months/months_report.h"
#include "months/sheet.h"
#include "months/ui/months_document.h"
#include "months/ui/months_file_commands.h"

#include <QMainWindow>

class QLabel;
class QTableView;

namespace kandelo::forms {
class DesktopService;
class MessageBoxService;
} // namespace kandelo::forms
namespace kandelo::shared {
class SharedInputs;
}

namespace kandelo::months {

class MonthsChartsView;
class MonthsSettingsForm;
class MonthsTable;

// The window 月別の力率: a customer's months typed, pasted or opened from a
// file, each month's power factor billed and the capacity it needs, and the
// plan of a fixed and an automatic capacitor with what each saves. It lays
// out the document's model (the table, the plan, the notes, the charts) and
// its settings, and gives the commands; every figure it shows is the model's
// one result.
class MonthsWindow : public QMainWindow {
    Q_OBJECT

public:
    MonthsWindow(forms::DesktopService& desktop, forms::MessageBoxService& messages, QWidget* parent = nullptr);
    ~MonthsWindow() override;

    // The customer, the site, the person in charge and the target, shared
    // with the other windows: shown here as they stand, and what is typed
    // here (or opened from a file) is theirs.
    void share(shared::SharedInputs& inputs);
    // Opens a customer's file; says why in a message when it cannot.
    bool openFile(const QString& path);
    // Saves in the encoding the file was read in (UTF-8 with a byte-order
    // mark for a new one); 名前を付けて保存 offers the encodings as types of file.
    bool save();
    bool saveAs();

    Sheet sheet() const { return document_.sheet(); }
    const MonthsResult& result() const { return document_.model().result(); }
    bool isModified() const { return document_.isModified(); }

    // Copy, PDF and print of the months as they stand.
    void copy() const;
    void saveAsPdf();
    void print();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void showResult();
    void paste();
    void deleteSelection();
    void updateTitle();
    MonthsReport currentReport() const;

    forms::DesktopService& desktop_;
    forms::MessageBoxService& messages_;
    MonthsDocument document_;
    MonthsFileCommands files_;
    MonthsSettingsForm* settings_;
    MonthsTable* table_;
    QTableView* plan_;
    QLabel* notes_;
    MonthsChartsView* charts_;
};

} // namespace kandelo::months

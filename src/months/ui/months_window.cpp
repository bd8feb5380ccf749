/*
 * Builds the months window: the settings form above a splitter, with the table on top and, below,
 * the plan with its notes beside the charts. Each view works from document_'s one model. The
 * window redraws the notes and column widths on resultChanged, and its title on the document's
 * path and modified signals. File commands go through files_, while copy, PDF and print each build
 * a fresh report from the sheet, the result and the time of calculation.
 */
#include "months/ui/months_window.h"

#include "forms/ui/desktop.h"
#include "forms/ui/message_box.h"
#include "forms/ui/page_output.h"
#include "forms/ui/qt_text.h"
#include "forms/ui/screen_fit.h"
#include "forms/ui/window_commands.h"
#include "months/captions.h"
#include "months/months_report.h"
#include "months/ui/months_charts_view.h"
#include "months/ui/months_page.h"
#include "months/ui/months_plan_model.h"
#include "months/ui/months_settings_form.h"
#include "months/ui/months_table.h"
#include "months/ui/months_texts.h"
#include "program/version.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QSplitter>
#include <QTableView>
#include <QUndoStack>
#include <QVBoxLayout>

namespace kandelo::months {

using forms::qtText;

// files_ keeps references to document_. The header declares document_ before files_, so it is
// built first and this order is valid.
MonthsWindow::MonthsWindow(forms::DesktopService& desktop, forms::MessageBoxService& messages, QWidget* parent)
    : QMainWindow(parent, Qt::Window)
    , desktop_(desktop)
    , messages_(messages)
    , files_(*this, document_, desktop, messages)
{
    setObjectName(QStringLiteral("frmMonths"));
    forms::keepOnScreen(this);
    // Closing only hides the window; the object and its document are kept.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    settings_ = new MonthsSettingsForm(document_, central);
    layout->addWidget(settings_);

    // The table's paste and Delete keys run the same methods as the Edit menu, so the keys and the
    // menu behave alike.
    table_ = new MonthsTable([this] { paste(); }, [this] { deleteSelection(); }, central);
    table_->setObjectName(QStringLiteral("tblMonths"));
    table_->setAccessibleName(qtText(window::TableName));
    table_->setModel(&document_.model());

    plan_ = new QTableView(central);
    plan_->setObjectName(QStringLiteral("tblPlan"));
    plan_->setAccessibleName(qtText(window::PlanName));
    // The plan model is parented to plan_ and is deleted with it.
    plan_->setModel(new MonthsPlanModel(document_.model(), plan_));
    plan_->verticalHeader()->hide();
    // The plan cannot be edited, and Tab moves on past it.
    plan_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    plan_->setTabKeyNavigation(false);
    // The figures whole; the items' names take what is left, the whole name in its tooltip.
    plan_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    plan_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    notes_ = new QLabel(central);
    notes_->setObjectName(QStringLiteral("lblNotes"));
    notes_->setWordWrap(true);
    // Reached with Tab, and read by its text: the notes themselves.
    notes_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    notes_->setFocusPolicy(Qt::StrongFocus);
    notes_->setAccessibleDescription(qtText(PlanNoteCaption));
    charts_ = new MonthsChartsView(document_.model(), central);
    charts_->setObjectName(QStringLiteral("chtMonths"));

    auto* lower = new QWidget(central);
    auto* lowerLayout = new QHBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    auto* planSide = new QVBoxLayout;
    // The plan takes the spare height over the notes; the plan side and the charts share the width
    // 2 to 5.
    planSide->addWidget(plan_, 1);
    planSide->addWidget(notes_);
    lowerLayout->addLayout(planSide, 2);
    lowerLayout->addWidget(charts_, 5);
    auto* splitter = new QSplitter(Qt::Vertical, central);
    splitter->addWidget(table_);
    splitter->addWidget(lower);
    // The splitter gives the table three parts of the height for every two below it.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);
    setCentralWidget(central);
    buildMenus();

    connect(&document_.model(), &MonthsModel::resultChanged, this, &MonthsWindow::showResult);
    connect(&document_, &MonthsDocument::pathChanged, this, &MonthsWindow::updateTitle);
    connect(&document_, &MonthsDocument::modifiedChanged, this, &QWidget::setWindowModified);
    // The signals fire only on later changes, so the first result and title are shown here.
    showResult();
    updateTitle();
    resize(1200, 820);
}

MonthsWindow::~MonthsWindow() = default;

void MonthsWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(qtText(window::FileMenu));
    // Each action is returned, so PDF, print and copy-result can be reused in the charts' context
    // menu.
    const auto add = [this](QMenu* menu, const QString& text, const QList<QKeySequence>& keys, auto run) {
        QAction* action = menu->addAction(text);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    add(file, qtText(window::OpenTitle) + QStringLiteral("(&O)..."), {QKeySequence::Open}, [this] { files_.open(); });
    add(file, qtText(window::SaveCommand), {QKeySequence::Save}, [this] { save(); });
    add(file, qtText(window::SaveAsTitle) + QStringLiteral("(&A)..."), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        [this] { saveAs(); });
    file->addSeparator();
    QAction* pdf = add(file, qtText(window::PdfCommand), {}, [this] { saveAsPdf(); });
    QAction* printing = add(file, qtText(window::PrintCommand), {QKeySequence::Print}, [this] { print(); });
    file->addSeparator();
    add(file, qtText(window::CloseCommand), {QKeySequence(Qt::CTRL | Qt::Key_W)}, [this] { close(); });

    QMenu* edit = menuBar()->addMenu(qtText(window::EditMenu));
    QUndoStack& steps = document_.model().undoStack();
    // Actions from the undo stack enable themselves and add the step's name to this text.
    QAction* undo = steps.createUndoAction(this, qtText(window::UndoCommand));
    undo->setShortcuts({QKeySequence::Undo});
    QAction* redo = steps.createRedoAction(this, qtText(window::RedoCommand));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addActions({undo, redo});
    edit->addSeparator();
    QAction* copyResult = add(
        edit, qtText(window::CopyResultCommand), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}, [this] { copy(); });
    add(edit, qtText(window::PasteStep) + QStringLiteral("(&P)"), {}, [this] { paste(); });
    add(edit, qtText(window::ClearCommand), {}, [this] { deleteSelection(); });
    // The right-click menu outside the table and the fields: the result commands.
    charts_->addActions({pdf, printing, copyResult});
    charts_->setContextMenuPolicy(Qt::ActionsContextMenu);
    forms::closeWithEscape(this);
}

void MonthsWindow::share(shared::SharedInputs& inputs)
{
    settings_->share(inputs);
}

bool MonthsWindow::openFile(const QString& path)
{
    return files_.openFile(path);
}

bool MonthsWindow::save()
{
    return files_.save();
}

bool MonthsWindow::saveAs()
{
    return files_.saveAs();
}

// The plan's notes as the model has them now; the table, the plan and the
// charts follow the model themselves.
void MonthsWindow::showResult()
{
    // Widths are refitted on each result, since the worked-out columns change as figures change.
    const MonthsResult& result = document_.model().result();
    table_->resizeColumnsToContents();
    QStringList notes;
    for (const std::string& note : result.notes)
        notes << qtText(window::NoteBullet) + qtText(note);
    notes_->setText(notes.join(u'\n'));
}

void MonthsWindow::paste()
{
    // With no current cell, row and column are -1 and are clamped to 0, so the paste starts at the
    // top left. Only TooManyMonths brings up a message.
    const QModelIndex at = table_->currentIndex();
    if (document_.model().paste(
            QGuiApplication::clipboard()->text().toStdString(), std::max(0, at.row()), std::max(0, at.column()))
        == MonthsModel::Paste::TooManyMonths)
        messages_.show(qtText(TooManyMonthsNote));
}

void MonthsWindow::deleteSelection()
{
    document_.model().clear(table_->selectionModel()->selectedIndexes());
}

void MonthsWindow::updateTitle()
{
    const QString& path = document_.path();
    // "[*]" is the spot where setWindowModified shows its mark. A path ending in b.csv gives the
    // title, " - b.csv", and the mark.
    setWindowTitle(qtText(WindowTitle)
        + (path.isEmpty() ? QString() : QStringLiteral(" - ") + QFileInfo(path).fileName()) + QStringLiteral("[*]"));
}

MonthsReport MonthsWindow::currentReport() const
{
    // The time the model last calculated goes into the report as year, month, day and hour:minute.
    return monthsReport(document_.sheet(), document_.model().result(),
        document_.model().calculatedAt().toString(QStringLiteral("yyyy年M月d日 H:mm")).toStdString());
}

void MonthsWindow::copy() const
{
    const MonthsReport report = currentReport();
    // The clipboard takes ownership of the data. Plain text and HTML both go on it, so each
    // program pastes the form it reads.
    auto* data = new QMimeData;
    data->setText(qtText(plainText(report)));
    data->setHtml(qtText(html(report)));
    QGuiApplication::clipboard()->setMimeData(data);
}

void MonthsWindow::saveAsPdf()
{
    const MonthsReport report = currentReport();
    const QString& path = document_.path();
    // completeBaseName drops only the last suffix, so a.b.csv gives a.b.pdf; with no file yet,
    // FileName is used.
    const QString name =
        (path.isEmpty() ? qtText(window::FileName) : QFileInfo(path).completeBaseName()) + QStringLiteral(".pdf");
    forms::saveAsPdf(desktop_, messages_, this, QDir(files_.proposedFolder()).filePath(name),
        {qtText(report.title), QString::fromUtf8(program::ApplicationTitle), QPageLayout::Landscape},
        [&](QPaintDevice& writer) { paintMonthsPages(writer, report, result()); });
}

void MonthsWindow::print()
{
    const MonthsReport report = currentReport();
    forms::print(
        desktop_, messages_, this, [&](QPaintDevice& printer) { paintMonthsPages(printer, report, result()); });
}

void MonthsWindow::closeEvent(QCloseEvent* event)
{
    // The close goes ahead only when files_ reports the changes settled; otherwise it is
    // cancelled.
    if (files_.changesSettled())
        event->accept();
    else
        event->ignore();
}

} // namespace kandelo::months

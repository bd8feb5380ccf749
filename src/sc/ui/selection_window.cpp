/*
 * A window that shows the unit selection for each catalogue frequency in a fixed table: eight
 * rows, one column per frequency. Beside it are seven boxes for the shared inputs. Each edit in a
 * box is written to shared::SharedInputs, and any change to a field there, from any window, comes
 * back through showInput, so every window shows the same text. showSelection fills the cells from
 * a UnitSelection, shows its warnings and problems, and refits the table. fitTable also runs when
 * the window is shown and when its style or font changes, so the window takes its size from the
 * table.
 */
#include "sc/ui/selection_window.h"

#include "ui_selection_window.h"

#include "forms/ui/colours.h"
#include "forms/ui/fitting_widgets.h"
#include "forms/ui/screen_fit.h"
#include "program/typed_text.h"
#include "sc/captions.h"
#include "shared/ui/shared_inputs.h"

#include <QAccessible>
#include <QHeaderView>
#include <QKeySequence>
#include <QShortcut>

namespace kandelo::sc {

namespace {

// The rows of the table, top to bottom.
enum Row { Total, Units, Capacitor, Reactor, PfAfter, LightLoadPf, MonthlySaving, YearlySaving, RowCount };

QString pfText(const std::optional<PfWithUnit>& pf)
{
    // An absent value shows as an empty cell.
    return pf ? QString::fromStdString(pfWithUnitText(*pf)) : QString();
}

QString yen(const std::optional<double>& yen)
{
    return yen ? QString::fromStdString(yenText(*yen)) : QString();
}

// What a row shows for a frequency.
QString cellText(Row row, const FrequencySelection& chosen)
{
    switch (row) {
    case Total:
        return QString::fromStdString(chosen.total);
    case Units:
        return QString::fromStdString(chosen.composition);
    case Capacitor:
        return QString::fromStdString(chosen.capacitorRating);
    case Reactor:
        return QString::fromStdString(chosen.reactorRating);
    case PfAfter:
        return pfText(chosen.pf);
    case LightLoadPf:
        return pfText(chosen.lightLoadPf);
    case MonthlySaving:
        return yen(chosen.monthlySaving);
    case YearlySaving:
        return yen(chosen.yearlySaving);
    // RowCount is not a row, so it falls through to an empty text.
    case RowCount:
        break;
    }
    return {};
}

QString rowCaption(Row row, const std::string& reactor)
{
    switch (row) {
    case Total:
        return QString::fromUtf8(UnitTotalCaption);
    case Units:
        return QString::fromUtf8(UnitsCaption);
    case Capacitor:
        // The Capacitor caption carries the reactor caption, so it changes with the selection's
        // reactor.
        return QString::fromUtf8(UnitCapacitorCaption) + QString::fromStdString(reactor);
    case Reactor:
        return QString::fromUtf8(UnitReactorCaption);
    case PfAfter:
        return QString::fromUtf8(PfAfterCaption);
    case LightLoadPf:
        return QString::fromUtf8(LightLoadPfCaption);
    case MonthlySaving:
        return QString::fromUtf8(MonthlySavingCaption);
    case YearlySaving:
        return QString::fromUtf8(YearlySavingCaption);
    case RowCount:
        break;
    }
    return {};
}

} // namespace

SelectionWindow::SelectionWindow(shared::SharedInputs& inputs, QWidget* parent)
    : QMainWindow(parent, Qt::Window)
    , inputs_(inputs)
    , ui_(std::make_unique<Ui::SelectionWindow>())
{
    // A QMainWindow holds its content in a central widget, so the design is set up on a page that
    // becomes it.
    auto* page = new QWidget(this);
    ui_->setupUi(page);
    page->setObjectName(QStringLiteral("page"));
    setCentralWidget(page);
    setObjectName(QStringLiteral("SelectionWindow"));
    using shared::Field;
    // Each box is paired with the shared field it edits. The order must match inputCaptions below,
    // since both are indexed by the same at.
    boxes_ = {{{ui_->lightKw, Field::LightKw}, {ui_->lightKvar, Field::LightKvar}, {ui_->contractKw, Field::ContractKw},
        {ui_->unitPrice, Field::UnitPrice}, {ui_->customer, Field::Customer}, {ui_->site, Field::Site},
        {ui_->person, Field::Person}}};
    setWindowTitle(QString::fromUtf8(SelectionTitle));
    forms::keepOnScreen(this);

    QTableWidget* table = ui_->results;
    table->setRowCount(RowCount);
    // showSelection writes selection.frequencies by index into these columns, so a selection must
    // not have more entries than there are catalogue frequencies.
    table->setColumnCount(static_cast<int>(CatalogueFrequencies.size()));
    table->setAccessibleName(QString::fromUtf8(SelectionTitle));
    for (int column = 0; column < table->columnCount(); ++column)
        table->setHorizontalHeaderItem(
            column, new QTableWidgetItem(QString::fromUtf8(CatalogueFrequencies[static_cast<std::size_t>(column)])));
    for (int row = 0; row < RowCount; ++row) {
        // Until the first showSelection, the Capacitor caption names the 6 % reactor.
        auto* caption = new QTableWidgetItem(rowCaption(static_cast<Row>(row), std::string(ReactorSixCaption)));
        caption->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        table->setVerticalHeaderItem(row, caption);
        for (int column = 0; column < table->columnCount(); ++column) {
            auto* cell = new QTableWidgetItem;
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // ItemIsEditable is left out, so the cells can be selected but not typed into.
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            table->setItem(row, column, cell);
        }
    }
    table->setItemDelegate(new forms::FittingItemDelegate(table));
    for (QHeaderView* header : {table->horizontalHeader(), table->verticalHeader()}) {
        // Fixed sections: fitTable sets every width itself.
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setHighlightSections(false);
    }
    // The table starts with a current cell, so the keyboard has a place to move from.
    table->setCurrentCell(0, 0);

    const std::array<std::pair<QLabel*, std::string_view>, 7> inputCaptions{{{ui_->lightKwCaption, LightLoadKwCaption},
        {ui_->lightKvarCaption, LightLoadKvarCaption}, {ui_->contractCaption, ContractCaption},
        {ui_->unitPriceCaption, UnitPriceCaption}, {ui_->customerCaption, CustomerCaption},
        {ui_->siteCaption, SiteCaption}, {ui_->personCaption, PersonCaption}}};
    for (std::size_t at = 0; at < boxes_.size(); ++at) {
        const Box& box = boxes_[at];
        inputCaptions[at].first->setText(QString::fromUtf8(inputCaptions[at].second));
        // Screen readers name each box after its caption.
        inputCaptions[at].first->setBuddy(box.box);
        // Each box starts from the shared text, which may already have been typed in another
        // window.
        box.box->setText(QString::fromStdString(inputs_.text(box.field)));
        // textEdited fires only for the user's edits, not for setText, so the texts set by
        // showInput and edited are not written back again. The Box is captured by copy.
        connect(box.box, &QLineEdit::textEdited, this, [this, box] { edited(box); });
    }
    connect(&inputs_, &shared::SharedInputs::changed, this, &SelectionWindow::showInput);
    // The figures take half-width digits: no input-method composition there.
    for (QLineEdit* figure : {ui_->lightKw, ui_->lightKvar, ui_->contractKw, ui_->unitPrice})
        figure->setAttribute(Qt::WA_InputMethodEnabled, false);
    ui_->given->setTitle(QStringLiteral("入力（どれも省略できます）"));
    ui_->note->setText(QString::fromUtf8(ContractNote));
    forms::setTextColour(ui_->warnings, forms::colour::DarkRed);
    forms::setTextColour(ui_->problems, forms::colour::Red);
    // The notice stays hidden until a paste is cut; showLines shows it then.
    ui_->notice->hide();
    ui_->closeButton->setText(QStringLiteral("閉じる"));
    connect(ui_->closeButton, &QPushButton::clicked, this, &QWidget::close);
    // WindowShortcut: Escape closes the window while any widget in it has the focus.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
    escape->setContext(Qt::WindowShortcut);
}

SelectionWindow::~SelectionWindow() = default;

// A field as it stands now, typed here or in another window.
void SelectionWindow::showInput(shared::Field field)
{
    const QString text = QString::fromStdString(inputs_.text(field));
    for (const Box& box : boxes_)
        if (box.field == field && box.box->text() != text)
            box.box->setText(text);
}

// A field holds one line: a tab or a line break pasted in is a space. The
// texts take at most program::MaxTypedTextLength characters; a paste cut to
// that length is said under the fields.
void SelectionWindow::edited(const Box& edited)
{
    QLineEdit* box = edited.box;
    const std::string typed = box->text().toStdString();
    using shared::Field;
    // Only the three name fields go through typedLine, which also reports a cut. The figures are
    // only made one line and are never marked as cut.
    const bool text = edited.field == Field::Customer || edited.field == Field::Site || edited.field == Field::Person;
    const program::TypedLine typedLine = text ? program::typedLine(typed) : program::TypedLine{program::oneLine(typed)};
    const std::string& line = typedLine.line;
    const bool cut = typedLine.cut;
    // The box is rewritten only when the line differs. The cursor keeps its place, clamped to the
    // new length: a cursor at 12 in a text cut to 10 ends at 10.
    if (line != typed) {
        const int cursor = box->cursorPosition();
        box->setText(QString::fromStdString(line));
        box->setCursorPosition(std::min(cursor, static_cast<int>(box->text().size())));
    }
    std::vector<std::string> notice;
    if (cut) {
        // The notice names the field by the caption its form layout pairs with the box.
        const QLabel* caption = qobject_cast<QLabel*>(ui_->inputs->labelForField(box));
        notice.push_back(program::cutNotice(caption->text().toStdString()));
    }
    // An empty notice hides the label, so a notice from an earlier cut goes away at the next edit
    // that cuts nothing.
    showLines(ui_->notice, notice);
    // The cleaned line is what is stored. If the store reports the change, showInput finds this
    // box already holding it.
    inputs_.set(edited.field, line);
}

void SelectionWindow::showSelection(const UnitSelection& selection)
{
    QTableWidget* table = ui_->results;
    table->verticalHeaderItem(Capacitor)->setText(rowCaption(Capacitor, selection.reactor));
    for (int row = 0; row < RowCount; ++row)
        for (std::size_t at = 0; at < selection.frequencies.size(); ++at)
            table->item(row, static_cast<int>(at))->setText(cellText(static_cast<Row>(row), selection.frequencies[at]));
    // The table is refitted after the new texts, since the column widths follow their content.
    fitTable();
    showLines(ui_->warnings, warningsOf(selection));
    showLines(ui_->problems, selection.problems);
    // The window takes what it now shows, within its screen: larger if it
    // must be, where it stands.
    if (isVisible())
        forms::growOnScreen(this);
}

void SelectionWindow::showLines(QLabel* label, const std::vector<std::string>& lines)
{
    QStringList shown;
    for (const std::string& line : lines)
        shown << QString::fromStdString(line);
    // The lines are joined one to a row of the label.
    const QString text = shown.join(u'\n');
    label->setVisible(!shown.isEmpty());
    // Unchanged text raises no new alert, so screen readers are not told the same lines again.
    if (label->text() == text)
        return;
    label->setText(text);
    // Emptying a label raises no alert.
    if (shown.isEmpty())
        return;
    QAccessibleEvent alert(label, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

// The table is laid out as it is about to be shown, by the style and fonts it
// is drawn with: the window then takes its size from it.
void SelectionWindow::setVisible(bool visible)
{
    if (visible) {
        // The table is polished before it is measured, so the sizes come from the style and font
        // it will be drawn with.
        ensurePolished();
        fitTable();
    }
    QMainWindow::setVisible(visible);
}

void SelectionWindow::changeEvent(QEvent* event)
{
    // The base class handles the event first, so the new style or font is in effect when the table
    // is measured.
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        fitTable();
}

// The table as large as its figures and headings, measured as the style
// measures them once the table is polished: no figure is cut and none
// scrolls away. The headings take the room the table gives them when it
// lays itself out.
void SelectionWindow::fitTable()
{
    QTableWidget* table = ui_->results;
    const QFontMetrics metrics = table->fontMetrics();
    // Each column gets one average character of padding on each side and is at least twelve zeros
    // wide. Example: with "0" 8 px wide and an average width of 7, the least is 96; a column whose
    // content needs 70 becomes 70 + 14 = 84, then is raised to 96.
    const int padding = metrics.averageCharWidth();
    const int least = metrics.horizontalAdvance(QStringLiteral("0")) * 12;
    table->resizeColumnsToContents();
    for (int column = 0; column < table->columnCount(); ++column)
        table->setColumnWidth(column, std::max(least, table->columnWidth(column) + 2 * padding));
    table->resizeRowsToContents();
    const QHeaderView* above = table->horizontalHeader();
    const QHeaderView* beside = table->verticalHeader();
    // Each header counts the larger of its minimum and its size hint.
    const int headingsWidth = std::max(beside->minimumWidth(), beside->sizeHint().width());
    const int headingsHeight = std::max(above->minimumHeight(), above->sizeHint().height());
    const int frame = 2 * table->frameWidth();
    // Width: the row headings, plus the sum of the columns (the header's length), plus the frame
    // on both sides; the height is worked out the same way. At this fixed size nothing scrolls.
    table->setFixedSize(headingsWidth + above->length() + frame, headingsHeight + beside->length() + frame);
}

} // namespace kandelo::sc

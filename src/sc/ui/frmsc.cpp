/*
 * The capacitor sizing screen. createControls builds and styles the designed controls and wires
 * each signal to a handler run through program_.run. formLoad works out the sizing once, into
 * sizing_ and result_, and copies every text the load produced into the controls. The handlers
 * then change result_ through the sizing functions (switchReactor, rateReactor, chooseConnection,
 * tabulateCapacitance, typeVoltage) and show what changed. An event filter on the capacity boxes,
 * the reactor label and the list viewports sets hints as the mouse moves and makes the reactor
 * label act as a button. The selection window is made on first opening and refilled after a
 * reactor switch and whenever the shared inputs change.
 */
#include "sc/ui/frmsc.h"

#include "ui_frmsc.h"

#include "calculation/steps.h"
#include "forms/ui/colours.h"
#include "forms/ui/fitting_widgets.h"
#include "forms/ui/font.h"
#include "forms/ui/label_fit.h"
#include "forms/ui/message_box.h"
#include "forms/ui/twips.h"
#include "forms/ui/window_commands.h"
#include "program/messages.h"
#include "program/ui/program.h"
#include "sc/captions.h"
#include "sc/hint_rules.h"
#include "sc/ui/selection_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace kandelo::sc {

namespace {

QColor buttonTextColour()
{
    // The palette's button-text colour is given to the reactor label whenever it does not show the
    // 13 % caption, so it follows the platform theme.
    return QApplication::palette().color(QPalette::ButtonText);
}

// Opens the window 標準容量の選定: a key that no text box takes for itself on
// any platform (Ctrl+U deletes the line on X11, Ctrl+K, Ctrl+E and Ctrl+D
// edit it there, the Mac's Control keys move in it).
const QKeySequence SelectionShortcut(Qt::CTRL | Qt::Key_T);

// Sets a text that the load produced; one it did not reach keeps its design text.
template <typename Control, typename Setter>
void setIfProduced(Control* control, const std::optional<std::string>& produced, Setter setter)
{
    // The setter is a member-function pointer, so this one helper serves QLineEdit::setText,
    // QLabel::setText and QGroupBox::setTitle alike.
    if (produced)
        (control->*setter)(QString::fromStdString(*produced));
}

} // namespace

FrmSc::FrmSc(program::Program& program)
    : WindowForm("frmSc", program)
    , program_(program)
{
}

FrmSc::~FrmSc() = default;

void FrmSc::createControls()
{
    QWidget* window = createWindow(Qt::Window | Qt::WindowMinimizeButtonHint, [this] { unload(); });
    ui_ = std::make_unique<Ui::frmSc>();
    ui_->setupUi(window);
    // The window keeps the size the design gave it and cannot be resized.
    window->setFixedSize(window->size());
    window->setFont(forms::gothicFont(12));
    // The two lists are held as an array so showTable and the event filter can index them as 0 and
    // 1, in the same order as result_.lists.
    lstbxScMf_ = {ui_->lstbxScMf_0, ui_->lstbxScMf_1};
    // These captions replace the design texts; they are UTF-8, hence fromUtf8.
    for (const auto& [caption, name] :
        {std::pair{ui_->lblDays, HoursCaption}, std::pair{ui_->lblKwh, KwCaption}, std::pair{ui_->lblKvar, KvarCaption},
            std::pair{ui_->Label1, KvaCaption}, std::pair{ui_->lblSc, ScKvarCaption},
            std::pair{ui_->Label3, ScKvar2Caption}, std::pair{ui_->Label4, LKvarCaption},
            std::pair{ui_->Label11, VoltageHead}, std::pair{ui_->Label10, FrequencyHeads[0]},
            std::pair{ui_->Label9, FrequencyHeads[1]}, std::pair{ui_->lblL, ReactorSixCaption}})
        caption->setText(QString::fromUtf8(name));
    ui_->Frame3->setTitle(QString::fromUtf8(CurrentCaption));
    ui_->Frame4->setTitle(QString::fromUtf8(BasicCaption));
    // Label16 to Label12 are the five row heads, top to bottom. showTable later rewrites only rows
    // 1 to 4, so row 0 keeps the text set here.
    const std::array<QLabel*, 5> heads{ui_->Label16, ui_->Label15, ui_->Label14, ui_->Label13, ui_->Label12};
    for (std::size_t row = 0; row < heads.size(); ++row)
        heads[row]->setText(QString::fromStdString(designRowHeads()[row]));
    for (QLabel* value : {ui_->lblHours, ui_->lblKw, ui_->lblLagKvar, ui_->lblKVA}) {
        value->setFont(forms::gothicFont(14.25));
        forms::setBackgroundColour(value, forms::colour::Green);
        forms::setTextColour(value, forms::colour::Yellow);
    }
    for (QLineEdit* capacity : {ui_->txtScKvar, ui_->txtScKvar2, ui_->txtLKvar}) {
        capacity->setFont(forms::gothicFont(14.25, true));
        forms::setBackgroundColour(capacity, forms::colour::Green);
        forms::setTextColour(capacity, forms::colour::White);
        // Mouse tracking sends MouseMove without a button held, so the event filter can set the
        // hint as the pointer passes over the box.
        capacity->setMouseTracking(true);
        capacity->installEventFilter(this);
    }
    ui_->lblPf->setFont(forms::gothicFont(14.25));
    forms::setTextColour(ui_->lblPf, forms::colour::Orange);
    // The reactor label is also a control for the keyboard: Tab reaches it,
    // Space or Enter toggles it, and it shows a heavier frame while focused.
    ui_->lblL->setFont(forms::gothicFont(11.25));
    ui_->lblL->setMouseTracking(true);
    ui_->lblL->setFocusPolicy(Qt::StrongFocus);
    ui_->lblL->installEventFilter(this);
    // Screen readers tell what the reactor label does, as its hint does.
    ui_->lblL->setAccessibleDescription(QString::fromStdString(hint::reactorLabel(result_.lblL)));
    for (QWidget* small :
        std::initializer_list<QWidget*>{ui_->Frame2, ui_->Frame3, ui_->Frame4, ui_->Label9, ui_->Label10, ui_->Label11})
        small->setFont(forms::gothicFont(11.25));
    for (QLabel* merit : {ui_->lblCurrent, ui_->lblBasic}) {
        merit->setFont(forms::gothicFont(12));
        forms::setTextColour(merit, forms::colour::DarkRed);
    }
    for (QListWidget* list : lstbxScMf_) {
        // The filter sits on each viewport, since that is the widget the items are drawn on and
        // hovered over.
        list->setItemDelegate(new forms::FittingItemDelegate(list));
        list->setObjectName(QStringLiteral("lstbxScMf"));
        list->setFont(forms::gothicFont(12, true));
        forms::setBackgroundColour(list, forms::colour::Olive);
        forms::setTextColour(list, forms::colour::White);
        list->setUniformItemSizes(true);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->viewport()->setMouseTracking(true);
        list->viewport()->installEventFilter(this);
    }

    // Each head is widened only after its text is set, so it fits that text.
    for (QLabel* head : heads)
        forms::widenToText(head);

    // Screen readers name each box and list after the caption beside it.
    ui_->lblSc->setBuddy(ui_->txtScKvar);
    ui_->Label3->setBuddy(ui_->txtScKvar2);
    ui_->Label4->setBuddy(ui_->txtLKvar);
    ui_->Label11->setBuddy(ui_->Text1);
    // These read the captions set in the loop above, so that loop must run first.
    ui_->Option2->setAccessibleName(ui_->lblSc->text());
    ui_->Option1->setAccessibleName(ui_->Label3->text());
    // A list takes no buddy; its heading is a fixed caption, so the name cannot go stale.
    ui_->lstbxScMf_0->setAccessibleName(ui_->Label10->text());
    ui_->lstbxScMf_1->setAccessibleName(ui_->Label9->text());

    // The result commands come first, then the selection command; openSelection gives the
    // selection window the same pair.
    program_.addResultCommands(window);
    addSelectionCommand(window);

    // Every handler, here and in the event filter, is entered through program_.run.
    connect(ui_->Command1, &QPushButton::clicked, this, [this] { program_.run([this] { Command1_Click(); }); });
    connect(ui_->Command2, &QPushButton::clicked, this, [this] { program_.run([this] { Command2_Click(); }); });
    connect(ui_->Option1, &QRadioButton::clicked, this, [this] { program_.run([this] { Option1_Click(); }); });
    connect(ui_->Option2, &QRadioButton::clicked, this, [this] { program_.run([this] { Option2_Click(); }); });
    // textChanged fires for a setText from code as well, so when CalcCapacitanceTypedVoltage
    // empties Text1, this handler runs once more with the empty text.
    connect(ui_->Text1, &QLineEdit::textChanged, this, [this] { program_.run([this] { Text1_Change(); }); });
}

void FrmSc::shown()
{
    // Option2 takes the focus each time the window is shown.
    ui_->Option2->setFocus(Qt::ActiveWindowFocusReason);
}

void FrmSc::releaseControls()
{
    // Once ui_ is null, eventFilter passes on every event untouched, so nothing touches the
    // released widgets.
    ui_.reset();
    lstbxScMf_ = {};
}

void FrmSc::formLoad()
{
    // calculatedAt() reports the time of this load.
    calculatedAt_ = QDateTime::currentDateTime();
    // result_ starts fresh, so no flag or text from an earlier load survives. computeLoad
    // therefore reads the lblL and option2Selected of a new SizingResult.
    result_ = SizingResult{};
    try {
        // A failure the load reports keeps the texts it produced before stopping. Only an
        // exception loses them, leaving every text empty.
        SizingLoad load = computeLoad();
        sizing_ = std::move(load.state);
        result_.texts = std::move(load.texts);
        result_.failed = load.failure.has_value();
    } catch (...) {
        // Every failure of the load, not only an arithmetic one, ends it here.
        result_.failed = true;
    }
    const LoadTexts& texts = result_.texts;
    // The table is taken into result_ before the texts and shown after them, and only when the
    // load produced one.
    if (texts.table)
        takeTable(result_, *texts.table);

    setIfProduced(ui_->txtScKvar2, texts.txtScKvar2, &QLineEdit::setText);
    setIfProduced(ui_->txtLKvar, texts.txtLKvar, &QLineEdit::setText);
    setIfProduced(ui_->lblHours, texts.lblHours, &QLabel::setText);
    setIfProduced(ui_->lblKw, texts.lblKw, &QLabel::setText);
    setIfProduced(ui_->lblLagKvar, texts.lblLagKvar, &QLabel::setText);
    setIfProduced(ui_->lblKVA, texts.lblKVA, &QLabel::setText);
    setIfProduced(ui_->txtScKvar, texts.txtScKvar, &QLineEdit::setText);
    setIfProduced(ui_->lblPf, texts.lblPf, &QLabel::setText);
    setIfProduced(ui_->Frame2, texts.frame2, &QGroupBox::setTitle);
    setIfProduced(ui_->lblCurrent, texts.lblCurrent, &QLabel::setText);
    setIfProduced(ui_->lblBasic, texts.lblBasic, &QLabel::setText);
    // false: the lists are not cleared; items are added up to the row count and their texts
    // overwritten.
    if (texts.table)
        showTable(false);
    // The sentence labels grow only once their texts are in.
    for (QLabel* sentence : {ui_->lblPf, ui_->lblCurrent, ui_->lblBasic})
        forms::growToText(sentence);

    // The failure message comes last, after every text the load reached is on screen.
    if (result_.failed)
        program_.messageBox().show(QString::fromUtf8(program::message::Failure));
}

SizingLoad FrmSc::computeLoad()
{
    // Virtual, so a derived class can give formLoad a different load.
    return calculation::sizing(program_.calculation, program_.powerFactorCaption().toStdString(), result_.lblL,
        result_.option2Selected, sizing_);
}

void FrmSc::formUnload()
{
    // Unloading this screen makes the same call as Command1.
    program_.unloadPowerFactorScreen();
}

bool FrmSc::eventFilter(QObject* watched, QEvent* event)
{
    // Events can still arrive after releaseControls; with no controls left, they are passed on.
    if (!ui_)
        return false;
    // The reactor label's own events come first. What it does not use up falls through, so a
    // MouseMove over it still reaches its hint below.
    if (watched == ui_->lblL && reactorLabelEvent(event))
        return true;
    if (event->type() != QEvent::MouseMove)
        return false;
    if (watched == ui_->txtScKvar)
        program_.run([this] { txtScKvar_MouseMove(); });
    else if (watched == ui_->txtScKvar2)
        program_.run([this] { txtScKvar2_MouseMove(); });
    else if (watched == ui_->txtLKvar)
        program_.run([this] { txtLKvar_MouseMove(); });
    else if (watched == ui_->lblL)
        program_.run([this] { lblL_MouseMove(); });
    else if (watched == lstbxScMf_[0]->viewport() || watched == lstbxScMf_[1]->viewport())
        program_.run([this] { lstbxScMf_MouseMove(); });
    // Returning false lets each widget still handle the mouse move itself.
    return false;
}

// A click on the reactor label, or Space or Enter while it has the focus,
// toggles the reactor. True when the event is used up.
bool FrmSc::reactorLabelEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Only the left button counts, and only if it is released inside the label, so a press
        // dragged off the label does not toggle.
        if (mouse->button() != Qt::LeftButton || !ui_->lblL->rect().contains(mouse->position().toPoint()))
            return false;
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        break;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // The focus events only change the frame width and are never used up.
        ui_->lblL->setLineWidth(event->type() == QEvent::FocusIn ? 2 : 1);
        return false;
    default:
        return false;
    }
    // A left click inside the label, Space, Return or Enter each reaches this point.
    program_.run([this] { lblL_Click(); });
    return true;
}

void FrmSc::Command1_Click()
{
    program_.unloadPowerFactorScreen();
}

void FrmSc::Command2_Click()
{
    unloadHandingOverTo([this] { program_.showPowerFactorScreen(); });
}

void FrmSc::lblL_Click()
{
    // The steps run in order: switch the reactor, show the label, rate the reactor it now names.
    // Only with Option1, the table for the capacitor with the reactor, is the table rebuilt for
    // the new reactor.
    switchReactor(result_);
    showReactor();
    CalcReactorRating();
    if (!result_.option2Selected)
        Option1_Click();
    // The selection window is refilled last, from the ratings just worked out.
    showSelection();
}

SelectionWindow* FrmSc::selectionWindow() const
{
    return selectionWindow_;
}

void FrmSc::addSelectionCommand(QWidget* window)
{
    forms::addWindowCommands(window,
        {{QString::fromUtf8(SelectionTitle) + QStringLiteral("..."), SelectionShortcut,
            [this] { program_.run([this] { openSelection(); }); }}});
}

void FrmSc::openSelection()
{
    // QPointer turns null once the window is destroyed, so a later open makes it anew.
    if (!selectionWindow_) {
        // Parented to this screen's window, so Qt deletes it along with that window.
        selectionWindow_ = new SelectionWindow(program_.sharedInputs, window());
        // The result commands of the sizing screen, with the selection.
        program_.addResultCommands(selectionWindow_);
        addSelectionCommand(selectionWindow_);
        // What is typed for the order, in this window or another, while it is open.
        connect(&program_.sharedInputs, &shared::SharedInputs::changed, selectionWindow_,
            [this] { program_.run([this] { showSelection(); }); });
    }
    // The window is filled before it is shown, so it first appears with current figures.
    showSelection();
    selectionWindow_->show();
    selectionWindow_->raise();
    selectionWindow_->activateWindow();
}

void FrmSc::Option1_Click()
{
    connectionChosen(false);
}

void FrmSc::Option2_Click()
{
    connectionChosen(true);
}

void FrmSc::connectionChosen(bool option2)
{
    chooseConnection(result_, option2);
    // Once chooseConnection returns, frame2 must hold a text, because it is dereferenced here.
    ui_->Frame2->setTitle(QString::fromStdString(*result_.texts.frame2));
    // Rows 0 to 4 are rebuilt before row 5, which is worked out for the typed voltage afterwards.
    CalcCapacitanceTable();
    CalcCapacitanceTypedVoltage();
}

void FrmSc::Text1_Change()
{
    CalcCapacitanceTypedVoltage();
}

void FrmSc::txtScKvar_MouseMove()
{
    setCapacityHint(ui_->txtScKvar);
}

void FrmSc::txtScKvar2_MouseMove()
{
    setCapacityHint(ui_->txtScKvar2);
}

void FrmSc::txtLKvar_MouseMove()
{
    setCapacityHint(ui_->txtLKvar);
}

void FrmSc::setCapacityHint(QLineEdit* box)
{
    // The hint depends only on the reactor label, so all three boxes show the same one.
    box->setToolTip(QString::fromStdString(hint::capacityBox(result_.lblL)));
}

void FrmSc::lblL_MouseMove()
{
    ui_->lblL->setToolTip(QString::fromStdString(hint::reactorLabel(result_.lblL)));
}

void FrmSc::lstbxScMf_MouseMove()
{
    // Both lists share one hint, chosen by the connection.
    const QString hintText = QString::fromStdString(hint::capacitanceLists(result_.option2Selected));
    for (QListWidget* list : lstbxScMf_)
        list->setToolTip(hintText);
}

void FrmSc::CalcReactorRating()
{
    // rateReactor must leave both texts set, since both are dereferenced here.
    rateReactor(result_, sizing_);
    ui_->txtScKvar2->setText(QString::fromStdString(*result_.texts.txtScKvar2));
    ui_->txtLKvar->setText(QString::fromStdString(*result_.texts.txtLKvar));
}

void FrmSc::CalcCapacitanceTable()
{
    tabulateCapacitance(result_, sizing_);
    // true: the lists are cleared, since the new table is made anew.
    showTable(true);
}

void FrmSc::CalcCapacitanceTypedVoltage()
{
    const auto kind = typeVoltage(result_, sizing_, ui_->Text1->text().toStdString());
    if (kind == TypedVoltageRows::Kind::NotNumeric) {
        // The window may have been released by the time show returns, so ui_ is checked before any
        // control is touched again.
        program_.messageBox().show(QString::fromUtf8(program::message::NotNumeric));
        if (!ui_)
            return;
    }
    // Any outcome but Rows empties Text1, which runs Text1_Change once more through textChanged.
    if (kind != TypedVoltageRows::Kind::Rows)
        ui_->Text1->setText(QString());
    showTable(false);
    // The focus returns to the box only after an entry that is not a number.
    if (kind == TypedVoltageRows::Kind::NotNumeric)
        ui_->Text1->setFocus(Qt::OtherFocusReason);
}

// The reactor label as the result has it, its colour and what it tells a
// screen reader.
void FrmSc::showReactor()
{
    // Only the exact ReactorThirteenCaption turns orange; any other caption takes the button-text
    // colour.
    const bool thirteen = result_.lblL == ReactorThirteenCaption;
    ui_->lblL->setText(QString::fromStdString(result_.lblL));
    forms::setTextColour(ui_->lblL, thirteen ? forms::colour::Orange : buttonTextColour());
    ui_->lblL->setAccessibleDescription(QString::fromStdString(hint::reactorLabel(result_.lblL)));
}

// The selection for the sizing as it stands, in its window while it is open.
void FrmSc::showSelection()
{
    if (selectionWindow_)
        selectionWindow_->showSelection(calculation::ratedUnits(program_.calculation, result_.texts, result_.lblL));
}

// The row heads and both lists as the result has them, the lists emptied
// first where the table was made anew.
void FrmSc::showTable(bool emptiedFirst)
{
    const std::array<QLabel*, 5> heads{ui_->Label16, ui_->Label15, ui_->Label14, ui_->Label13, ui_->Label12};
    // Row 0 keeps its design head, so the loop starts at 1.
    for (std::size_t row = 1; row < heads.size(); ++row) {
        heads[row]->setText(QString::fromStdString(result_.rowHeads[row]));
        forms::widenToText(heads[row]);
    }
    for (std::size_t list = 0; list < lstbxScMf_.size(); ++list) {
        QListWidget* box = lstbxScMf_[list];
        // Without clearing, the items already there are reused, and only the first rows.size() get
        // new text.
        if (emptiedFirst)
            box->clear();
        const auto& rows = result_.lists[list];
        while (static_cast<std::size_t>(box->count()) < rows.size()) {
            auto* item = new QListWidgetItem(box);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // 240 twips is a sixth of an inch. The zero width leaves the width to the list.
            item->setSizeHint(QSize(0, forms::twipsToPixels(240)));
        }
        for (std::size_t row = 0; row < rows.size(); ++row)
            box->item(static_cast<int>(row))->setText(QString::fromStdString(rows[row]));
    }
}

} // namespace kandelo::sc

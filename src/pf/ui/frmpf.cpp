/*
 * Shows the power factor worked out from the shared calculation and lets the user go on to improve
 * it. createControls builds the window from its generated form, styles the labels and routes each
 * button through program_.run. formLoad then fills the labels and the dial from
 * calculation::powerFactor, and marks a leading phase in red. Choosing Option1 asks whether
 * improvement may start; if it may, the improve button appears and a timer later grows it through
 * growImproveButton. The controls exist only between createControls and releaseControls, so
 * setImproveButton and Option1_Click check ui_ before touching them.
 */
#include "pf/ui/frmpf.h"

#include "ui_frmpf.h"

#include "calculation/steps.h"
#include "forms/ui/colours.h"
#include "forms/ui/font.h"
#include "forms/ui/label_fit.h"
#include "forms/ui/message_box.h"
#include "forms/ui/twips.h"
#include "program/ui/program.h"
#include "program/version.h"

namespace kandelo::pf {

namespace {

void style(QWidget* control, qreal points, bool bold = false)
{
    control->setFont(forms::gothicFont(points, bold));
}

} // namespace

FrmPf::FrmPf(program::Program& program)
    : WindowForm("frmPf", program)
    , program_(program)
{
}

FrmPf::~FrmPf() = default;

QString FrmPf::lblPfCaption() const
{
    // Empty while the form is not loaded, whatever result_ still holds from an earlier load.
    return isLoaded() ? QString::fromStdString(result_.lblPf) : QString();
}

TwipPoint FrmPf::dialNeedleTip() const
{
    // Takes intPf and intKvarh from the shared calculation rather than from result_, so the needle
    // follows the calculation as it stands now.
    return needleTip(program_.calculation.intPf, program_.calculation.intKvarh);
}

void FrmPf::growImproveButton()
{
    // Grows from the box last set, so each call builds on the one before; formLoad puts it back to
    // ImproveButtonStart.
    setImproveButton(grownImproveButton(improveButton_));
}

void FrmPf::setImproveButton(TwipRect box)
{
    // The box is kept even without controls, so the next growth starts from it; it reaches the
    // button, in twips turned to pixels, only while the controls exist.
    improveButton_ = box;
    if (ui_)
        ui_->cmdImprove->setGeometry(forms::twipsRect(box.left, box.top, box.width, box.height));
}

void FrmPf::createControls()
{
    // Closing the window unloads the form.
    QWidget* window = createWindow(Qt::Window | Qt::WindowMinimizeButtonHint, [this] { unload(); });
    ui_ = std::make_unique<Ui::frmPf>();
    ui_->setupUi(window);
    window->setWindowTitle(QString::fromUtf8(program::ApplicationTitle));
    // The size the generated form gives becomes the window's fixed size.
    window->setFixedSize(window->size());
    window->setFont(forms::gothicFont(12));
    ui_->Label1->setText(QString::fromUtf8(KwhCaption));
    ui_->Label2->setText(QString::fromUtf8(KvarhCaption));
    // Lag is the starting caption; formLoad rewrites it only for a leading phase.
    ui_->lblPhase->setText(QString::fromStdString(phaseCaption(Phase::Lag)));
    for (QLabel* caption : {ui_->Label1, ui_->Label2}) {
        forms::setTextColour(caption, forms::colour::White);
        forms::setBackgroundColour(caption, forms::colour::Olive);
    }
    for (QLabel* value : {ui_->lblKwh, ui_->lblKvarh, ui_->lblPf}) {
        // All three value labels are set at 14.25 points, and only lblPf is bold.
        style(value, 14.25, value == ui_->lblPf);
        forms::setTextColour(value, forms::colour::White);
        forms::setBackgroundColour(value, forms::colour::Green);
    }
    style(ui_->lblPhase, 11.25);
    forms::setTextColour(ui_->lblPhase, forms::colour::Black);
    style(ui_->Label4, 11.25);
    ui_->lblComent->setText(QString::fromUtf8(CommentCaption));
    style(ui_->lblComent, 9);
    forms::setTextColour(ui_->lblComent, forms::colour::Red);
    const int margin = forms::twipsToPixels(60);
    // Fits the comment within Frame1, keeping a 60-twip margin.
    forms::fitLabel(ui_->lblComent, ui_->lblComent->x(), ui_->Frame1->width() - margin, margin);

    ui_->dial->setAccessibleName(QStringLiteral("力率計"));
    program_.addResultCommands(window);
    // The option shows only its mark; its hint says what it does.
    ui_->Option1->setAccessibleName(ui_->Option1->toolTip());

    // The request runs whenever the option becomes selected: by a click, the
    // keyboard, or a screen reader's toggle action. Deselecting it runs nothing.
    connect(ui_->Option1, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected)
            program_.run([this] { Option1_Click(); });
    });
    // Each handler runs inside program_.run rather than being called directly.
    connect(ui_->cmdImprove, &QPushButton::clicked, this, [this] { program_.run([this] { cmdImprove_Click(); }); });
    connect(ui_->Command1, &QPushButton::clicked, this, [this] { program_.run([this] { Command1_Click(); }); });
    connect(ui_->Command2, &QPushButton::clicked, this, [this] { program_.run([this] { Command2_Click(); }); });
}

void FrmPf::releaseControls()
{
    // Destroys the controls; ui_ stays null until createControls runs again.
    ui_.reset();
}

void FrmPf::shown()
{
    ui_->Command2->setFocus(Qt::ActiveWindowFocusReason);
}

void FrmPf::formLoad()
{
    // The time of this calculation is taken when the form loads.
    calculatedAt_ = QDateTime::currentDateTime();
    result_ = calculation::powerFactor(program_.calculation);
    const PfScreen& screen = result_;
    ui_->lblKwh->setText(QString::fromStdString(screen.lblKwh));
    ui_->lblKvarh->setText(QString::fromStdString(screen.lblKvarh));
    // Back to white first, since a leading phase or an accepted improvement turns lblPf red.
    forms::setTextColour(ui_->lblPf, forms::colour::White);
    ui_->lblPf->setText(QString::fromStdString(screen.lblPf));
    ui_->lblComent->setVisible(screen.commentVisible);
    if (screen.phase == Phase::Lead) {
        ui_->lblPhase->setText(QString::fromStdString(phaseCaption(Phase::Lead)));
        forms::setTextColour(ui_->lblPhase, forms::colour::Red);
        forms::setTextColour(ui_->lblPf, forms::colour::Red);
    }
    // Every load starts the improve button from its first box, undoing any earlier growth.
    setImproveButton(ImproveButtonStart);
    // The dial's description reads out the power factor as lblPf shows it, followed by the phase.
    ui_->dial->setAccessibleDescription(
        QStringLiteral("力率 %1%、%2")
            .arg(ui_->lblPf->text(),
                screen.phase == Phase::Lead ? QStringLiteral("進み（LEAD）") : QStringLiteral("遅れ（LAG）")));
    DrawPfNeedle();
}

void FrmPf::formUnload()
{
    // Unloading this screen closes every form, the last loaded first.
    program_.forms().unloadAllFromLast();
}

void FrmPf::DrawPfNeedle()
{
    ui_->dial->setNeedleTip(dialNeedleTip());
}

void FrmPf::Option1_Click()
{
    // An empty optional means improvement may go ahead; otherwise it holds the message to show.
    const auto refusal = calculation::askImprovement(program_.calculation);
    if (!refusal) {
        // Unchecking emits toggled(false), which the connected handler ignores, so this does not
        // run the request again.
        ui_->Option1->setChecked(false);
        ui_->Option1->setVisible(false);
        ui_->cmdImprove->setVisible(true);
        forms::setTextColour(ui_->lblPf, forms::colour::Red);
        // The timer grows the improve button once, 150 ms later.
        program_.armPfImproveTimer();
        ui_->cmdImprove->setFocus(Qt::OtherFocusReason);
        return;
    }
    program_.messageBox().show(QString::fromUtf8(*refusal));
    // The option is unchecked only if the controls still exist once the message has been shown.
    if (ui_)
        ui_->Option1->setChecked(false);
}

void FrmPf::cmdImprove_Click()
{
    // The improvement is started in the shared calculation before the input dialog comes up.
    calculation::startImprovement(program_.calculation);
    // The dialog comes up, active, before the screen goes: the keyboard stays with the program.
    program_.showInputDialog();
    hide();
}

void FrmPf::Command1_Click()
{
    unload();
}

void FrmPf::Command2_Click()
{
    // Unloads this screen and then runs Main, which starts a new calculation by asking for the
    // active energy.
    unloadHandingOverTo([this] { program_.Main(); });
}

} // namespace kandelo::pf

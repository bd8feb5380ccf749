/*
 * Holds one instance of each form and creates it the first time its accessor is called, using the
 * test factory when one was given and the default form otherwise. The show, unload and arm methods
 * go through these accessors, so calling them can create forms. The read-only queries (caption,
 * results, time, needle tip) only look at forms that already exist and return empty values instead
 * of creating any. The months and interval windows are made the first time they are opened. The
 * destructor unloads all forms before the unique pointers release them.
 */
#include "app/app.h"

#include "app/frmtimer.h"
#include "app/module1.h"
#include "core/plain_number.h"
#include "forms/ui/window_commands.h"
#include "input/ui/frminputbox.h"
#include "interval/ui/interval_window.h"
#include "months/ui/months_window.h"
#include "pf/ui/frmpf.h"
#include "sc/ui/frmsc.h"

namespace kandelo::app {

App::App(forms::MessageBoxService& messageBox, InputBoxFactory inputBoxFactory, ScFactory scFactory)
    : Program(messageBox)
    , inputBoxFactory_(std::move(inputBoxFactory))
    , scFactory_(std::move(scFactory))
{
}

App::~App()
{
    // Windows are torn down while every form object still exists.
    forms().unloadAllFromLast();
}

input::FrmInputBox& App::frmInputBox()
{
    // A factory left empty at construction means the real dialog is built here.
    if (!frmInputBox_)
        frmInputBox_ = inputBoxFactory_ ? inputBoxFactory_(*this) : std::make_unique<input::FrmInputBox>(*this);
    return *frmInputBox_;
}

pf::FrmPf& App::frmPf()
{
    if (!frmPf_)
        frmPf_ = std::make_unique<pf::FrmPf>(*this);
    return *frmPf_;
}

sc::FrmSc& App::frmSc()
{
    if (!frmSc_)
        frmSc_ = scFactory_ ? scFactory_(*this) : std::make_unique<sc::FrmSc>(*this);
    return *frmSc_;
}

FrmTimer& App::frmTimer()
{
    if (!frmTimer_)
        frmTimer_ = std::make_unique<FrmTimer>(*this);
    return *frmTimer_;
}

report::ReportCommands& App::reportCommands()
{
    // The App is passed as both constructor arguments, because it is both the Program and the
    // ReportSource the commands need.
    if (!reportCommands_)
        reportCommands_ = std::make_unique<report::ReportCommands>(*this, *this);
    return *reportCommands_;
}

void App::showInputDialog()
{
    frmInputBox().show();
}

void App::armInputTimer()
{
    frmTimer().armInput();
}

void App::showPowerFactorScreen()
{
    frmPf().show();
}

void App::unloadPowerFactorScreen()
{
    frmPf().unload();
}

void App::armPfImproveTimer()
{
    frmTimer().armPfImprove();
}

QString App::powerFactorCaption() const
{
    // Asking for the caption never creates the power factor form; before it exists the caption is
    // an empty QString.
    return frmPf_ ? frmPf_->lblPfCaption() : QString();
}

void App::showSizingScreen()
{
    // The target the sizing works to is the months' too.
    sharedInputs.set(shared::Field::Target, core::plainNumberText(calculation.intTargetPf));
    frmSc().show();
}

void App::Main()
{
    // Runs the free function app::Main on this program, then tells the shared inputs that the
    // selection changed.
    app::Main(*this);
    // The new calculation forgot what was typed for the last order.
    sharedInputs.selectionChanged();
}

void App::addResultCommands(QWidget* window)
{
    reportCommands().install(window);
    // Besides copy, PDF and print, each result window gets Ctrl+M for the months window and the
    // interval command; both open their window through run.
    forms::addWindowCommands(window,
        {{QStringLiteral("月別の力率..."), QKeySequence(Qt::CTRL | Qt::Key_M),
             [this] { run([this] { showMonthsWindow(); }); }},
            intervalCommand()});
}

forms::WindowCommand App::intervalCommand()
{
    return {QStringLiteral("時間帯別の力率..."), IntervalShortcut, [this] { run([this] { showIntervalWindow(); }); }};
}

void App::showMonthsWindow()
{
    // The interval command is added only when the window is first made, so opening it again adds
    // no second copy to its menu.
    if (!monthsWindow_) {
        monthsWindow_ = std::make_unique<months::MonthsWindow>(desktop(), messageBox());
        forms::addWindowCommands(monthsWindow_.get(), {intervalCommand()});
    }
    // Shared again at every opening, so the window shows the shared inputs as they are now.
    monthsWindow_->share(sharedInputs);
    monthsWindow_->show();
    monthsWindow_->raise();
    monthsWindow_->activateWindow();
}

months::MonthsWindow* App::monthsWindow() const
{
    return monthsWindow_.get();
}

void App::showIntervalWindow()
{
    if (!intervalWindow_)
        intervalWindow_ = std::make_unique<interval::IntervalWindow>(desktop(), messageBox());
    intervalWindow_->show();
    intervalWindow_->raise();
    intervalWindow_->activateWindow();
}

interval::IntervalWindow* App::intervalWindow() const
{
    return intervalWindow_.get();
}

const program::Calculation& App::figures() const
{
    return calculation;
}

const pf::PfScreen* App::powerFactor() const
{
    // Null both before the form exists and while it is not loaded, so a report never reads a
    // result that is not on screen.
    return frmPf_ && frmPf_->isLoaded() ? &frmPf_->result() : nullptr;
}

const sc::SizingResult* App::sizing() const
{
    return frmSc_ && frmSc_->isLoaded() ? &frmSc_->result() : nullptr;
}

QDateTime App::calculatedAt() const
{
    // The sizing screen's time wins while it is loaded. Otherwise the power factor form's time is
    // used, and with neither form the result is a null QDateTime.
    if (sizing())
        return frmSc_->calculatedAt();
    return frmPf_ ? frmPf_->calculatedAt() : QDateTime();
}

pf::TwipPoint App::dialNeedleTip() const
{
    return frmPf_ ? frmPf_->dialNeedleTip() : pf::TwipPoint{};
}

void App::start()
{
    run([this] { Main(); });
}

} // namespace kandelo::app

#include "app/app.h"
#include "app/interval_alone.h"
#include "app/months_alone.h"
#include "app/qt_translation.h"
#include "app/running_mark.h"
#include "app/window_alone.h"
#include "cli/command_line.h"
#include "files/io/system.h"
#include "forms/ui/desktop.h"
#include "forms/ui/font.h"
#include "forms/ui/message_box.h"
#include "forms/ui/text_engine.h"
#include "interval/ui/interval_window.h"
#include "months/ui/months_window.h"
#include "program/version.h"

#include <QApplication>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    // The command line as much as the windows keeps the program's files in use.
    const kandelo::app::RunningMark running;
    // The command line needs no display: no application object is made for it.
    const std::vector<std::string> arguments = kandelo::files::commandLineArguments(argc, argv);
    const kandelo::cli::Reading reading = kandelo::cli::readArguments(arguments);
    const auto* invocation = std::get_if<kandelo::cli::Invocation>(&reading);
    if (!invocation || !kandelo::cli::opensWindow(invocation->mode))
        return kandelo::cli::runCommandLine(reading, std::cin, std::cout, std::cerr);
    // kandelo --months [FILE], kandelo --interval [FILE]: a window by itself.
    const bool monthsAlone = invocation->mode == kandelo::cli::Mode::MonthsWindow;
    const bool intervalAlone = invocation->mode == kandelo::cli::Mode::IntervalWindow;
    const bool windowAlone = monthsAlone || intervalAlone;
    if (windowAlone && !kandelo::files::hasDisplay(arguments))
        return kandelo::cli::refuseWindowWithoutDisplay(*invocation, std::cerr);

    kandelo::forms::chooseTextEngine();
    const auto application = windowAlone ? kandelo::app::windowApplication(argc, argv, [invocation] {
        const int status = kandelo::cli::refuseWindowWithoutDisplay(*invocation, std::cerr);
        std::cerr.flush();
        return status;
    })
                                         : std::make_unique<QApplication>(argc, argv);
    // The program ends by its own rule: when no form is loaded and no handler
    // runs, not when the last window closes (between two prompts none is open).
    QApplication::setQuitOnLastWindowClosed(false);
    // Every text of the program, its message boxes included, is Japanese: one
    // Gothic face throughout, so no other face is loaded first.
    kandelo::forms::loadCarriedFont();
    QApplication::setFont(kandelo::forms::gothicFont(12));
    kandelo::app::installQtJapanese(*application);

    kandelo::forms::ModalMessageBox messageBox(QString::fromUtf8(kandelo::program::ApplicationTitle));
    if (intervalAlone) {
        QApplication::setQuitOnLastWindowClosed(true);
        kandelo::forms::SystemDesktop desktop;
        const std::optional<QString> file =
            invocation->input ? std::optional(QString::fromStdString(*invocation->input)) : std::nullopt;
        const auto window = kandelo::app::showIntervalAlone(file, desktop, messageBox);
        return QApplication::exec();
    }
    if (monthsAlone) {
        QApplication::setQuitOnLastWindowClosed(true);
        kandelo::forms::SystemDesktop desktop;
        const auto window = kandelo::app::showMonthsAlone(invocation->input, desktop, messageBox);
        return QApplication::exec();
    }

    int exitCode = 0;
    {
        kandelo::app::App app(messageBox);
        // The screens' end closes the window of the months too, once it has
        // asked to save what was typed there; kept open, the program ends with it.
        QObject::connect(&app, &kandelo::app::App::ended, application.get(), [&app](int code) {
            kandelo::months::MonthsWindow* months = app.monthsWindow();
            if (months && months->isVisible() && !months->close()) {
                QApplication::setQuitOnLastWindowClosed(true);
                return;
            }
            QCoreApplication::exit(code);
        });
        app.start();
        exitCode = app.hasEnded() ? app.exitCode() : QApplication::exec();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return exitCode;
}

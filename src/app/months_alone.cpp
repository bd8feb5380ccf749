/*
 * Makes the months window on the given services, shows it, and opens the file, made a QString,
 * only when one was given.
 */
#include "app/months_alone.h"

#include "months/ui/months_window.h"

namespace kandelo::app {

std::unique_ptr<months::MonthsWindow> showMonthsAlone(
    const std::optional<std::string>& file, forms::DesktopService& desktop, forms::MessageBoxService& messages)
{
    auto window = std::make_unique<months::MonthsWindow>(desktop, messages);
    window->show();
    if (file)
        window->openFile(QString::fromStdString(*file));
    return window;
}

} // namespace kandelo::app

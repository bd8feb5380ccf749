/*
 * Makes the interval window on the given services, shows it, and opens the file only when one was
 * given; the caller owns the window.
 */
#include "app/interval_alone.h"

#include "interval/ui/interval_window.h"

namespace kandelo::app {

std::unique_ptr<interval::IntervalWindow> showIntervalAlone(
    const std::optional<QString>& file, forms::DesktopService& desktop, forms::MessageBoxService& messages)
{
    auto window = std::make_unique<interval::IntervalWindow>(desktop, messages);
    window->show();
    if (file)
        window->openFile(*file);
    return window;
}

} // namespace kandelo::app

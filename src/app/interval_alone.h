#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace kandelo::forms {
class DesktopService;
class MessageBoxService;
} // namespace kandelo::forms
namespace kandelo::interval {
class IntervalWindow;
}

namespace kandelo::app {

// The window 時間帯別の力率 by itself, as "kandelo --interval [FILE]" asks:
// shown, with the file being read in the background (a file that cannot be
// read is said in a message, and the window stays, empty).
std::unique_ptr<interval::IntervalWindow> showIntervalAlone(
    const std::optional<QString>& file, forms::DesktopService& desktop, forms::MessageBoxService& messages);

} // namespace kandelo::app

#pragma once

#include <QString>

class QWidget;

namespace kandelo::forms {

// Says beside a window what was just done (where a file went), without a box
// to close: a note under the window, within its screen, that stays whatever
// window is active, until the user's next action in the program (a key, a
// click, the wheel) or until the window goes; a screen reader reads it as it
// appears. A new note takes the place of the one before.
void showActionNote(QWidget* window, const QString& text);

} // namespace kandelo::forms

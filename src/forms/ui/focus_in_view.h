#pragma once

class QScrollArea;

namespace kandelo::forms {

// Scrolls the area to show whatever in it takes the focus, also when the
// focus comes from outside it (Tab from a control beside it, a click on a
// label's shortcut), where the area's own scrolling does not act.
void keepFocusInView(QScrollArea* area);

} // namespace kandelo::forms

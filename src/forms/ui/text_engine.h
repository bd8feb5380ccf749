#pragma once

namespace kandelo::forms {

// Chooses, before the application object is made, how Qt draws text. Where
// the program will draw with the Gothic face it carries (forms/ui/font.h:
// the system lacks ＭＳ Ｐゴシック), Qt draws with its own FreeType engine from
// the carried file, as on Linux: the one regular face then gives the bold of
// the design, on the screen and in a PDF alike, where the system's own engine
// takes another face for a bold it does not find, and sets a whole PDF in the
// first weight it embeds. The platform the user names (QT_QPA_PLATFORM,
// -platform) stays as it is. Other systems draw that way already.
void chooseTextEngine();

} // namespace kandelo::forms

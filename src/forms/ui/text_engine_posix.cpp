// The POSIX side of the choice of Qt's text engine (forms/ui/text_engine.h):
// fontconfig and FreeType draw every face there, the carried one too.
#include "forms/ui/text_engine.h"

namespace kandelo::forms {

void chooseTextEngine() {}

} // namespace kandelo::forms

#pragma once

#include <QString>

#include <string_view>

namespace kandelo::forms {

// A text of the program (UTF-8, as the layers below the windows hold it) as Qt holds it.
inline QString qtText(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace kandelo::forms

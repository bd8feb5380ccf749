#pragma once

#include "files/encoding.h"

#include <optional>
#include <string>

// What the batch runs over: its input and the encodings.

namespace kandelo::batch {

struct Options {
    std::string input;                                       // the file's name, for messages; "-" is standard input
    files::Encoding encoding = files::Encoding::Utf8WithBom; // of the result
    std::optional<files::Encoding> inputEncoding;            // told apart by itself without it
};

} // namespace kandelo::batch

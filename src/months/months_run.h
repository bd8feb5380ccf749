#pragma once

#include "files/encoding.h"
#include "months/sheet.h"

#include <optional>
#include <string>

// The months on the command line: a customer's file of months read whole,
// worked out, and written with the columns worked out and the plan.

namespace kandelo::files {
class ByteSink;
class ByteSource;
} // namespace kandelo::files

namespace kandelo::months {

// The file and what the command line gives instead of the file's own.
struct RunSettings {
    std::string input; // the file's name, for messages
    files::Encoding encoding = files::Encoding::Utf8WithBom; // of the result
    std::optional<files::Encoding> inputEncoding;              // judged from the file without it
    std::optional<std::string> target;                          // as typed
    std::optional<Frequency> frequency;
};

struct MonthsSummary {
    bool anyRefused = false; // a month, or the plan, says what is wrong in its notes
    std::size_t replacedCharacters = 0;
};

// Reads the file (its encoding judged as the batch's), takes the target and
// the frequency from the settings or else from the file, and writes the
// result in the settings' encoding. Raises files::FileError for a file or
// usage error, before anything is written. Nothing is committed here.
MonthsSummary runMonths(const RunSettings& settings, files::ByteSource& input, files::ByteSink& output);

} // namespace kandelo::months

#pragma once

#include "files/encoding.h"
#include "interval/analysis.h"
#include "interval/bank.h"
#include "interval/reader.h"

#include <string>
#include <string_view>

// The interval data on the command line: a file read, worked out and written
// as CSV, a row a month, an empty row, and the plan as caption-and-value rows.

namespace kandelo::files {
class ByteSink;
class ByteSource;
} // namespace kandelo::files

namespace kandelo::interval {

// The result as CSV text in UTF-8: the months' heading and rows, an empty
// row, the plan, and its notes (every bad input last, by its line). With a
// bank worked out, each month gains its columns before 注意, the plan its
// figures after the capacity to keep, and the notes the bank's.
std::string resultText(const IntervalResult& result, const BankResult* bank = nullptr);

struct RunSettings {
    ReadSettings read;
    AnalysisSettings analysis;
    BankSettings bank;                                       // no bank without steps
    files::Encoding encoding = files::Encoding::Utf8WithBom; // of the result
};

struct RunSummary {
    bool anyProblem = false; // a bad input, a missing slot, a bill that differs, a bank's setting: exit status 1
    std::size_t replacedCharacters = 0;
};

// Reads the file named `name` from `input`, works it out and writes the
// result in the settings' encoding. Raises files::FileError (ReadError) for
// a file that cannot be read, before anything is written. Nothing is
// committed here.
RunSummary runInterval(
    std::string_view name, const RunSettings& settings, files::ByteSource& input, files::ByteSink& output);

} // namespace kandelo::interval

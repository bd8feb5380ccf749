#pragma once

#include "files/encoding.h"
#include "files/messages.h"
#include "interval/interval_data.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading an interval file: its encoding judged and its CSV read as the
// batch does, lines above the heading row skipped, its columns found by
// their headings or as assigned, and each slot's figures read exactly.

namespace kandelo::files {
class ByteSource;
struct CsvRecord;
} // namespace kandelo::files

namespace kandelo::interval {

struct ReadSettings {
    std::optional<files::Encoding> encoding; // judged from the file without it
    SlotMark mark = SlotMark::End;
    std::optional<int> circuit;          // of a file of several
    std::vector<Assignment> assignments; // columns given a role by hand
    std::string multiplier;              // 乗率, as typed; empty for 1
};

// A file that cannot be read as interval data. `headings` is the row taken
// for its heading, when one was found, for the user to assign its columns.
class ReadError : public files::FileError {
public:
    ReadError(files::Text message, std::vector<std::string> headings = {})
        : files::FileError(std::move(message))
        , headings_(std::move(headings))
    {
    }
    const std::vector<std::string>& headings() const noexcept { return headings_; }

private:
    std::vector<std::string> headings_;
};

// Reads a file from its bytes. Raises files::FileError for a file of no
// encoding or with a quote never closed, and ReadError for one that holds no
// interval data the program can read: no heading with a time and an active
// column, columns of several circuits with none chosen, a figure named by
// two columns, energies mixed with powers, a slot length that does not
// divide an hour, fewer than two slots. A window reads it in the background
// through a source that counts what was read (the file is read twice, once
// to judge it) and raises to cancel.
IntervalData readIntervalFile(std::string_view name, const ReadSettings& settings, files::ByteSource& input);

// The same from records already in UTF-8.
IntervalData readIntervalRecords(const ReadSettings& settings, const std::vector<files::CsvRecord>& records);

} // namespace kandelo::interval

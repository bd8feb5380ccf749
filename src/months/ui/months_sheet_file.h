#pragma once

#include "months/sheet.h"

#include <QString>

#include <array>
#include <optional>

namespace kandelo::months {

// A customer's file of months read or written as the command line does it.

// The types of file the save dialog offers: the encodings a file is written in.
struct FileType {
    files::Encoding encoding;
    std::string_view filter;
};
const std::array<FileType, 3>& fileTypes();

// A file read: its sheet, or why it could not be read, in a sentence.
struct SheetRead {
    std::optional<Sheet> sheet;
    QString failure;
};
SheetRead readSheetFrom(const QString& path);

// Writes a sheet and its result in an encoding, replacing the file only once
// it is whole; a character the encoding cannot hold is named before anything
// is written. Why it was not written, in a sentence, or nothing.
std::optional<QString> writeSheetTo(
    const QString& path, const Sheet& sheet, const MonthsResult& result, files::Encoding encoding);

} // namespace kandelo::months

/*
 * Reads and writes the months' sheet files for the window and turns each failure into a message
 * that shows the file's path with native separators. Reading takes the whole file at once and
 * passes on a files::FileError's Japanese message. Writing encodes first and refuses any character
 * the encoding had to replace, then writes through QSaveFile, so the old file stays in place
 * unless commit succeeds.
 */
#include "months/ui/months_sheet_file.h"

#include "files/input.h"
#include "files/messages.h"
#include "forms/ui/qt_text.h"
#include "months/ui/months_texts.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>


namespace kandelo::months {

namespace {

QString withFile(std::string_view message, const QString& path)
{
    return forms::qtText(message).arg(QDir::toNativeSeparators(path));
}

} // namespace

const std::array<FileType, 3>& fileTypes()
{
    // These are the three encodings offered, each with its dialog filter, UTF-8 with a byte order
    // mark first.
    static const std::array<FileType, 3> types{{
        {files::Encoding::Utf8WithBom, window::Utf8WithBomFilter},
        {files::Encoding::Utf8, window::Utf8Filter},
        {files::Encoding::Cp932, window::Cp932Filter},
    }};
    return types;
}

SheetRead readSheetFrom(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, withFile(window::NotOpened, path)};
    files::TextSource source(file.readAll().toStdString());
    try {
        return {readSheetFile(QDir::toNativeSeparators(path).toStdString(), std::nullopt, source), {}};
    } catch (const files::FileError& failure) {
        return {std::nullopt, forms::qtText(failure.message().japanese)};
    }
}

std::optional<QString> writeSheetTo(
    const QString& path, const Sheet& sheet, const MonthsResult& result, files::Encoding encoding)
{
    const files::EncodedText text = files::encodeText(sheetText(sheet, result), encoding);
    if (text.firstReplaced)
        return forms::qtText(window::NotInShiftJis)
            .arg(forms::qtText(text.firstReplaced->character))
            .arg(text.firstReplaced->line)
            .arg(forms::qtText(window::SaveAsTitle));
    QSaveFile file(path);
    // Each step runs only if the one before succeeded: a failed open skips the write, and a short
    // write skips the commit, so the partial file is discarded.
    const bool written = file.open(QIODevice::WriteOnly)
        && file.write(text.bytes.data(), qint64(text.bytes.size())) == qint64(text.bytes.size()) && file.commit();
    if (!written)
        return withFile(window::NotSaved, path);
    return std::nullopt;
}

} // namespace kandelo::months

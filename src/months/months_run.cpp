/*
 * Reads a customer's file of months, lets the command line's target and frequency replace the
 * file's, works out the months, and writes the sheet with its worked-out columns in the chosen
 * encoding.
 */
#include "months/months_run.h"

#include "core/blanks.h"
#include "files/encoding.h"
#include "files/messages.h"
#include "files/output.h"
#include "months/messages.h"
#include "months/sheet.h"

namespace kandelo::months {

MonthsSummary runMonths(const RunSettings& settings, files::ByteSource& input, files::ByteSink& output)
{
    Sheet sheet = readSheetFile(settings.input, settings.inputEncoding, input);
    if (settings.target)
        sheet.settings.target = *settings.target;
    if (settings.frequency)
        sheet.settings.frequency = settings.frequency;
    if (!sheet.settings.frequency)
        throw files::FileError(message::frequencyNeeded());
    // The target is only checked for being non-blank; whether it is a valid figure is not judged
    // here.
    if (core::trimmedBlanks(sheet.settings.target).empty())
        throw files::FileError(message::targetNeeded());

    const MonthsResult result = computeMonths(sheet.entries(), sheet.settings);
    const files::EncodedText encoded = files::encodeText(sheetText(sheet, result), settings.encoding);
    output.write(encoded.bytes);

    MonthsSummary summary;
    summary.replacedCharacters = encoded.replaced;
    summary.anyRefused = !workedOutWhole(result);
    return summary;
}

} // namespace kandelo::months

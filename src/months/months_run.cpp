#include "months/months_run.h"

#include "batch/encoding.h"
#include "batch/messages.h"
#include "batch/output.h"
#include "core/blanks.h"
#include "months/messages.h"
#include "months/sheet.h"

namespace kandelo::months {

MonthsSummary runMonths(const RunSettings& settings, batch::ByteSource& input, batch::ByteSink& output)
{
    Sheet sheet = readSheetFile(settings.input, settings.inputEncoding, input);
    if (settings.target)
        sheet.settings.target = *settings.target;
    if (settings.frequency)
        sheet.settings.frequency = settings.frequency;
    if (!sheet.settings.frequency)
        throw batch::BatchError(message::frequencyNeeded());
    if (core::trimmedBlanks(sheet.settings.target).empty())
        throw batch::BatchError(message::targetNeeded());

    const MonthsResult result = computeMonths(sheet.entries(), sheet.settings);
    const batch::EncodedText encoded = batch::encodeText(sheetText(sheet, result), settings.encoding);
    output.write(encoded.bytes);

    MonthsSummary summary;
    summary.replacedCharacters = encoded.replaced;
    summary.anyRefused = !workedOutWhole(result);
    return summary;
}

} // namespace kandelo::months

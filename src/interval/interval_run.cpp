#include "interval/interval_run.h"

#include "batch/csv.h"
#include "batch/output.h"

namespace kandelo::interval {

std::string resultText(const IntervalResult& result)
{
    std::string text;
    batch::appendCsvRecord(text, std::vector<std::string>(MonthHeadings.begin(), MonthHeadings.end()));
    for (const MonthResult& month : result.months)
        batch::appendCsvRecord(text, std::vector<std::string>(month.cells.begin(), month.cells.end()));
    batch::appendCsvRecord(text, {});
    for (const PlanItem& item : result.items)
        batch::appendCsvRecord(text, {item.caption, item.value});
    for (const std::string& note : result.notes)
        batch::appendCsvRecord(text, {std::string(NoteCaption), note});
    return text;
}

RunSummary runInterval(
    std::string_view name, const RunSettings& settings, batch::ByteSource& input, batch::ByteSink& output)
{
    const IntervalData data = readIntervalFile(name, settings.read, input);
    const IntervalResult result = analyse(data, settings.analysis);
    batch::Encoder encoder(settings.encoding);
    std::string encoded(settings.encoding == batch::Encoding::Utf8WithBom ? batch::Bom : std::string_view());
    encoder.encode(resultText(result), encoded);
    encoder.finish(encoded);
    output.write(encoded);
    return {result.anyProblem, encoder.replaced()};
}

} // namespace kandelo::interval

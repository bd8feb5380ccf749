#include "interval/interval_run.h"

#include "batch/csv.h"
#include "batch/output.h"

namespace kandelo::interval {

namespace {

// A month's row: its cells, and with a bank the bank's before the last, 注意.
template <class Cells, class BankCells> std::vector<std::string> rowOf(const Cells& cells, const BankCells* bank)
{
    std::vector<std::string> row(cells.begin(), cells.end() - 1);
    if (bank)
        row.insert(row.end(), bank->begin(), bank->end());
    row.emplace_back(cells.back());
    return row;
}

} // namespace

std::string resultText(const IntervalResult& result, const BankResult* bank)
{
    const bool withBank = bank && bank->workedOut;
    std::string text;
    batch::appendCsvRecord(text, rowOf(MonthHeadings, withBank ? &BankHeadings : nullptr));
    for (std::size_t at = 0; at < result.months.size(); ++at)
        batch::appendCsvRecord(text, rowOf(result.months[at].cells, withBank ? &bank->months[at].cells : nullptr));
    batch::appendCsvRecord(text, {});
    const auto plan = [&text](const std::vector<PlanItem>& items) {
        for (const PlanItem& item : items)
            batch::appendCsvRecord(text, {item.caption, item.fileValue.empty() ? item.value : item.fileValue});
    };
    const auto notes = [&text](const std::vector<std::string>& said) {
        for (const std::string& note : said)
            batch::appendCsvRecord(text, {std::string(NoteCaption), note});
    };
    plan(result.items);
    if (bank)
        plan(bank->items);
    notes(result.notes);
    if (bank)
        notes(bank->notes);
    return text;
}

RunSummary runInterval(
    std::string_view name, const RunSettings& settings, batch::ByteSource& input, batch::ByteSink& output)
{
    const IntervalData data = readIntervalFile(name, settings.read, input);
    const IntervalResult result = analyse(data, settings.analysis);
    const BankResult bank = workOutBank(data, settings.analysis, result, settings.bank);
    batch::Encoder encoder(settings.encoding);
    std::string encoded(settings.encoding == batch::Encoding::Utf8WithBom ? batch::Bom : std::string_view());
    encoder.encode(resultText(result, &bank), encoded);
    encoder.finish(encoded);
    output.write(encoded);
    return {result.anyProblem || bank.anyProblem, encoder.replaced()};
}

} // namespace kandelo::interval

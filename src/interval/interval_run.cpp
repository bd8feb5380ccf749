/*
 * Turns one interval file into the CSV result: runInterval reads it, analyses it, works out the
 * bank from both, and then renders everything through resultText. The text is built as UTF-8 and
 * encoded in the chosen encoding, and only then written, so a file that cannot be read raises
 * before any output exists.
 */
#include "interval/interval_run.h"

#include "files/csv.h"
#include "files/output.h"

namespace kandelo::interval {

namespace {

// A month's row: its cells, and with a bank the bank's before the last, 注意.
template <class Cells, class BankCells> std::vector<std::string> rowOf(const Cells& cells, const BankCells* bank)
{
    // Every cell but the last is copied, the bank's cells follow, and the last cell closes the
    // row; for example {a, b, 注意} with bank {x, y} gives {a, b, x, y, 注意}. The cells must not be
    // empty.
    std::vector<std::string> row(cells.begin(), cells.end() - 1);
    if (bank)
        row.insert(row.end(), bank->begin(), bank->end());
    row.emplace_back(cells.back());
    return row;
}

} // namespace

std::string resultText(const IntervalResult& result, const BankResult* bank)
{
    // Bank columns appear only when the bank was worked out, and each month row takes the bank
    // month at the same index. The bank's plan items and notes are added whenever a bank is passed
    // at all.
    const bool withBank = bank && bank->workedOut;
    std::string text;
    files::appendCsvRecord(text, rowOf(MonthHeadings, withBank ? &BankHeadings : nullptr));
    for (std::size_t at = 0; at < result.months.size(); ++at)
        files::appendCsvRecord(text, rowOf(result.months[at].cells, withBank ? &bank->months[at].cells : nullptr));
    files::appendCsvRecord(text, {});
    const auto plan = [&text](const std::vector<PlanItem>& items) {
        for (const PlanItem& item : items)
            files::appendCsvRecord(text, {item.caption, item.fileValue.empty() ? item.value : item.fileValue});
    };
    const auto notes = [&text](const std::vector<std::string>& said) {
        for (const std::string& note : said)
            files::appendCsvRecord(text, {std::string(NoteCaption), note});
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
    std::string_view name, const RunSettings& settings, files::ByteSource& input, files::ByteSink& output)
{
    const IntervalData data = readIntervalFile(name, settings.read, input);
    const IntervalResult result = analyse(data, settings.analysis);
    const BankResult bank = workOutBank(data, settings.analysis, result, settings.bank);
    files::Encoder encoder(settings.encoding);
    // The BOM goes in ahead of the encoded text, and only for Utf8WithBom.
    std::string encoded(settings.encoding == files::Encoding::Utf8WithBom ? files::Bom : std::string_view());
    encoder.encode(resultText(result, &bank), encoded);
    encoder.finish(encoded);
    output.write(encoded);
    // Exit status depends on the analysis or the bank having found a problem; the second figure is
    // how many characters the encoder had to replace.
    return {result.anyProblem || bank.anyProblem, encoder.replaced()};
}

} // namespace kandelo::interval

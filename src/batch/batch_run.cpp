/*
 * Runs the batch over a byte source in two readings: files::judgeInput settles the encoding, then
 * files::readRecords hands groups of CSV records to a RowWriter. The writer takes the first record
 * that is not an empty line as the heading, finds the reading columns, appends the result
 * headings, and computes every later row through computeRow. Each record is encoded into a buffer
 * that goes to the sink once it holds 64 KiB, and in full at finish. finish must follow the last
 * take; with no heading seen it throws files::FileError.
 */
#include "batch/batch_run.h"

#include "batch/batch_row.h"
#include "batch/headings.h"
#include "batch/messages.h"
#include "batch/options.h"
#include "files/csv.h"
#include "files/encoding.h"
#include "files/input.h"
#include "files/input_text.h"
#include "files/messages.h"
#include "files/output.h"

#include <algorithm>

namespace kandelo::batch {

namespace {

constexpr std::size_t ChunkSize = 1 << 16;

// A figure's cell: blanks alone are an empty one; any other goes to the checks as written.
std::string_view fieldOrEmpty(std::string_view field)
{
    // A field of spaces and tabs only counts as empty; any other is passed on unchanged, its
    // surrounding blanks included.
    return field.find_first_not_of(" \t") == std::string_view::npos ? std::string_view() : field;
}

bool isBlankRow(const std::vector<std::string>& fields)
{
    return std::all_of(
        fields.begin(), fields.end(), [](const std::string& field) { return fieldOrEmpty(field).empty(); });
}

// The second reading: the rows, computed and written.
class RowWriter {
public:
    RowWriter(const Options& options, files::ByteSink& output, Progress* progress)
        : options_(options)
        , output_(output)
        , encoder_(options.encoding)
        , progress_(progress)
    {
    }

    void take(std::vector<files::CsvRecord>& records)
    {
        for (files::CsvRecord& record : records)
            handle(record);
        records.clear();
        write(true);
    }

    RunSummary finish()
    {
        if (!columns_)
            throw files::FileError(files::message::noHeading(options_.input));
        encoder_.finish(encoded_);
        write(false);
        summary_.replacedCharacters = encoder_.replaced();
        return summary_;
    }

private:
    void handle(files::CsvRecord& record)
    {
        std::vector<std::string>& fields = record.fields;
        if (!columns_) {
            if (fields.size() == 1 && fields.front().empty())
                return; // an empty line before the heading
            // The batch's own result read back: its results are made anew.
            width_ = fields.size();
            // width_ has kept the uncut width, so a read-back row's old result cells count as
            // inside the heading and are cut away, not refused.
            fields.resize(inputWidth(fields));
            columns_ = findInputColumns(fields);
            // The mark goes in before the heading's bytes, so it is the first thing written.
            if (options_.encoding == files::Encoding::Utf8WithBom)
                encoded_ += files::Bom;
            for (const std::string_view heading : resultHeadings())
                fields.emplace_back(heading);
            append(fields);
            // Same as the cut width above; every later row is cut or padded to it so its results
            // start under their headings.
            inputWidth_ = fields.size() - resultHeadings().size();
            return;
        }
        // E.g. a heading of 3 columns and the row "1,2,3,,": both trailing empties go and the row
        // is computed, while "1,2,3,x" stays at 4 fields and is refused.
        while (fields.size() > width_ && fields.back().empty())
            fields.pop_back();
        RowResult result;
        if (fields.size() > width_) {
            fields.resize(inputWidth_);
            result = refusedRow(message::moreFieldsThanHeading(record.line));
        } else {
            // Resizing pads a short row with empty fields, which compute reads as empty figures.
            fields.resize(inputWidth_);
            result = isBlankRow(fields) ? blankRow() : compute(fields);
        }
        summary_.anyRefused = summary_.anyRefused || result.refused;
        append(fields, result.cells);
        ++summary_.rows;
        if (progress_)
            progress_->row(summary_.rows);
    }

    RowResult compute(const std::vector<std::string>& fields) const
    {
        const auto field = [&fields](std::optional<std::size_t> column) {
            return column ? std::string(fieldOrEmpty(fields[*column])) : std::string();
        };
        return computeRow({field(columns_->kwh), field(columns_->kvarh), field(columns_->hours),
            field(columns_->target), field(columns_->contractKw), field(columns_->unitPrice)});
    }

    void append(std::span<const std::string> fields, std::span<const std::string> results = {})
    {
        line_.clear();
        files::appendCsvRecord(line_, fields, results);
        encoder_.encode(line_, encoded_);
    }

    // Hands what is encoded to the output in large pieces.
    void write(bool onlyWhenLarge)
    {
        // With onlyWhenLarge, less than 65536 bytes stays buffered; finish passes false to send
        // the rest.
        if (encoded_.empty() || (onlyWhenLarge && encoded_.size() < ChunkSize))
            return;
        output_.write(encoded_);
        encoded_.clear();
    }

    const Options& options_;
    files::ByteSink& output_;
    files::Encoder encoder_;
    Progress* progress_;
    std::optional<InputColumns> columns_;
    std::size_t width_ = 0;      // of the heading
    std::size_t inputWidth_ = 0; // of its input columns, which the output keeps
    std::string line_;
    std::string encoded_;
    RunSummary summary_;
};

} // namespace

RunSummary runBatch(const Options& options, files::ByteSource& input, files::ByteSink& output, Progress* progress)
{
    const files::Encoding encoding = files::judgeInput(options.input, options.inputEncoding, input);
    RowWriter rows(options, output, progress);
    files::readRecords(
        options.input, encoding, input, [&rows](std::vector<files::CsvRecord>& records) { rows.take(records); });
    RunSummary summary = rows.finish();
    if (progress)
        progress->done(summary.rows);
    return summary;
}

} // namespace kandelo::batch

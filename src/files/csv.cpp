/*
 * Reads CSV as a state machine fed a piece at a time. Flags for quoting, a pending quote and a
 * pending CR carry over between pieces, so a record may span many calls. endField and endRecord
 * move text into the record and the record into records_, or drop it when only quotes are tracked.
 * The writer quotes fields as needed into room reserved up front.
 */
#include "files/csv.h"

#include "core/blanks.h"

#include <algorithm>
#include <array>

namespace kandelo::files {

bool isBlankRecord(std::span<const std::string> fields)
{
    return std::all_of(
        fields.begin(), fields.end(), [](const std::string& field) { return core::trimmedBlanks(field).empty(); });
}

void CsvReader::feed(std::string_view text)
{
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A run of ordinary characters outside quotes, taken whole.
        if (!quoted_ && !carriageReturn_ && recordStarted_ && fieldStarted_) {
            std::size_t stop = at;
            while (stop < text.size() && text[stop] != separator_ && text[stop] != '\r' && text[stop] != '\n')
                ++stop;
            if (stop > at) {
                const std::string_view run = text.substr(at, stop - at);
                lines_.feed(run);
                if (keep_)
                    field_ += run;
                at = stop;
                if (at == text.size())
                    break;
            }
        }
        const char c = text[at];
        // Taken before the character is counted, so a record starting here gets this character's
        // line.
        const std::size_t line = lines_.line();
        lines_.feed(c);
        if (carriageReturn_) {
            carriageReturn_ = false;
            if (c == '\n')
                continue;
        }
        if (!recordStarted_) {
            recordStarted_ = true;
            record_.line = line;
        }
        if (quoted_) {
            // After a quote inside quotes, a second quote is a literal one; anything else closes
            // the field and is read as unquoted, so "ab"c gives abc.
            if (quoteSeen_) {
                quoteSeen_ = false;
                if (c == '"') {
                    field_ += '"';
                    continue;
                }
                quoted_ = false; // the closing quote; c is read below as outside quotes
            } else if (c == '"') {
                quoteSeen_ = true;
                continue;
            } else {
                field_ += c;
                continue;
            }
        }
        if (c == separator_) {
            endField();
            continue;
        }
        switch (c) {
        case '\r':
            carriageReturn_ = true;
            endRecord();
            break;
        case '\n':
            endRecord();
            break;
        case '"':
            // A quote opens quoting only as the first character of a field; later it is kept as
            // text.
            if (!fieldStarted_) {
                quoted_ = true;
                quoteLine_ = line;
                fieldStarted_ = true;
                break;
            }
            [[fallthrough]];
        default:
            field_ += c;
            fieldStarted_ = true;
        }
    }
}

void CsvReader::finish()
{
    // A quote just seen at the end was the closing one, so only quoted text that ends without it
    // is unclosed.
    if (quoted_ && !quoteSeen_)
        unclosedQuote_ = quoteLine_;
    quoted_ = quoteSeen_ = false;
    // Text ending in a line break has no record in progress, so no empty record is added.
    if (fieldStarted_ || !record_.fields.empty())
        endRecord();
}

void CsvReader::endField()
{
    if (keep_)
        record_.fields.push_back(std::move(field_));
    field_.clear();
    fieldStarted_ = false;
}

void CsvReader::endRecord()
{
    // A line with nothing on it is a record of one empty field.
    recordStarted_ = false;
    endField();
    // Taken before the move empties the record.
    const std::size_t width = record_.fields.size();
    if (keep_)
        records_.push_back(std::move(record_));
    record_ = {};
    if (keep_)
        record_.fields.reserve(width); // the next record is most likely as wide
}

namespace {

// The characters that put a field in quotes, as a table: one look a character.
constexpr std::array<bool, 256> QuotedCharacters = [] {
    std::array<bool, 256> quoted{};
    for (const char c : {',', '"', '\r', '\n'})
        quoted[static_cast<unsigned char>(c)] = true;
    return quoted;
}();

bool needsQuotes(std::string_view field)
{
    for (const char c : field)
        if (QuotedCharacters[static_cast<unsigned char>(c)])
            return true;
    // Outer spaces are quoted too: a field " a" is written with quotes around it.
    return !field.empty() && (field.front() == ' ' || field.back() == ' ');
}

} // namespace

void appendCsvRecord(std::string& out, std::span<const std::string> fields, std::span<const std::string> more)
{
    // Written through a pointer into room for the longest the record can
    // be (every field quoted, each quote doubled), then cut to what it took.
    std::size_t longest = 2;
    for (const auto part : {fields, more})
        for (const std::string& field : part)
            longest += 2 * field.size() + 3;
    const std::size_t start = out.size();
    out.resize(start + longest);
    char* at = out.data() + start;
    bool first = true;
    for (const auto part : {fields, more}) {
        for (const std::string& field : part) {
            if (!first)
                *at++ = ',';
            first = false;
            if (!needsQuotes(field)) {
                at = std::copy(field.begin(), field.end(), at);
                continue;
            }
            *at++ = '"';
            for (const char c : field) {
                if (c == '"')
                    *at++ = '"';
                *at++ = c;
            }
            *at++ = '"';
        }
    }
    *at++ = '\r';
    *at++ = '\n';
    out.resize(static_cast<std::size_t>(at - out.data()));
}

void appendCsvRecord(std::string& out, const std::vector<std::string>& fields)
{
    appendCsvRecord(out, fields, {});
}

} // namespace kandelo::files

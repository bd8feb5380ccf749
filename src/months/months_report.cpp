/*
 * Builds a report of the months from the sheet as read and the result worked out, then writes it
 * as tab-separated text or as an HTML fragment. monthsReport keeps only the sheet's columns that
 * hold a typed cell in some row, gives each a kind, adds the worked-out columns and the basic
 * charge, and copies each month that is not Empty. plainText and html walk the same report in the
 * same order: title, settings, table, plan, notes. Only html escapes the texts.
 */
#include "months/months_report.h"

#include "months/sheet.h"
#include "report/html_text.h"

#include <algorithm>

namespace kandelo::months {

namespace {

std::string escaped(std::string_view text)
{
    std::string out;
    report::appendEscaped(out, text);
    return out;
}

// Cells are joined by tabs and each line ends in CRLF; an empty list still gives a bare line
// break.
void appendLine(std::string& out, const std::vector<std::string>& cells)
{
    for (std::size_t at = 0; at < cells.size(); ++at) {
        if (at > 0)
            out += '\t';
        out += cells[at];
    }
    out += "\r\n";
}

// Only the caption and the shown value are kept; the file value, yen without grouping, is not used
// in a report.
std::vector<report::Item> reportItems(const std::vector<PlanItem>& items)
{
    std::vector<report::Item> made;
    for (const PlanItem& item : items)
        made.push_back({item.caption, item.value});
    return made;
}

// A two-column table, each caption left-aligned beside its value right-aligned.
void appendHtmlRows(std::string& out, const std::vector<report::Item>& items)
{
    out += "<table>";
    for (const report::Item& item : items)
        out += "<tr><th align=\"left\">" + escaped(item.label) + "</th><td align=\"right\">" + escaped(item.value)
            + "</td></tr>";
    out += "</table>";
}

} // namespace

MonthsReport monthsReport(const Sheet& sheet, const MonthsResult& result, std::string calculatedAt)
{
    MonthsReport report;
    report.title = std::string(WindowTitle);
    report.calculatedAt = std::move(calculatedAt);
    // The columns typed into in some month, in the sheet's order.
    std::vector<std::size_t> typed;
    // A column counts as typed if any row holds a non-empty cell there; a row too short to reach
    // the column counts as empty. Whitespace alone counts as typed.
    for (std::size_t column = 0; column < sheet.headings.size(); ++column)
        if (std::any_of(sheet.rows.begin(), sheet.rows.end(),
                [column](const std::vector<std::string>& row) { return column < row.size() && !row[column].empty(); }))
            typed.push_back(column);
    using Column = MonthsReport::Column;
    // Columns not mapped to a field hold nullopt in sheet.columns, so comparing against an engaged
    // optional finds only real figure columns.
    const auto kindOf = [&sheet](std::size_t column) {
        if (sheet.columns[std::size_t(Field::Label)] == column)
            return Column::Label;
        const bool figure = std::find(sheet.columns.begin(), sheet.columns.end(), std::optional<std::size_t>(column))
            != sheet.columns.end();
        return figure ? Column::Figure : Column::Text;
    };
    for (const std::size_t column : typed) {
        report.headings.push_back(sheet.headings[column]);
        report.columns.push_back(kindOf(column));
    }
    // The kinds are pushed in step with the headings, so headings and columns stay the same
    // length.
    report.headings.insert(report.headings.end(), ComputedHeadings.begin(), ComputedHeadings.end());
    for (std::size_t column = 0; column < ComputedCount; ++column)
        report.columns.push_back(column == std::size_t(Computed::Notes) ? Column::Notes : Column::Figure);
    report.headings.emplace_back(BasicChargeHeading);
    report.columns.push_back(Column::Figure);
    // Sheet rows and result rows are paired by index, and an Empty month is skipped, so the report
    // can hold fewer rows than the sheet.
    for (std::size_t at = 0; at < sheet.rows.size() && at < result.rows.size(); ++at) {
        const MonthResult& month = result.rows[at];
        if (month.kind == MonthResult::Kind::Empty)
            continue;
        std::vector<std::string> row;
        for (const std::size_t column : typed)
            row.push_back(column < sheet.rows[at].size() ? sheet.rows[at][column] : std::string());
        row.insert(row.end(), month.cells.begin(), month.cells.end());
        row.push_back(month.basicCharge);
        report.rows.push_back(std::move(row));
    }
    // The settings shown come from the sheet, not from the result.
    report.settings = reportItems(settingItems(sheet));
    report.plan = reportItems(result.items);
    report.notes = result.notes;
    return report;
}

std::string plainText(const MonthsReport& report)
{
    std::string out;
    appendLine(out, {report.title, report.calculatedAt});
    for (const report::Item& item : report.settings)
        appendLine(out, {item.label, item.value});
    out += "\r\n";
    appendLine(out, report.headings);
    for (const std::vector<std::string>& row : report.rows)
        appendLine(out, row);
    out += "\r\n";
    for (const report::Item& item : report.plan)
        appendLine(out, {item.label, item.value});
    // Each note is written with the note caption before it, as a caption and value pair like the
    // plan's rows.
    for (const std::string& note : report.notes)
        appendLine(out, {std::string(PlanNoteCaption), note});
    return out;
}

std::string html(const MonthsReport& report)
{
    std::string out = "<h2>" + escaped(report.title) + "</h2><p>" + escaped(report.calculatedAt) + "</p>";
    appendHtmlRows(out, report.settings);
    out += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tr>";
    for (const std::string& heading : report.headings)
        out += "<th>" + escaped(heading) + "</th>";
    out += "</tr>";
    for (const std::vector<std::string>& row : report.rows) {
        out += "<tr>";
        for (std::size_t at = 0; at < row.size(); ++at)
            out += (at == 0 ? "<td>" : "<td align=\"right\">") + escaped(row[at]) + "</td>";
        out += "</tr>";
    }
    out += "</table>";
    appendHtmlRows(out, report.plan);
    for (const std::string& note : report.notes)
        out += "<p>" + escaped(note) + "</p>";
    return out;
}

} // namespace kandelo::months

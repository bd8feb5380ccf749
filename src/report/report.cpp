/*
 * Turns the texts shown by the power-factor screen, and optionally by the sizing screen, into a
 * Report, and writes a Report out as plain text or HTML. buildReport fixes the order of sections:
 * the inputs and the power factor always come first. With the sizing screen it adds average power,
 * capacitor capacity, the merits of improvement, and the selection where there is one. plainText
 * and html walk the same structure in the same order: title, date, header items, then each
 * section's heading, notes, items and table.
 */
#include "report/report.h"

#include "report/html_text.h"

#include "pf/pf_calc.h"
#include "program/captions.h"
#include "program/version.h"
#include "sc/captions.h"

#include <string_view>

namespace kandelo::report {

namespace {

// Only the text is escaped; the tag goes in as given.
void appendCell(std::string& out, std::string_view tag, std::string_view text)
{
    out += '<';
    out += tag;
    out += '>';
    appendEscaped(out, text);
    out += "</";
    out += tag;
    out += '>';
}

// A line of a label and its value, separated by a tab.
std::string itemLine(const Item& item)
{
    // Label and value go in unchanged, joined by a tab and ended with CR LF.
    return item.label + '\t' + item.value + "\r\n";
}

// A row of a label and its value.
void appendItemRow(std::string& out, const Item& item)
{
    out += "<tr>";
    appendCell(out, "th", item.label);
    appendCell(out, "td", item.value);
    out += "</tr>";
}

// A table of three columns of a screen, the first holding `first`, the others figures.
Table table(std::string caption, const TableRow& headings, const std::vector<TableRow>& rows, Table::Column first)
{
    // Headings are copied from the array; the first column is of kind first and the other two are
    // figures, and the rows start empty.
    Table made{std::move(caption), {headings.begin(), headings.end()},
        {first, Table::Column::Figure, Table::Column::Figure}, {}};
    // Each three-cell row becomes a row vector of the table.
    for (const TableRow& row : rows)
        made.rows.emplace_back(row.begin(), row.end());
    return made;
}

} // namespace

Report buildReport(const PfScreenTexts& pf, const std::optional<ScScreenTexts>& sc, std::string calculatedAt)
{
    Report report;
    // The title names the capacitor only when the sizing screen's texts are given.
    report.title = sc ? "力率と進相コンデンサ（SC）容量の計算" : "力率の計算";
    report.calculatedAt = std::move(calculatedAt);

    using program::labelOf;
    // Turns the string_view caption constants into item labels.
    const auto label = [](std::string_view text) { return std::string(text); };
    // kWh and kvarh are always listed; hours and the target only with the sizing screen.
    Section inputs{"入力", {}, {{label(pf::KwhCaption), pf.kwh}, {label(pf::KvarhCaption), pf.kvarh}}, {}};
    if (sc) {
        inputs.items.push_back({labelOf(sc::HoursCaption), sc->hours});
        inputs.items.push_back({label(sc::TargetLabel), sc->target});
    }
    report.sections.push_back(std::move(inputs));

    Section powerFactor{"力率", {}, {{label(pf::PfLabel), pf.pf}, {label(pf::PhaseLabel), pf.phase}}, {}};
    // The note appears only when lblComent was shown.
    if (pf.note)
        powerFactor.notes.push_back(*pf.note);
    report.sections.push_back(std::move(powerFactor));
    // A power-factor report ends after its two sections, with no header.
    if (!sc)
        return report;

    report.sections.push_back({"平均電力", {},
        {{labelOf(sc->kwCaption), sc->kw}, {labelOf(sc->kvarCaption), sc->kvar}, {labelOf(sc->kvaCaption), sc->kva}},
        {}});
    // The capacitance section opens with the sizing screen's sentence and ends with its table,
    // whose first column also holds figures.
    report.sections.push_back({"進相コンデンサ（SC）容量", {sc->sentence},
        {{labelOf(sc->scCaption), sc->scKvar}, {label(sc::ReactorLabel), sc->reactor},
            {labelOf(sc->sc2Caption), sc->scKvar2}, {labelOf(sc->lCaption), sc->lKvar},
            {label(sc::ConnectionLabel), label(sc->withReactor ? sc::WithReactorText : sc::CapacitorAloneText)}},
        table(sc->tableCaption, sc->tableHeadings, sc->rows, Table::Column::Figure)});
    report.sections.push_back({"力率改善のメリット", {},
        {{labelOf(sc->currentCaption), sc->current}, {labelOf(sc->basicCaption), sc->basic}}, {}});
    // Customer, site and person come only from the sizing screen's texts.
    report.header = sc->header;
    if (sc->selection) {
        // The empty first heading stands over the column that names each row.
        const TableRow frequencies{"", label(sc::CatalogueFrequencies[0]), label(sc::CatalogueFrequencies[1])};
        // The caption is empty, so neither renderer writes one for this table.
        report.sections.push_back({label(sc::SelectionTitle), sc->selection->notes, sc->selection->given,
            table("", frequencies, sc->selection->rows, Table::Column::Label)});
    }
    return report;
}

std::string plainText(const Report& report)
{
    // Title, date and header items each take a line; each section is then opened by a blank line.
    std::string text = report.title + "\r\n";
    text += "計算日時\t" + report.calculatedAt + "\r\n";
    for (const Item& item : report.header)
        text += itemLine(item);
    for (const Section& section : report.sections) {
        text += "\r\n" + section.heading + "\r\n";
        for (const std::string& note : section.notes)
            text += note + "\r\n";
        for (const Item& item : section.items)
            text += itemLine(item);
        if (section.table) {
            if (!section.table->caption.empty())
                text += section.table->caption + "\r\n";
            const auto row = [&text](const std::vector<std::string>& cells) {
                // Tabs go only between cells, none before the first.
                for (std::size_t at = 0; at < cells.size(); ++at)
                    text += (at > 0 ? "\t" : "") + cells[at];
                text += "\r\n";
            };
            row(section.table->headings);
            for (const std::vector<std::string>& cells : section.table->rows)
                row(cells);
        }
    }
    return text;
}

std::string html(const Report& report)
{
    // The title is escaped both in the head and in the h1.
    std::string out = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>";
    appendEscaped(out, report.title);
    out += "</title></head><body>";
    appendCell(out, "h1", report.title);
    out += "<table>";
    appendItemRow(out, {"計算日時", report.calculatedAt});
    for (const Item& item : report.header)
        appendItemRow(out, item);
    out += "</table>";
    for (const Section& section : report.sections) {
        appendCell(out, "h2", section.heading);
        for (const std::string& note : section.notes)
            appendCell(out, "p", note);
        // A section's items table is written even when the section has no items.
        out += "<table>";
        for (const Item& item : section.items)
            appendItemRow(out, item);
        out += "</table>";
        if (section.table) {
            out += "<table>";
            if (!section.table->caption.empty())
                appendCell(out, "caption", section.table->caption);
            out += "<tr>";
            for (const std::string& heading : section.table->headings)
                appendCell(out, "th", heading);
            out += "</tr>";
            for (const std::vector<std::string>& cells : section.table->rows) {
                out += "<tr>";
                for (const std::string& cell : cells)
                    appendCell(out, "td", cell);
                out += "</tr>";
            }
            out += "</table>";
        }
    }
    out += "<p>";
    // The application title closes the document.
    appendEscaped(out, program::ApplicationTitle);
    out += "</p></body></html>";
    return out;
}

} // namespace kandelo::report

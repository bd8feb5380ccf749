#include "months/sheet.h"

#include "batch/headings.h"
#include "batch/messages.h"
#include "core/blanks.h"
#include "files/heading_rules.h"
#include "files/input_text.h"
#include "files/messages.h"
#include "months/messages.h"
#include "sc/captions.h"

#include <algorithm>
#include <span>

namespace kandelo::months {

namespace {

// How a heading may name each figure, in the order of Field, and the figure
// as a message names it: the batch's names for the readings it shares.
struct FieldName {
    files::HeadingName name;
    files::Text figure;
};

FieldName batchName(batch::Reading reading)
{
    const batch::ReadingName& named = batch::nameOf(reading);
    return {named.name, named.figure};
}

const std::array<FieldName, FieldCount>& fieldNames()
{
    static const std::array<FieldName, FieldCount> names{{
        {{"年月", "month", {"", ""}}, {"年月", "month"}},
        {{"日数", "days", {"日", ""}}, {"日数", "days"}},
        batchName(batch::Reading::Hours),
        batchName(batch::Reading::Kwh),
        batchName(batch::Reading::Kvarh),
        {{"有効指示数", "active_reading", {"", ""}}, {"有効指示数", "active register reading"}},
        {{"無効指示数", "reactive_reading", {"", ""}}, {"無効指示数", "reactive register reading"}},
        {{"乗率", "multiplier", {"倍", ""}}, {"乗率", "multiplier"}},
        batchName(batch::Reading::ContractKw),
        batchName(batch::Reading::UnitPrice),
        {{"請求書の力率", "billed_pf", {"%", ""}}, {"請求書の力率", "billed power factor"}},
    }};
    return names;
}

bool isBlank(std::string_view field)
{
    return core::trimmedBlanks(field).empty();
}


// Where the columns this program worked out begin: its headings in their
// order, last in the heading but for empty ones. Those are made anew; a
// column of the customer's named as one of them is the customer's.
std::optional<std::size_t> workedOutColumns(const std::vector<std::string>& heading)
{
    std::size_t end = heading.size();
    while (end > 0 && isBlank(heading[end - 1]))
        --end;
    if (end < ComputedCount)
        return std::nullopt;
    const std::size_t first = end - ComputedCount;
    for (std::size_t at = 0; at < ComputedCount; ++at)
        if (core::trimmedBlanks(heading[first + at]) != ComputedHeadings[at])
            return std::nullopt;
    return first;
}

// What the plan is worked out for, each a caption and its value in the file.
struct Setting {
    std::string_view caption;
    std::string Sheet::*text = nullptr;         // the customer, the site, the person
    std::string PlanSettings::*typed = nullptr; // the target, the costs
};

const std::array<Setting, 6>& typedSettings()
{
    static const std::array<Setting, 6> settings{{
        {TargetCaption, nullptr, &PlanSettings::target},
        {FixedOnlyCostCaption, nullptr, &PlanSettings::fixedOnlyCost},
        {FixedAutoCostCaption, nullptr, &PlanSettings::fixedAutoCost},
        {sc::CustomerCaption, &Sheet::customer, nullptr},
        {sc::SiteCaption, &Sheet::site, nullptr},
        {sc::PersonCaption, &Sheet::person, nullptr},
    }};
    return settings;
}

// The rows after the months as this program writes them, each a caption and
// its value: the plan's figures in their order (a unit total followed by
// what it is made of), then what the plan was worked out for, each once in
// any order, then the plan's notes.
class PlanBlock {
public:
    // Whether a row goes on the block, after those it took.
    bool takes(const std::vector<std::string>& fields)
    {
        if (fields.size() > 2 && !files::isBlankRecord(std::span(fields).subspan(2)))
            return false;
        const std::string_view caption = core::trimmedBlanks(fields.front());
        if (caption == PlanNoteCaption) {
            if (part_ == Part::Figures && nextFigure_ == 0)
                return false; // a block of the program's never begins with a note
            part_ = Part::Notes;
            return true;
        }
        if (part_ == Part::Notes)
            return false;
        if (std::find(SettingCaptions.begin(), SettingCaptions.end(), caption) != SettingCaptions.end()) {
            if (std::find(settings_.begin(), settings_.end(), caption) != settings_.end())
                return false;
            part_ = Part::Settings;
            settings_.push_back(caption);
            return true;
        }
        if (part_ == Part::Settings)
            return false;
        // The figures begin with the first, as the program writes them.
        const auto figure =
            std::find(FigureOrder.begin() + static_cast<std::ptrdiff_t>(nextFigure_), FigureOrder.end(), caption);
        if (figure == FigureOrder.end() || (nextFigure_ == 0 && figure != FigureOrder.begin()))
            return false;
        nextFigure_ = std::size_t(figure - FigureOrder.begin()) + 1;
        return true;
    }

private:
    static constexpr std::array<std::string_view, 17> FigureOrder{FixedOnlyCaption, sc::UnitsCaption, FixedPartCaption,
        sc::UnitsCaption, AutomaticPartCaption, BankCaption, sc::UnitsCaption, FixedOnlyTotalCaption,
        FixedAutoTotalCaption, MonthCountCaption, SavingMonthsCaption, FixedOnlyYearCaption,
        FixedOnlyYearEstimateCaption, FixedAutoYearCaption, FixedAutoYearEstimateCaption, FixedOnlyPaybackCaption,
        FixedAutoPaybackCaption};
    static constexpr std::array<std::string_view, 10> SettingCaptions{TargetCaption, FrequencyCaption, RuleCaption,
        BasisCaption, StepCaption, FixedOnlyCostCaption, FixedAutoCostCaption, sc::CustomerCaption, sc::SiteCaption,
        sc::PersonCaption};
    enum class Part { Figures, Settings, Notes };

    Part part_ = Part::Figures;
    std::size_t nextFigure_ = 0;
    std::vector<std::string_view> settings_; // those given
};

void readSetting(Sheet& sheet, const files::CsvRecord& record)
{
    const std::string_view caption = core::trimmedBlanks(record.fields.front());
    const std::string value = record.fields.size() > 1 ? record.fields[1] : std::string();
    const std::string_view trimmed = core::trimmedBlanks(value);
    for (const Setting& setting : typedSettings()) {
        if (setting.caption != caption)
            continue;
        if (setting.text)
            sheet.*setting.text = value;
        else
            sheet.settings.*setting.typed = value;
        return;
    }
    if (caption == FrequencyCaption) {
        sheet.settings.frequency = frequencyNamed(trimmed);
        if (!sheet.settings.frequency && !trimmed.empty())
            throw files::FileError(message::unknownSetting(caption, trimmed, record.line));
    } else if (caption == RuleCaption) {
        if (trimmed == StandardRuleText)
            sheet.settings.rule.kind = TariffRule::Kind::Standard;
        else if (trimmed == OtherRuleText)
            sheet.settings.rule.kind = TariffRule::Kind::Other;
        else if (trimmed == NoRuleText)
            sheet.settings.rule.kind = TariffRule::Kind::None;
        else
            throw files::FileError(message::unknownSetting(caption, trimmed, record.line));
    } else if (caption == BasisCaption) {
        sheet.settings.rule.basis = value;
    } else if (caption == StepCaption) {
        sheet.settings.rule.step = value;
    }
    // The plan's figures and notes are made anew.
}

std::string_view ruleText(TariffRule::Kind kind)
{
    switch (kind) {
    case TariffRule::Kind::Standard:
        return StandardRuleText;
    case TariffRule::Kind::Other:
        return OtherRuleText;
    case TariffRule::Kind::None:
        break;
    }
    return NoRuleText;
}

// A month's cell worked out as a file holds it: yen without grouping.
std::string fileCell(const MonthResult& month, std::size_t column)
{
    if (column == static_cast<std::size_t>(Computed::FixedOnlyYen) && month.fixedOnlyYen)
        return yenFileText(*month.fixedOnlyYen);
    if (column == static_cast<std::size_t>(Computed::FixedAutoYen) && month.fixedAutoYen)
        return yenFileText(*month.fixedAutoYen);
    return month.cells[column];
}

} // namespace

std::optional<Field> fieldNamed(std::string_view heading)
{
    for (std::size_t at = 0; at < FieldCount; ++at)
        if (files::headingNames(heading, fieldNames()[at].name))
            return static_cast<Field>(at);
    // The bill's own word for its power factor.
    if (files::headingNames(heading, {"請求力率", "", {"%", ""}}))
        return Field::BilledPf;
    return std::nullopt;
}

std::vector<MonthEntry> Sheet::entries() const
{
    std::vector<MonthEntry> entries;
    entries.reserve(rows.size());
    for (const std::vector<std::string>& row : rows) {
        MonthEntry entry;
        for (std::size_t field = 0; field < FieldCount; ++field)
            if (columns[field] && *columns[field] < row.size())
                entry.fields[field] = row[*columns[field]];
        entries.push_back(std::move(entry));
    }
    return entries;
}

Sheet standardSheet()
{
    Sheet sheet;
    for (std::size_t field = 0; field < FieldCount; ++field) {
        sheet.headings.emplace_back(FieldHeadings[field]);
        sheet.columns[field] = field;
    }
    return sheet;
}

Sheet readSheet(std::string_view name, const std::vector<files::CsvRecord>& records)
{
    Sheet sheet;
    auto record = std::find_if(
        records.begin(), records.end(), [](const files::CsvRecord& each) { return !files::isBlankRecord(each.fields); });
    if (record == records.end())
        throw files::FileError(files::message::noHeading(name));

    const std::vector<std::string>& heading = record->fields;
    const std::optional<std::size_t> workedOut = workedOutColumns(heading);
    std::vector<std::size_t> kept; // the columns of the months, without those worked out
    for (std::size_t column = 0; column < heading.size(); ++column) {
        if (workedOut && column >= *workedOut && column < *workedOut + ComputedCount)
            continue;
        if (const std::optional<Field> field = fieldNamed(heading[column])) {
            std::optional<std::size_t>& place = sheet.columns[static_cast<std::size_t>(*field)];
            if (place)
                throw files::FileError(
                    batch::message::sameFigureTwice(fieldNames()[static_cast<std::size_t>(*field)].figure,
                        kept[*place] + 1, sheet.headings[*place], column + 1, heading[column]));
            place = sheet.headings.size();
        }
        kept.push_back(column);
        sheet.headings.push_back(heading[column]);
    }
    const auto has = [&sheet](Field field) { return sheet.columns[static_cast<std::size_t>(field)].has_value(); };
    if (!(has(Field::Kwh) && has(Field::Kvarh)) && !(has(Field::ActiveReading) && has(Field::ReactiveReading)))
        throw files::FileError(message::noEnergyColumns());

    std::vector<std::size_t> lines; // where each row of the months is
    std::optional<std::size_t> rowBeyond; // where a row comes beyond the most the months take
    for (++record; record != records.end() && !rowBeyond;) {
        const std::vector<std::string>& fields = record->fields;
        if (files::isBlankRecord(fields)) {
            // An empty row followed by the rows of a plan in their order: the
            // plan, made anew, and what it was worked out for.
            auto row = std::next(record);
            for (PlanBlock block; row != records.end() && block.takes(row->fields); ++row)
                readSetting(sheet, *row);
            record = row;
            continue;
        }
        if (fields.size() > heading.size() && !files::isBlankRecord(std::span(fields).subspan(heading.size())))
            throw files::FileError(message::moreFieldsThanHeading(record->line));
        std::vector<std::string> row;
        row.reserve(kept.size());
        for (const std::size_t column : kept)
            row.push_back(column < fields.size() ? fields[column] : std::string());
        if (!files::isBlankRecord(row)) { // not only columns worked out
            if (sheet.rows.size() == MaxRows) {
                rowBeyond = record->line;
            } else {
                sheet.rows.push_back(std::move(row));
                lines.push_back(record->line);
            }
        }
        ++record;
    }
    // Empty columns past the heading, as spreadsheet programs write them.
    while (!sheet.headings.empty() && isBlank(sheet.headings.back())
        && std::all_of(sheet.rows.begin(), sheet.rows.end(), [](const auto& row) { return isBlank(row.back()); })) {
        sheet.headings.pop_back();
        for (std::vector<std::string>& row : sheet.rows)
            row.pop_back();
    }
    // One row more than the months: the starting point of their readings.
    // Too many is said at the first month beyond the most, else at the first
    // row beyond them.
    if (sheet.rows.size() > MaxMonths) {
        const MonthsResult kinds = computeMonths(sheet.entries(), {});
        std::size_t months = 0;
        for (std::size_t at = 0; at < kinds.rows.size(); ++at)
            if (kinds.rows[at].kind == MonthResult::Kind::Computed || kinds.rows[at].kind == MonthResult::Kind::Refused)
                if (++months > MaxMonths)
                    throw files::FileError(message::tooManyMonths(lines[at]));
    }
    if (rowBeyond)
        throw files::FileError(message::tooManyMonths(*rowBeyond));
    return sheet;
}

Sheet readSheetFile(std::string_view name, std::optional<files::Encoding> statedEncoding, files::ByteSource& input)
{
    const files::Encoding encoding = files::judgeInput(name, statedEncoding, input);
    std::vector<files::CsvRecord> records;
    files::readRecords(name, encoding, input, [&records](std::vector<files::CsvRecord>& read) {
        records.insert(records.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
        read.clear();
    });
    Sheet sheet = readSheet(name, records);
    sheet.encoding = encoding;
    return sheet;
}

std::string sheetText(const Sheet& sheet, const MonthsResult& result)
{
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> heading = sheet.headings;
    heading.insert(heading.end(), ComputedHeadings.begin(), ComputedHeadings.end());
    records.push_back(std::move(heading));
    for (std::size_t at = 0; at < sheet.rows.size(); ++at) {
        std::vector<std::string> row = sheet.rows[at];
        row.resize(sheet.headings.size());
        for (std::size_t column = 0; column < ComputedCount; ++column)
            row.push_back(at < result.rows.size() ? fileCell(result.rows[at], column) : std::string());
        records.push_back(std::move(row));
    }
    records.push_back({});
    for (const PlanItem& item : result.items)
        records.push_back({item.caption, item.fileValue});

    for (const PlanItem& item : settingItems(sheet))
        records.push_back({item.caption, item.fileValue});
    for (const std::string& note : result.notes)
        records.push_back({std::string(PlanNoteCaption), note});
    std::string text;
    for (const std::vector<std::string>& record : records)
        files::appendCsvRecord(text, record);
    return text;
}

std::vector<PlanItem> settingItems(const Sheet& sheet)
{
    std::vector<PlanItem> items;
    const auto setting = [&items](std::string_view caption, const std::string& value) {
        if (!core::trimmedBlanks(value).empty())
            items.push_back({std::string(caption), value, value});
    };
    const PlanSettings& settings = sheet.settings;
    setting(TargetCaption, settings.target);
    if (settings.frequency)
        setting(FrequencyCaption, std::string(frequencyText(*settings.frequency)));
    setting(RuleCaption, std::string(ruleText(settings.rule.kind)));
    if (settings.rule.kind == TariffRule::Kind::Other) {
        setting(BasisCaption, settings.rule.basis);
        setting(StepCaption, settings.rule.step);
    }
    setting(FixedOnlyCostCaption, settings.fixedOnlyCost);
    setting(FixedAutoCostCaption, settings.fixedAutoCost);
    setting(sc::CustomerCaption, sheet.customer);
    setting(sc::SiteCaption, sheet.site);
    setting(sc::PersonCaption, sheet.person);
    return items;
}

std::optional<Frequency> frequencyNamed(std::string_view name)
{
    std::string folded;
    for (const char c : core::trimmedBlanks(name))
        folded += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (folded == "50" || folded == "50hz")
        return Frequency::Hz50;
    if (folded == "60" || folded == "60hz")
        return Frequency::Hz60;
    return std::nullopt;
}

} // namespace kandelo::months

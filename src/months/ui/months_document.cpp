/*
 * Converts between a Sheet and the model's rows. load splits the headings into figure columns and
 * the customer's own columns, handing the model each month as FieldCount figures followed by the
 * own fields in column order; sheet() puts them back through layout_, which keeps the headings,
 * columns, encoding and header texts but no rows or settings. The model's edits set the modified
 * flag; load and saved clear it.
 */
#include "months/ui/months_document.h"

#include "core/blanks.h"

#include <algorithm>

namespace kandelo::months {

MonthsDocument::MonthsDocument(QObject* parent)
    : QObject(parent)
{
    load(standardSheet(), {});
    connect(&model_, &MonthsModel::edited, this, [this] { setModified(true); });
}

Sheet MonthsDocument::sheet() const
{
    Sheet sheet = layout_;
    sheet.settings = model_.settings();
    const std::vector<MonthsModel::Row> months = model_.months();
    // A figure typed where the file has no column for it: a column under the
    // window's heading, after the file's.
    for (std::size_t field = 0; field < FieldCount; ++field)
        if (!sheet.columns[field] && std::any_of(months.begin(), months.end(), [field](const MonthsModel::Row& row) {
                return !core::trimmedBlanks(row[field]).empty();
            })) {
            sheet.columns[field] = sheet.headings.size();
            sheet.headings.emplace_back(FieldHeadings[field]);
        }
    for (const MonthsModel::Row& row : months) {
        // Each row has as many fields as the headings, so columns not filled here stay empty.
        std::vector<std::string> fields(sheet.headings.size());
        for (std::size_t field = 0; field < FieldCount; ++field)
            if (sheet.columns[field])
                fields[*sheet.columns[field]] = row[field];
        // The own fields sit after the FieldCount figures in the model's row and go back to the
        // columns they were read from.
        for (std::size_t own = 0; own < ownColumns_.size(); ++own)
            fields[ownColumns_[own]] = row[FieldCount + own];
        sheet.rows.push_back(std::move(fields));
    }
    return sheet;
}

void MonthsDocument::load(const Sheet& sheet, const QString& path)
{
    layout_ = sheet;
    layout_.rows.clear();
    layout_.settings = {};
    ownColumns_.clear();
    std::vector<std::string> ownHeadings;
    // A column is the customer's own when no figure maps to it.
    for (std::size_t column = 0; column < sheet.headings.size(); ++column)
        if (std::find(sheet.columns.begin(), sheet.columns.end(), std::optional(column)) == sheet.columns.end()) {
            ownColumns_.push_back(column);
            ownHeadings.push_back(sheet.headings[column]);
        }
    std::vector<MonthsModel::Row> rows;
    for (const std::vector<std::string>& fields : sheet.rows) {
        MonthsModel::Row& row = rows.emplace_back(FieldCount + ownColumns_.size());
        for (std::size_t field = 0; field < FieldCount; ++field)
            if (sheet.columns[field] && *sheet.columns[field] < fields.size())
                row[field] = fields[*sheet.columns[field]];
        for (std::size_t own = 0; own < ownColumns_.size(); ++own)
            if (ownColumns_[own] < fields.size())
                row[FieldCount + own] = fields[ownColumns_[own]];
    }
    model_.reset(std::move(rows), std::move(ownHeadings), sheet.settings);
    path_ = path;
    setModified(false);
    emit pathChanged();
    emit loaded();
}

void MonthsDocument::saved(const QString& path, files::Encoding encoding)
{
    layout_.encoding = encoding;
    path_ = path;
    setModified(false);
    emit pathChanged();
}

// Changes only the layout's text; the modified flag is not touched here.
void MonthsDocument::setHeader(std::string Sheet::*field, std::string text)
{
    layout_.*field = std::move(text);
}

void MonthsDocument::setModified(bool modified)
{
    // The signal is emitted only when the flag actually changes.
    if (modified_ == modified)
        return;
    modified_ = modified;
    emit modifiedChanged(modified);
}

} // namespace kandelo::months

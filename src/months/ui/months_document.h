#pragma once

#include "months/sheet.h"
#include "months/ui/months_model.h"

#include <QObject>
#include <QString>

#include <string>
#include <vector>

namespace kandelo::months {

// A customer's file of months as the window holds it: the months and their
// result (the model), whom they are for, the file's path, the layout and
// the encoding it was read in, which it is saved in again, and whether it
// has changed since.
class MonthsDocument : public QObject {
    Q_OBJECT

public:
    // A new document: a column for every figure, in the window's order.
    explicit MonthsDocument(QObject* parent = nullptr);

    MonthsModel& model() { return model_; }
    const MonthsModel& model() const { return model_; }

    // The sheet as it is saved: the file's headings in its order, the
    // customer's own columns in their places, a figure typed where the file
    // had no column after them under the window's heading; the months up to
    // the last with anything typed.
    Sheet sheet() const;

    // The sheet of a file (its path; empty for none), unchanged.
    void load(const Sheet& sheet, const QString& path);
    // Written to a file in an encoding: the document is now that file, unchanged.
    void saved(const QString& path, files::Encoding encoding);

    const QString& path() const { return path_; }
    files::Encoding encoding() const { return layout_.encoding; }

    // Whom the months are for: Sheet::customer, Sheet::site or Sheet::person.
    const std::string& header(std::string Sheet::*field) const { return layout_.*field; }
    void setHeader(std::string Sheet::*field, std::string text);

    bool isModified() const { return modified_; }
    void setModified(bool modified);

signals:
    // Another file, or a new one: everything shown anew.
    void loaded();
    void pathChanged();
    void modifiedChanged(bool modified);

private:
    MonthsModel model_;
    Sheet layout_; // the file's headings, the columns of its figures, its encoding and whom it is for; no rows
    std::vector<std::size_t> ownColumns_; // the file's columns of the customer's own, in its order
    QString path_;
    bool modified_ = false;
};

} // namespace kandelo::months

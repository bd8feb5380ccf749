#pragma once

#include "interval/columns.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QSettings;

// The columns of a file whose headings the program does not know: the user
// says which is which, by keyboard or mouse, and the program remembers it
// for the next file with the same headings.

namespace kandelo::interval {

class ColumnDialog : public QDialog {
    Q_OBJECT

public:
    // `proposed`: the roles given before, shown chosen.
    ColumnDialog(const std::vector<std::string>& headings, const std::vector<Assignment>& proposed,
        const QString& problem, QWidget* parent = nullptr);

    // The roles chosen, heading by heading; columns left unused are not named.
    std::vector<Assignment> assignments() const;

private:
    std::vector<std::string> headings_;
    std::vector<QComboBox*> roles_;
};

// The roles given by hand to the columns of files with these headings, as
// remembered in the user's settings; nothing when none were.
std::optional<std::vector<Assignment>> rememberedAssignments(
    QSettings& settings, const std::vector<std::string>& headings);
void rememberAssignments(
    QSettings& settings, const std::vector<std::string>& headings, const std::vector<Assignment>& assignments);

} // namespace kandelo::interval

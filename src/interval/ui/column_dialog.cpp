/*
 * Shows a dialog with one combo box per heading of a file, listing "unused" first and then each
 * assignable role. Roles proposed by heading are shown already chosen. assignments() reads the
 * choices back by position, since the boxes are kept in the same order as the headings.
 * rememberAssignments stores one role name per heading under a settings key made from a SHA-256
 * digest of the whole heading row, with an empty name for an unused column. rememberedAssignments
 * reads such a list back, and gives nothing when its length differs from the number of headings.
 */
#include "interval/ui/column_dialog.h"

#include "forms/ui/qt_text.h"
#include "interval/captions.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSettings>
#include <QVBoxLayout>

namespace kandelo::interval {

namespace {

using forms::qtText;

// The key of a file's headings in the settings: a digest of the row, so that
// any text may head a column.
QString keyOf(const std::vector<std::string>& headings)
{
    // A separator byte follows each heading, so rows such as ["ab","c"] and ["a","bc"] give
    // different digests and keys.
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (const std::string& heading : headings) {
        digest.addData(QByteArrayView(heading.data(), qsizetype(heading.size())));
        digest.addData(QByteArrayView("\x1f", 1));
    }
    return QStringLiteral("interval/columns/") + QString::fromLatin1(digest.result().toHex());
}

// Linear search of assignableRoles() by meaning; gives null when no role has this meaning, and
// callers then leave the column unnamed.
const AssignableRole* roleOf(const ColumnMeaning& meaning)
{
    for (const AssignableRole& role : assignableRoles())
        if (role.meaning == meaning)
            return &role;
    return nullptr;
}

} // namespace

ColumnDialog::ColumnDialog(const std::vector<std::string>& headings, const std::vector<Assignment>& proposed,
    const QString& problem, QWidget* parent)
    : QDialog(parent)
    , headings_(headings)
{
    setObjectName(QStringLiteral("dlgColumns"));
    setWindowTitle(qtText(AssignCaption));
    auto* layout = new QVBoxLayout(this);
    auto* said = new QLabel(problem, this);
    said->setObjectName(QStringLiteral("lblProblem"));
    said->setWordWrap(true);
    layout->addWidget(said);

    auto* rows = new QWidget;
    auto* form = new QFormLayout(rows);
    for (const std::string& heading : headings) {
        auto* role = new QComboBox(rows);
        // This first item carries no data, so a column left on it yields an empty name in
        // assignments().
        role->addItem(qtText(UnusedColumnText));
        for (const AssignableRole& each : assignableRoles())
            role->addItem(qtText(each.caption), qtText(each.name));
        // If several proposed entries share this heading, each sets the index in turn and the last
        // one wins.
        for (const Assignment& given : proposed)
            if (given.heading == heading)
                if (const AssignableRole* known = roleOf(given.meaning))
                    role->setCurrentIndex(role->findData(qtText(known->name)));
        // An empty heading gets a fixed placeholder, so neither the label nor the accessible name
        // is blank.
        const QString shown = heading.empty() ? QStringLiteral("（見出しなし）") : qtText(heading);
        role->setAccessibleName(shown);
        auto* label = new QLabel(shown, rows);
        label->setBuddy(role);
        form->addRow(label, role);
        // roles_ stays parallel to headings_ by index, which assignments() relies on.
        roles_.push_back(role);
    }
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(rows);
    scroll->setWidgetResizable(true);
    // The scroll area takes no focus itself, so Tab moves straight from one combo box to the next.
    scroll->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(scroll, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // With no headings there is no box to focus.
    if (!roles_.empty())
        roles_.front()->setFocus();
    resize(560, 480);
}

std::vector<Assignment> ColumnDialog::assignments() const
{
    std::vector<Assignment> chosen;
    for (std::size_t at = 0; at < roles_.size(); ++at) {
        const QString name = roles_[at]->currentData().toString();
        // Only names that roleNamed recognises give an assignment; columns left on the data-less
        // first item are not named.
        if (const auto meaning = roleNamed(name.toStdString()))
            chosen.push_back({*meaning, headings_[at]});
    }
    return chosen;
}

std::optional<std::vector<Assignment>> rememberedAssignments(
    QSettings& settings, const std::vector<std::string>& headings)
{
    const QStringList names = settings.value(keyOf(headings)).toStringList();
    // A stored list of another length is not used, and the caller gets nothing rather than a
    // partial match.
    if (names.size() != qsizetype(headings.size()))
        return std::nullopt;
    std::vector<Assignment> assignments;
    // Empty or unrecognised names are skipped, so a row remembered with every column unused gives
    // an empty vector, which differs from nullopt.
    for (std::size_t at = 0; at < headings.size(); ++at)
        if (const auto meaning = roleNamed(names[qsizetype(at)].toStdString()))
            assignments.push_back({*meaning, headings[at]});
    return assignments;
}

void rememberAssignments(
    QSettings& settings, const std::vector<std::string>& headings, const std::vector<Assignment>& assignments)
{
    QStringList names;
    // One entry per heading, in row order, so the list lines up with the headings when it is read
    // back; a heading with no known role stores an empty name.
    for (const std::string& heading : headings) {
        QString name;
        for (const Assignment& given : assignments)
            if (given.heading == heading)
                if (const AssignableRole* known = roleOf(given.meaning))
                    name = qtText(known->name);
        names << name;
    }
    settings.setValue(keyOf(headings), names);
}

} // namespace kandelo::interval

/*
 * Builds the settings form as a grid of labelled boxes, two radio buttons and a combo box, and
 * keeps them and the document in step both ways. Each text box is recorded as a Text that points
 * either at a field of the sheet's header or at a string in the plan's settings, so textOf, store
 * and typed treat both alike. Edits go into the document at once and mark it modified, and a
 * loaded file is shown again through showAll. Once share has been called, the shared fields go to
 * and come from the other windows' SharedInputs.
 */
#include "months/ui/months_settings_form.h"

#include "forms/ui/qt_text.h"
#include "months/captions.h"
#include "months/ui/months_document.h"
#include "program/typed_text.h"
#include "sc/captions.h"
#include "shared/ui/shared_inputs.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace kandelo::months {

using forms::qtText;

namespace {

// A box at least as wide as a name of nine characters: a window too small for
// its boxes scrolls rather than cut what they show.
class SettingBox final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    // Widens the least size only: the width of nine wide characters plus the box's margins and
    // frame, as the style gives them; the height stays the one QLineEdit asks for.
    QSize minimumSizeHint() const override
    {
        constexpr int ShownCharacters = 9;
        constexpr int TextSideMargin = 2; // as QLineEdit keeps its text off its frame
        QStyleOptionFrame option;
        initStyleOption(&option);
        const QMargins margins = textMargins() + contentsMargins();
        // Nine copies of one wide character, the gap on each side and both kinds of margin make
        // the text's width.
        const int text = fontMetrics().horizontalAdvance(QStringLiteral("漢").repeated(ShownCharacters))
            + 2 * TextSideMargin + margins.left() + margins.right();
        const QSize least =
            style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text, fontMetrics().height()), this);
        return QLineEdit::minimumSizeHint().expandedTo(QSize(least.width(), 0));
    }
};

} // namespace

MonthsSettingsForm::MonthsSettingsForm(MonthsDocument& document, QWidget* parent)
    : QWidget(parent)
    , document_(document)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // Puts the caption in one column and its control in the next, with the label as the control's
    // buddy.
    const auto labelled = [&](int row, int column, std::string_view caption, QWidget* control) {
        auto* label = new QLabel(qtText(caption), this);
        label->setBuddy(control);
        grid->addWidget(label, row, column);
        grid->addWidget(control, row, column + 1);
    };
    // Each header box sits in the first row, two grid columns apiece, and stores into the Sheet
    // field named by the member pointer; its setting accessor stays null.
    const auto header = [&](int column, const char* name, std::string_view caption, std::string Sheet::*field,
                            shared::Field shared) {
        QLineEdit* box = new SettingBox(this);
        labelled(0, column, caption, box);
        addText(name, {box, caption, field, nullptr, shared});
    };
    header(0, "txtCustomer", sc::CustomerCaption, &Sheet::customer, shared::Field::Customer);
    header(2, "txtSite", sc::SiteCaption, &Sheet::site, shared::Field::Site);
    header(4, "txtPerson", sc::PersonCaption, &Sheet::person, shared::Field::Person);
    // A setting box stores through typedIn, which returns the settings' string by reference, and
    // its header pointer stays null; the box is returned so basis and step can be enabled later.
    const auto setting = [&](int row, int column, const char* name, std::string_view caption,
                             std::string& (*typedIn)(PlanSettings&), std::optional<shared::Field> shared = {}) {
        QLineEdit* box = new SettingBox(this);
        labelled(row, column, caption, box);
        return addText(name, {box, caption, nullptr, typedIn, shared});
    };
    setting(
        1, 0, "txtTarget", TargetCaption, [](PlanSettings& s) -> std::string& { return s.target; },
        shared::Field::Target);

    auto* frequencies = new QGroupBox(qtText(FrequencyCaption), this);
    frequencies->setAccessibleName(qtText(FrequencyCaption));
    auto* frequencyLayout = new QHBoxLayout(frequencies);
    frequency_ = new QButtonGroup(this);
    for (const Frequency frequency : {Frequency::Hz50, Frequency::Hz60}) {
        auto* button = new QRadioButton(qtText(frequencyText(frequency)), frequencies);
        button->setObjectName(frequency == Frequency::Hz50 ? QStringLiteral("opt50Hz") : QStringLiteral("opt60Hz"));
        // Each button's id is the frequency's own value, which idClicked hands back and showAll
        // uses to pick the button to check.
        frequency_->addButton(button, int(frequency));
        frequencyLayout->addWidget(button);
    }
    grid->addWidget(frequencies, 1, 2, 1, 2);

    rule_ = new QComboBox(this);
    rule_->setObjectName(QStringLiteral("cboRule"));
    rule_->setAccessibleName(qtText(RuleCaption));
    // The items follow the order of TariffRule::Kind's values, because the index is cast straight
    // to a Kind when one is chosen and back again when it is shown.
    rule_->addItems({qtText(StandardRuleText), qtText(OtherRuleText), qtText(NoRuleText)});
    labelled(2, 0, RuleCaption, rule_);
    basis_ = setting(2, 2, "txtBasis", BasisCaption, [](PlanSettings& s) -> std::string& { return s.rule.basis; });
    step_ = setting(2, 4, "txtStep", StepCaption, [](PlanSettings& s) -> std::string& { return s.rule.step; });
    setting(3, 0, "txtFixedOnlyCost", FixedOnlyCostCaption,
        [](PlanSettings& s) -> std::string& { return s.fixedOnlyCost; });
    setting(3, 2, "txtFixedAutoCost", FixedAutoCostCaption,
        [](PlanSettings& s) -> std::string& { return s.fixedAutoCost; });

    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("lblNotice"));
    notice_->setWordWrap(true);
    notice_->hide();
    grid->addWidget(notice_, 4, 0, 1, 6);

    connect(frequency_, &QButtonGroup::idClicked, this,
        [this](int id) { change([id](PlanSettings& s) { s.frequency = Frequency(id); }); });
    connect(rule_, &QComboBox::activated, this,
        [this](int index) { change([index](PlanSettings& s) { s.rule.kind = TariffRule::Kind(index); }); });
    connect(&document_, &MonthsDocument::loaded, this, [this] {
        showAll();
        // The customer of a file opened is the one the other windows show now.
        if (shared_)
            for (const Text& text : texts_)
                if (text.shared)
                    shared_->set(*text.shared, textOf(text));
    });
    showAll();
}

QLineEdit* MonthsSettingsForm::addText(const char* name, Text text)
{
    text.box->setObjectName(QLatin1String(name));
    text.box->setAccessibleName(qtText(text.caption));
    texts_.push_back(text);
    // The lambda keeps the index and not a pointer, because a later push_back may move the
    // vector's elements.
    connect(text.box, &QLineEdit::textEdited, this, [this, at = texts_.size() - 1] { typed(texts_[at]); });
    return text.box;
}

std::string MonthsSettingsForm::textOf(const Text& text) const
{
    // A header text is read from the document's sheet; any other text is read from a copy of the
    // settings through its accessor.
    if (text.header)
        return document_.header(text.header);
    PlanSettings settings = document_.model().settings();
    return text.setting(settings);
}

void MonthsSettingsForm::store(const Text& text, std::string typed)
{
    if (text.header) {
        document_.setHeader(text.header, std::move(typed));
        return;
    }
    // The settings are copied, the one string is changed and the whole set is handed back, because
    // settings() gives only a const reference.
    PlanSettings settings = document_.model().settings();
    text.setting(settings) = std::move(typed);
    document_.model().setSettings(std::move(settings));
}

// Whom the months are for is one line of at most program::MaxTypedTextLength
// characters, as in the other windows: a tab or a line break pasted in is a
// space, and a text cut to that length is said under the fields.
void MonthsSettingsForm::typed(const Text& text)
{
    std::string typed = text.box->text().toStdString();
    if (text.header) {
        // Only the three header texts pass through typedLine; the target and the costs are stored
        // exactly as typed.
        const program::TypedLine typedLine = program::typedLine(typed);
        if (typedLine.line != typed) {
            // The box is rewritten only when the line differs, and the cursor stays where it was
            // unless the text became shorter than that.
            const int cursor = text.box->cursorPosition();
            text.box->setText(qtText(typedLine.line));
            text.box->setCursorPosition(std::min(cursor, int(text.box->text().size())));
            typed = typedLine.line;
        }
        // Each header edit sets the notice afresh, so it disappears once a text is typed that
        // needed no cutting.
        notice_->setText(typedLine.cut ? qtText(program::cutNotice(text.caption)) : QString());
        notice_->setVisible(typedLine.cut);
    }
    store(text, typed);
    document_.setModified(true);
    if (shared_ && text.shared)
        shared_->set(*text.shared, typed);
}

void MonthsSettingsForm::change(const std::function<void(PlanSettings&)>& change)
{
    PlanSettings settings = document_.model().settings();
    change(settings);
    document_.model().setSettings(std::move(settings));
    document_.setModified(true);
    // Basis and step are enabled again here, because the change may have been to the rule.
    enableRule();
}

void MonthsSettingsForm::share(shared::SharedInputs& inputs)
{
    // Connects only for a new inputs object, so a second call with the same one does not follow
    // each change twice.
    if (shared_ != &inputs) {
        shared_ = &inputs;
        connect(&inputs, &shared::SharedInputs::changed, this, &MonthsSettingsForm::followShared);
    }
    for (const Text& text : texts_)
        if (text.shared)
            showShared(*text.shared);
}

// A shared field as it stands now: the document's too. Whether it changed.
bool MonthsSettingsForm::showShared(shared::Field field)
{
    // Changes the box and the document only where they differ from the shared text, and leaves the
    // modified flag to the callers.
    bool changed = false;
    for (const Text& text : texts_) {
        if (text.shared != field)
            continue;
        const std::string& shown = shared_->text(field);
        if (textOf(text) != shown) {
            text.box->setText(qtText(shown));
            store(text, shown);
            changed = true;
        }
    }
    return changed;
}

// A shared field typed in another window, or forgotten there by a new
// calculation, changes a file's document as it changes what this window
// shows: the file no longer holds what would be saved, and closing asks.
// A document not yet saved has nothing of the user's to lose by it.
void MonthsSettingsForm::followShared(shared::Field field)
{
    if (showShared(field) && !document_.path().isEmpty())
        document_.setModified(true);
}

void MonthsSettingsForm::showAll()
{
    for (const Text& text : texts_)
        text.box->setText(qtText(textOf(text)));
    const PlanSettings& settings = document_.model().settings();
    // A document with no frequency chosen shows neither button checked.
    if (settings.frequency) {
        frequency_->button(int(*settings.frequency))->setChecked(true);
    } else {
        // An exclusive group will not let its checked button be cleared, so exclusivity is dropped
        // while both buttons are unchecked.
        frequency_->setExclusive(false);
        for (QAbstractButton* button : frequency_->buttons())
            button->setChecked(false);
        frequency_->setExclusive(true);
    }
    rule_->setCurrentIndex(int(settings.rule.kind));
    enableRule();
}

void MonthsSettingsForm::enableRule()
{
    // Basis and step apply only to the Other rule; under the other two kinds their boxes are
    // disabled but keep their text.
    const bool other = document_.model().settings().rule.kind == TariffRule::Kind::Other;
    basis_->setEnabled(other);
    step_->setEnabled(other);
}

} // namespace kandelo::months

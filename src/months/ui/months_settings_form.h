#pragma once

#include "months/months_calc.h"
#include "months/sheet.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;

namespace kandelo::shared {
class SharedInputs;
enum class Field;
} // namespace kandelo::shared

namespace kandelo::months {

class MonthsDocument;

// What the months are worked out for and whom they are for, above the table:
// the customer, the site and the person in charge, the target, the
// frequency, the tariff's rule and the costs. It shows the document's and
// sets there what the user changes, one field at a time; the customer, the
// site, the person and the target are the other windows' too, once shared.
class MonthsSettingsForm : public QWidget {
    Q_OBJECT

public:
    MonthsSettingsForm(MonthsDocument& document, QWidget* parent);

    // Shows the shared fields as they stand, and follows them.
    void share(shared::SharedInputs& inputs);

private:
    // A text box, and the text of the document it shows: whom the months are
    // for, or a setting of the plan.
    struct Text {
        QLineEdit* box;
        std::string_view caption;
        std::string Sheet::*header = nullptr;
        std::string& (*setting)(PlanSettings&) = nullptr;
        std::optional<shared::Field> shared;
    };

    QLineEdit* addText(const char* name, Text text);
    std::string textOf(const Text& text) const;
    // A text into the document, as typed or as another window shows it.
    void store(const Text& text, std::string typed);
    // A setting the user changed: worked out anew, the document changed.
    void change(const std::function<void(PlanSettings&)>& change);
    void typed(const Text& text);
    void showAll();
    bool showShared(shared::Field field);
    void followShared(shared::Field field);
    void enableRule();

    MonthsDocument& document_;
    shared::SharedInputs* shared_ = nullptr;
    std::vector<Text> texts_;
    QButtonGroup* frequency_;
    QComboBox* rule_;
    QLineEdit* basis_;
    QLineEdit* step_;
    QLabel* notice_; // what was done to a text pasted in
};

} // namespace kandelo::months

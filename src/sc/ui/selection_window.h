#pragma once

#include "sc/unit_selection.h"

#include <QMainWindow>

#include <array>
#include <memory>

class QLabel;
class QLineEdit;

namespace Ui {
class SelectionWindow;
}
namespace kandelo::shared {
class SharedInputs;
enum class Field;
} // namespace kandelo::shared

namespace kandelo::sc {

// The window "標準容量の選定": the standard unit of each frequency for the
// sizing screen's required capacity, its ratings, the power factor it gives
// and the saving, as a table of a row for each figure and a column for each
// frequency, beside the figures it asks for. Its fields are the shared
// inputs': it shows them as they stand and sets the one the user edits; the
// sizing screen does the rest.
class SelectionWindow : public QMainWindow {
    Q_OBJECT

public:
    SelectionWindow(shared::SharedInputs& inputs, QWidget* parent);
    ~SelectionWindow() override;

    void showSelection(const UnitSelection& selection);

    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Box {
        QLineEdit* box;
        shared::Field field;
    };
    void edited(const Box& edited);
    void showInput(shared::Field field);
    // Shows lines of text in a label, and has a screen reader announce them
    // when they are new.
    void showLines(QLabel* label, const std::vector<std::string>& lines);
    void fitTable();

    shared::SharedInputs& inputs_;
    std::unique_ptr<Ui::SelectionWindow> ui_;
    std::array<Box, 7> boxes_;
};

} // namespace kandelo::sc

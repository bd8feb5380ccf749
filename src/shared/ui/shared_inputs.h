#pragma once

#include "program/calculation.h"

#include <QObject>

#include <string>
#include <string_view>

namespace kandelo::shared {

// A field that more than one window shows and the user may type in any of them.
enum class Field {
    LightKw,    // the light load's average active power
    LightKvar,  // and its average reactive power
    ContractKw, // the contract demand
    UnitPrice,  // the basic charge's unit price
    Customer,
    Site,
    Person, // in charge
    Target, // the target power factor the months are planned for
};

// What the windows share, as typed, with one owner: the program keeps one for
// its whole run. The figures of the window 標準容量の選定 and the customer,
// the site and the person in charge are the calculation's selection, which
// the steps take as typed; the target is the one the sizing screen was
// entered with, or the one typed in the window 月別の力率 since. A window
// sets the one field the user typed in; every window that shows a field
// follows changed() and shows the latest text.
class SharedInputs : public QObject {
    Q_OBJECT

public:
    explicit SharedInputs(program::SelectionInputs& selection);

    const std::string& text(Field field) const;
    // A field as typed: told to the windows when it differs from what they show.
    void set(Field field, std::string_view text);
    // The selection as a step of the calculation left it (a new calculation
    // forgets what was typed for the last order): each of its fields told.
    void selectionChanged();

signals:
    void changed(kandelo::shared::Field field);

private:
    program::SelectionInputs& selection_;
    std::string target_;
};

} // namespace kandelo::shared

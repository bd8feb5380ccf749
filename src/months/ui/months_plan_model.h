#pragma once

#include "forms/ui/text_table_model.h"

namespace kandelo::months {

class MonthsModel;

// The plan of a fixed and an automatic capacitor as a table its view
// observes: each item's caption and value, as the months' one result gives
// them whenever it is worked out again.
class MonthsPlanModel : public forms::TextTableModel {
    Q_OBJECT

public:
    explicit MonthsPlanModel(const MonthsModel& months, QObject* parent = nullptr);

private:
    void follow();

    const MonthsModel& months_;
};

} // namespace kandelo::months

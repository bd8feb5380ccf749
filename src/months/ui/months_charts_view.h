#pragma once

#include <QWidget>

namespace kandelo::months {

class MonthsModel;

// The charts of the months side by side, drawn as the report draws them,
// from the model's result as it stands. It takes the keyboard focus, for its
// menu (the menu key).
class MonthsChartsView : public QWidget {
    Q_OBJECT

public:
    MonthsChartsView(const MonthsModel& model, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const MonthsModel& model_;
};

} // namespace kandelo::months

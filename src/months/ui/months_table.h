#pragma once

#include <QTableView>

#include <functional>

namespace kandelo::months {

// The table of months: Ctrl+V pastes a block, Ctrl+C copies the cells chosen
// as a spreadsheet takes them, Delete empties them; Tab and Shift+Tab leave
// it for the window's next and previous parts, the arrow keys move in it. To
// a screen reader each cell says, besides its text and headings, whether it
// can be typed into: the figures worked out are read-only.
class MonthsTable : public QTableView {
    Q_OBJECT

public:
    MonthsTable(std::function<void()> paste, std::function<void()> clear, QWidget* parent);

    // Never less than its headings and half a year of rows: a window too
    // small for more scrolls rather than squeeze the table.
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void copySelection() const;

    std::function<void()> paste_;
    std::function<void()> clear_;
};

} // namespace kandelo::months

#pragma once

#include "forms/ui/page_text.h"

#include <QRectF>

#include <vector>

class QPaintDevice;

namespace kandelo::months {

struct MonthsReport;
struct MonthsResult;

// One text of a page of the months' report and what it is.
struct MonthsPageText : forms::PageText {
    bool figure = false; // a cell of the table or a value of the plan: one line, whole
    bool wraps = true;   // within its box; else its lines as they are, each whole
};

// A page as it is drawn, in the device's units.
struct MonthsPageLayout {
    std::vector<MonthsPageText> texts;
    std::vector<QRectF> cells; // the table's grid
    QRectF powerFactorChart;   // the plan's page's charts, else empty
    QRectF needChart;
};

// The pages of the report, A4 landscape or whatever the device is: first the
// title, what the plan was worked out for, the table of months and the
// months' notes under it; then the plan, its notes and the two charts. The
// table is set smaller until it fits the page, down to 7 pt, each figure
// whole on one line and each heading broken between words only; the months'
// labels and the customer's own columns then wrap, and those of the
// customer's too wide even so are left out, with a note that says so. Where
// the figures alone are too many for a page at 7 pt, the table goes on over
// as many pages as it takes, the months' labels on every one; the notes go on
// over further pages where they must.
std::vector<MonthsPageLayout> layOutMonthsPages(const QPaintDevice& device, const MonthsReport& report);

// Draws the pages so laid out: on a paged device (a PDF writer, a printer)
// one after another, else the first.
void paintMonthsPages(QPaintDevice& device, const MonthsReport& report, const MonthsResult& result);

} // namespace kandelo::months

#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class QPaintDevice;

// The report of the window 時間帯別の力率, written for the utility's
// consultation: what it was worked out for, the months' billed power factor
// (the past record), the light-load check of each capacity, the capacity to
// keep and to open, an automatic bank's months and plan, the notes, and the
// three pictures. Pages follow one
// another on a paged device (a PDF writer, a printer): a table goes on over
// the next page under its headings again, and a picture that does not fit
// what is left of a page begins the next one; nothing is cut.

namespace kandelo::interval {

struct IntervalData;
struct IntervalResult;
struct BankResult;

struct IntervalReport {
    QString title;
    QString madeAt;
    std::vector<QStringList> settings; // a caption and its value
};

// With an automatic bank worked out, its months and its plan follow the plan.
void paintIntervalPages(QPaintDevice& device, const IntervalReport& report, const IntervalData& data,
    const IntervalResult& result, const BankResult& bank);

} // namespace kandelo::interval

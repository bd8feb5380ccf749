#pragma once

#include <QString>
#include <QStringList>

class QFontMetricsF;

namespace kandelo::forms {

// The parts of a table's heading that stay whole on a line: it breaks at a
// blank and before a bracket, never inside a word (日数, 有効電力量（kWh）).
QStringList headingParts(const QString& heading);

// A heading in lines within a width, broken between its parts only.
QString headingLines(const QString& heading, const QFontMetricsF& metrics, qreal width);

// Items such as a report's settings in lines within a width, apart by an
// ideographic space and never broken inside one.
QString itemLines(const QStringList& items, const QFontMetricsF& metrics, qreal width);

} // namespace kandelo::forms

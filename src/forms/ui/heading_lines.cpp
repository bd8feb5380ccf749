#include "forms/ui/heading_lines.h"

#include <QFontMetricsF>

namespace kandelo::forms {

QStringList headingParts(const QString& heading)
{
    QStringList parts;
    QString part;
    for (const QChar c : heading) {
        if ((c == u' ' || c == u'　' || c == u'（' || c == u'(') && !part.trimmed().isEmpty()) {
            parts << part;
            part.clear();
        }
        part += c;
    }
    parts << part;
    return parts;
}

namespace {

// Parts in lines within a width, broken between them only; each part after
// the first carries the blank that parts it from the one before, dropped
// where a line begins.
QString linesOfParts(const QStringList& parts, const QFontMetricsF& metrics, qreal width)
{
    QStringList lines;
    QString line;
    for (const QString& part : parts) {
        if (!line.isEmpty() && metrics.horizontalAdvance(line + part) > width) {
            lines << line;
            line = part.trimmed();
        } else {
            line += line.isEmpty() ? part.trimmed() : part;
        }
    }
    lines << line;
    return lines.join(u'\n');
}

} // namespace

QString headingLines(const QString& heading, const QFontMetricsF& metrics, qreal width)
{
    return linesOfParts(headingParts(heading), metrics, width);
}

QString itemLines(const QStringList& items, const QFontMetricsF& metrics, qreal width)
{
    QStringList parts;
    for (const QString& item : items)
        parts << (parts.isEmpty() ? item : QStringLiteral("　") + item);
    return linesOfParts(parts, metrics, width);
}

} // namespace kandelo::forms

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

QString headingLines(const QString& heading, const QFontMetricsF& metrics, qreal width)
{
    QStringList lines;
    QString line;
    for (const QString& part : headingParts(heading)) {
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

} // namespace kandelo::forms

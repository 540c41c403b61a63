/*
 * Converts a '|'-separated list of description and pattern pairs into the name filters a Qt file
 * dialog takes.
 */
#include "plotra/FileFilters.h"

namespace plotra {

QStringList fileDialogFilters(const QString& pairs) {
    QStringList out;
    const QStringList parts = pairs.split(QLatin1Char('|'));
    // Items go in pairs, and a last item without a partner is dropped; "GEF (*.GEF)|*.GEF" gives
    // "GEF (*.GEF *.gef)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // "Name (*.X)": the bracket is given again below, with both cases.
        if (description.endsWith(QLatin1Char(')'))) {
            const qsizetype open = description.lastIndexOf(QLatin1Char('('));
            // open > 0: a description that starts with its bracket is kept whole.
            if (open > 0) description = description.left(open).trimmed();
        }
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString t = p.trimmed();
            if (!patterns.contains(t)) patterns << t;
            // The lower-case form is added so lower-case extensions match too; "*.txt" appears
            // only once, as both forms are the same.
            if (!patterns.contains(t.toLower())) patterns << t.toLower();
        }
        out << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out;
}

}  // namespace plotra

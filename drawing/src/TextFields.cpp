/*
 * Splits a text line at a separator: the part before the first separator becomes the field, and
 * the rest after it stays in the line for the next call.
 */
#include "drawing/TextFields.h"

#include <platform/Strings.h>

namespace drawing {

void CutField(QString& line, QChar separator, QString& field) {
    line = platform::withoutTrailing(platform::withoutLeading(platform::withoutLeading(line, QChar(' ')), QChar('\t')),
                                     QChar(' '));
    const qsizetype p = line.indexOf(separator);
    if (p >= 0) {
        field = line.left(p);
        line = line.mid(p + 1);
    } else {
        // With no separator the whole trimmed line is the field and the line is left empty, so
        // later calls give empty fields.
        field = line;
        line.clear();
    }
}

QString CutField(QString& line, QChar separator) {
    QString field;
    CutField(line, separator, field);
    return field;
}

}  // namespace drawing

#include "drawing/TextFields.h"

namespace drawing {

QString TrimLeadingChar(const QString& text, QChar ch) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == ch) ++i;
    return text.mid(i);
}

QString TrimTrailingChar(const QString& text, QChar ch) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == ch) --n;
    return text.left(n);
}

void CutField(QString& line, QChar separator, QString& field) {
    line = TrimTrailingChar(TrimLeadingChar(TrimLeadingChar(line, QChar(' ')), QChar('\t')), QChar(' '));
    const qsizetype p = line.indexOf(separator);
    if (p >= 0) {
        field = line.left(p);
        line = line.mid(p + 1);
    } else {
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

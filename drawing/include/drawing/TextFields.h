#pragma once
// Splitting separated text lines into fields, as every text reader of the suite does.
#include <QString>

namespace drawing {

// Cuts the first field off `line`: trims leading spaces, then leading tabs, then trailing spaces
// (once each, in that order); the field is the text before the first separator and `line` keeps
// what follows it. Without a separator the field is the whole trimmed line and `line` becomes empty.
void CutField(QString& line, QChar separator, QString& field);
// The same, returning the field.
QString CutField(QString& line, QChar separator);

}  // namespace drawing

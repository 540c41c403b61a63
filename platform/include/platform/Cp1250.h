#pragma once
// Windows-1250 text. Text files and the language libraries keep Windows-1250 bytes; the windows show
// them decoded.
#include <QString>
#include <string>
#include <string_view>

namespace platform {

QString fromCp1250(std::string_view bytes);
// Appends fromCp1250(bytes) to `out`; text of ASCII bytes alone, which the code page leaves as they
// are, is not decoded into a string of its own first.
void appendCp1250(QString& out, std::string_view bytes);
// Characters Windows-1250 cannot hold become "?".
std::string toCp1250(const QString& text);
// The characters of `text` that Windows-1250 cannot hold, each once, in the order they first occur;
// empty when toCp1250 keeps the whole text.
QString notInCp1250(const QString& text);

// Text for a Windows-1250 file that reads back exactly (a path): Windows-1250 when the code page holds
// every character, otherwise UTF-8 behind a UTF-8 byte order mark, which no Windows-1250 text begins
// with ("\xEF\xBB\xBF" would read "ď»ż").
std::string toCp1250Exact(const QString& text);
// Reads what toCp1250Exact wrote, and plain Windows-1250 text.
QString fromCp1250Exact(std::string_view bytes);

// Decodes with the built-in table alone (what fromCp1250 uses when Qt has no ICU codec).
QString cp1250TableDecode(std::string_view bytes);

}  // namespace platform

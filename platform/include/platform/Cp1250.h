#pragma once
// Windows-1250 text. Text files and the language libraries keep Windows-1250 bytes; the windows show
// them decoded.
#include <QString>
#include <string>
#include <string_view>

namespace platform {

QString fromCp1250(std::string_view bytes);
// Characters Windows-1250 cannot hold become "?".
std::string toCp1250(const QString& text);

// Decodes with the built-in table alone (what fromCp1250 uses when Qt has no ICU codec).
QString cp1250TableDecode(std::string_view bytes);

}  // namespace platform

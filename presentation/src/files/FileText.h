#pragma once
// The texts of the test files, which are written in code page 1250.
#include <platform/Cp1250.h>

#include <QString>
#include <string>

namespace presentation::filetext {

inline QString text(const std::string& bytes) { return platform::fromCp1250(bytes); }

}  // namespace presentation::filetext

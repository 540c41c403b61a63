#pragma once
// Where the programs' help command finds the manual.
#include <optional>
#include <string>

namespace programinfo {

// Opening the manual: the path of the manual named by <programFolder>/man.ini [Manual] File. On a
// missing man.ini or missing manual, `error` gets "File not found: " + the missing path.
std::optional<std::string> manualPath(const std::string& programFolder, std::string* error);

}  // namespace programinfo

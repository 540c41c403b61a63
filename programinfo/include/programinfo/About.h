#pragma once
// The about box's system lines.
#include <QString>
#include <cstdint>

namespace programinfo {

struct AboutSystemInfo {
    QString system;  // product name, a blank, the service text, a line break, "major.minor"
    QString memory;  // total physical memory in MB + " MB"
};
AboutSystemInfo aboutSystemInfo();
// "<bytes / 1,048,576> MB"
QString memoryText(uint64_t totalBytes);

}  // namespace programinfo

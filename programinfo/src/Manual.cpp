/*
 * Finds the manual's file: <folder>/man.ini names it in [Manual] File, and the file is looked for
 * under <folder>/Manual. Each failure yields nothing, and a "File not found: " message goes to
 * error when one is given.
 */
#include "programinfo/Manual.h"

#include <platform/IniFile.h>

#include <QFileInfo>

namespace programinfo {

std::optional<std::string> manualPath(const std::string& programFolder, std::string* error) {
    std::string p = programFolder;
    while (!p.empty() && p.back() == '/') p.pop_back();
    const std::string ini = p + "/man.ini";
    if (!QFileInfo::exists(QString::fromStdString(ini))) {
        if (error) *error = "File not found: " + ini;
        return std::nullopt;
    }
    platform::IniFile f(ini);
    const std::string name = f.readString("Manual", "File", "");
    const std::string manual = p + "/Manual/" + name;
    const QFileInfo fi(QString::fromStdString(manual));
    // An empty File value also fails, and the reported path then ends in "/Manual/"; a directory
    // of that name does not count as the manual.
    if (name.empty() || !fi.exists() || !fi.isFile()) {
        if (error) *error = "File not found: " + manual;
        return std::nullopt;
    }
    return manual;
}

}  // namespace programinfo

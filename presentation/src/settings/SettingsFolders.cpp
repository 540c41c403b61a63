/*
 * Picks settings file paths: a file is read from the user folder when it exists there, otherwise
 * from the program folder, and is always written to the user folder.
 */
#include "presentation/settings/SettingsFolders.h"

#include "presentation/files/TextLines.h"

#include <QDir>

namespace presentation {

std::string SettingsFolders::readPath(const std::string& name) const {
    return fileExists(User + name) ? User + name : Program + name;
}

std::string SettingsFolders::writePath(const std::string& name) const {
    QDir().mkpath(qpath(User));
    return User + name;
}

}  // namespace presentation

#pragma once
// Finding test files on disk for a rebuild.
#include <QString>
#include <QStringList>
#include <map>
#include <string>

namespace readout {

// A rebuilt test file: its base name (without folder and extension) ends in "_m", compared without
// case. Folder names do not count.
bool isRebuiltFile(const QString& path);

// The "*.cpt" files (name compared without case, hidden files included) of `folder`, then, with
// `recurse`, of its sub-folders depth first, each folder's entries by name. Symbolic links are not
// followed and rebuilt files are left out.
QStringList findCptFiles(const QString& folder, bool recurse);

// The test files below `folder` whose third line holds "RN=" + `randomNumber`.
QStringList findTestFiles(const QString& folder, const std::string& randomNumber);

// The files one synchronisation writes, checked before a test's rebuilt files are written. A name
// (letter case ignored, in the same folder) that another test of this synchronisation has taken is
// refused; a file already on disk under the name is replaced only when the user answers Yes to the
// question naming it (platform::askToReplace).
class RebuiltTargets {
public:
    // Checks the files that the rebuild of `testFile` writes. On success `paths` holds where to write
    // them (a replaced file's name as it is spelt) and the names are taken for this test; otherwise
    // nothing is written or taken and `why` says which file stopped it.
    bool claim(const QString& testFile, QStringList& paths, QString& why);

private:
    std::map<QString, QString> owners_;  // the key of a name taken -> the test file that took it
};

}  // namespace readout

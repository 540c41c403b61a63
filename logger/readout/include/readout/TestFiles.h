#pragma once
// Finding test files on disk for a rebuild.
#include <QString>
#include <QStringList>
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

}  // namespace readout

#pragma once
// Where data, settings and programs live.
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <utility>
#include <vector>

namespace platform {

// $TERRAVA_DATA_ROOT, else the XDG data home (~/.local/share).
QString dataRoot();
// Why the data root cannot be found (no $TERRAVA_DATA_ROOT, no $XDG_DATA_HOME and no $HOME): the
// text that says so; empty when it can.
QString dataRootProblem();
// Why this process cannot write `path` (a folder or a file), in words; empty when it can.
QString notWritableReason(const QString& path);
// Why no file can be made in the folder `folder`, in words ("it is a file, not a folder", "it is a
// named pipe (FIFO), not a folder", the system's reason for a folder without write access, a read-only
// or full file system, or for a folder that does not exist and cannot be made); empty when a file can
// be made in it.
QString folderProblem(const QString& folder);
// <data root>/Terrava/Vardex; created when missing.
QString dataFolder();
// The user's settings folder of one program: <XDG config home (~/.config)>/Terrava/<program>. Not
// created here.
QString userConfigFolder(const QString& program);
// $TERRAVA_PROGRAM_DIR when set, else the folder of the running executable.
QString programFolder();

// The path of the file in `dir` whose name equals `name` ignoring case (an exact match first);
// nothing when there is none.
std::optional<QString> findFileIgnoreCase(const QString& dir, const QString& name);
// The file that a write to `path` replaces: the entry of path's folder whose name equals path's name
// ignoring case, as findFileIgnoreCase finds it; nothing when there is none or it is a folder (which a
// write does not replace).
std::optional<QString> existingFileIgnoreCase(const QString& path);

// The names in one folder, listed once, for looking up many names ignoring case without listing the
// folder for each.
class FolderListing {
public:
    explicit FolderListing(const QString& dir);
    // As findFileIgnoreCase for a name without folders, from the listing: the name as spelt when the
    // folder has it, else the first in code-point order that equals it ignoring case (as
    // QString::compare with Qt::CaseInsensitive). The first name not found as spelt indexes the names
    // by their case-folded form, so that every look-up is a search of a sorted list.
    std::optional<QString> find(const QString& name) const;
    // The folder's entries' names (all but "." and ".."), sorted by code point.
    const QStringList& names() const { return names_; }

    // The text that two names share exactly when they are equal ignoring case, unit for unit as
    // QString::compare with Qt::CaseInsensitive folds them (each UTF-16 unit of a name gives one).
    static QString folded(QStringView name);

private:
    // folded(name) into `out`, which holds name.size() units.
    static void fold(QStringView name, char16_t* out);
    // QDir(dir_).filePath(name) for a name of the folder.
    QString pathOf(const QString& name) const;

    QString dir_;
    QString prefix_;     // the folder's path as QDir::filePath puts it before a name
    QStringList names_;  // sorted by code point
    // The case-folded names, each with the position of its name in names_, sorted by the folded name
    // and then the position; made at the first look-up of a name that is not there as spelt (it is
    // made when it holds fewer entries than names_).
    mutable std::vector<std::pair<QString, qsizetype>> folded_;
};

}  // namespace platform

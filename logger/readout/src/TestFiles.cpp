/*
 * Finds test files. A walk of a folder gathers the files with a cpt suffix in any letter case that
 * are not rebuilt files, and findTestFiles keeps those whose third line holds "RN=" and the given
 * number. RebuiltTargets::claim remembers which test file each rebuilt path belongs to. Its keys
 * fold letter case, so two names that differ only in case clash.
 */
#include "readout/TestFiles.h"

#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "platform/TextFields.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace readout {

namespace {

void collect(const QString& folder, bool recurse, QStringList& out) {
    QDir dir(folder);
    // Links are skipped, so the walk never leaves the tree through one; hidden and system files
    // count.
    const QDir::Filters common = QDir::Hidden | QDir::System | QDir::NoSymLinks | QDir::NoDotAndDotDot;
    const QFileInfoList files = dir.entryInfoList(QDir::Files | common, QDir::Name);
    for (const QFileInfo& f : files)
        if (f.suffix().compare(QStringLiteral("cpt"), Qt::CaseInsensitive) == 0 && !isRebuiltFile(f.filePath()))
            out << f.filePath();
    if (!recurse) return;
    const QFileInfoList dirs = dir.entryInfoList(QDir::Dirs | common, QDir::Name);
    for (const QFileInfo& d : dirs) collect(d.filePath(), true, out);
}

// The first three lines of a file (at most 64 KiB read).
QByteArray thirdLine(const QString& path) {
    // A blank line keeps its line end, so only end of file or a failed read gives an empty array;
    // a file of fewer than three lines yields nothing.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray line;
    for (int i = 0; i < 3; ++i) {
        line = f.readLine(64 * 1024);
        if (line.isEmpty()) return {};
    }
    return line;
}

// Two paths have one key exactly when they name one file on a system that ignores letter case in names.
QString nameKey(const QString& path) {
    const QFileInfo fi(path);
    return fi.absolutePath() + QLatin1Char('/') + platform::FolderListing::folded(fi.fileName());
}

}  // namespace

bool isRebuiltFile(const QString& path) {
    // completeBaseName drops the folders and the last suffix: "/x/T1_m.cpt" counts as rebuilt,
    // "/ab_m/T1.cpt" does not.
    return QFileInfo(path).completeBaseName().endsWith(QStringLiteral("_m"), Qt::CaseInsensitive);
}

QStringList findCptFiles(const QString& folder, bool recurse) {
    QStringList out;
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) collect(folder, recurse, out);
    return out;
}

QStringList findTestFiles(const QString& folder, const std::string& randomNumber) {
    QStringList found;
    const std::string key = "RN=" + randomNumber;
    for (const QString& file : findCptFiles(folder, true)) {
        const QByteArray line = thirdLine(file);
        if (line.contains(QByteArray::fromStdString(key))) found << file;
    }
    return found;
}

// Every path is checked for a clash before any prompt, so a clash asks nothing. A refusal returns
// without recording anything. Only when all paths pass are their keys recorded and the paths
// swapped for the targets the prompts returned.
bool RebuiltTargets::claim(const QString& testFile, QStringList& paths, QString& why) {
    for (const QString& p : paths) {
        const auto taken = owners_.find(nameKey(p));
        if (taken != owners_.end()) {
            why = QStringLiteral("%1 is the rebuilt file of %2 too").arg(p, taken->second);
            return false;
        }
    }
    QStringList targets;
    for (const QString& p : paths) {
        const std::optional<QString> target = platform::askToReplace(p);
        if (!target) {
            why = QStringLiteral("%1 already exists and was kept").arg(platform::existingFileIgnoreCase(p).value_or(p));
            return false;
        }
        targets << *target;
    }
    for (const QString& p : paths) owners_.emplace(nameKey(p), testFile);
    paths = targets;
    return true;
}

}  // namespace readout

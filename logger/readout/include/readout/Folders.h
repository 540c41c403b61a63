#pragma once
// Where the memory read-out writes: the dump, the dated dump backups and the version-check log live
// in the data folder, beside Vardex.ini, since the program's own folder may be read-only.
#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace readout {

QString readoutFolder();     // the data folder
QString defaultDumpPath();   // <data folder>/dump.txt
QString dumpBackupFolder();  // <data folder>/DumpBackup
QString versionLogPath();    // <data folder>/Vardex.txt

// The lines joined with CR LF after every line, as the dump and the rebuilt files are written.
QByteArray joinCrLf(const std::vector<std::string>& lines);
// A text file's lines as bytes: split at LF, a CR before it dropped; a last empty line is no line.
std::vector<std::string> splitLines(const QByteArray& bytes);
// The same lines as views into `bytes`, for a reader that is done with them before the bytes go.
std::vector<std::string_view> splitLineViews(std::string_view bytes);
// Reads a file's lines; false when it cannot be read.
bool readLines(const QString& path, std::vector<std::string>& lines);
// Reads a whole file; false when it cannot be read.
bool readBytes(const QString& path, QByteArray& bytes);

}  // namespace readout

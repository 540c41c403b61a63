#pragma once
// Where the cone database lives and the whole-file operations on it: checking a file, consistent
// copies, putting the template in place and restoring a copy. Copies are made with SQLite itself
// (VACUUM INTO, the online backup API), so they are consistent even while the other program has the
// database open; files are replaced only after the new content was checked.
#include <QString>

namespace conedb {

// <data folder>/Data: the folder of the live database and of its template.
QString databaseFolder();
// <data folder>/Data/vardex.kdb
QString databasePath();
// <data folder>/Data/Backup
QString backupFolder();
// The file name of the empty database that ships with the programs.
inline constexpr char kTemplateFileName[] = "emptyvardex.kdb";
// The empty database: <data folder>/Data/emptyvardex.kdb when present, else the one beside the
// programs (program folder). Nothing when neither exists.
QString templatePath();

// True when `path` is an SQLite database holding the cone tables. With `fullCheck` the whole file is
// read (integrity check); otherwise only the schema. `error` gets the reason when false.
bool checkDatabaseFile(const QString& path, bool fullCheck, QString* error);

// Writes a consistent copy of the database `source` to `target` (replacing it), waiting up to
// busyTimeoutMs for a writer of `source` to finish. The copy is made in a temporary file beside
// `target` and renamed over it, so `target` is either the old file or the complete copy. The copy has
// the permissions of `source` (a private database gives a private copy).
bool copyDatabase(const QString& source, const QString& target, int busyTimeoutMs, QString* error);

// Keeps a copy of whatever `source` is: a consistent copy when it is a database (as copyDatabase), byte
// for byte when it is no database or too damaged to read. Fails, rather than copy bytes that are
// being written, when a database cannot be read now (a writer holds it beyond busyTimeoutMs).
bool keepCopy(const QString& source, const QString& target, int busyTimeoutMs, QString* error);

// Copies a file byte for byte to `target` (replacing it) through a temporary file and a rename. Used
// for a file that is no database (a damaged live file kept as a safety copy).
bool copyFileReplacing(const QString& source, const QString& target, QString* error);

// Replaces the content of the database `live` by that of the database `source`:
//  - `source` must pass the full check; otherwise nothing is touched;
//  - a live database that cannot be read now (a writer holds it) is not touched;
//  - when `live` exists it is first copied to `safetyCopy` (keepCopy);
//  - a live file that is a database receives the content through SQLite's backup API, within one
//    write transaction: other connections stay valid and see the restored data, and a failure (for
//    example a writer that keeps its lock beyond busyTimeoutMs) leaves `live` as it was. A live file
//    that is missing or no database is replaced by a checked copy of `source`.
// `error` says what failed and whether the live database was left unchanged.
bool restoreDatabase(const QString& source, const QString& live, const QString& safetyCopy, int busyTimeoutMs,
                     QString* error);

}  // namespace conedb

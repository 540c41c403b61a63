/*
 * Locates the cone database, its backup folder and its template, and works on whole SQLite files:
 * it checks that a file holds the expected schema, takes consistent copies with VACUUM INTO, and
 * restores a chosen copy over the live database. RawConnection wraps one sqlite3 handle per
 * operation and keeps the last error text and result code. classify and vacuumInto turn that code
 * into a decision: the file is missing, readable, damaged, or only locked. restoreDatabase runs
 * its steps in a fixed order: check the chosen file, stage it when it is the safety copy, classify
 * the live file, keep a safety copy, write the data in, then check the result.
 */
#include "conedb/DatabaseFile.h"

#include "conedb/ConeDatabase.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace conedb {

QString databaseFolder() { return platform::dataFolder() + QStringLiteral("/Data"); }

QString databasePath() { return databaseFolder() + QStringLiteral("/vardex.kdb"); }

QString backupFolder() { return databaseFolder() + QStringLiteral("/Backup"); }

// Looks in the data folder first, then beside the programs, and returns an empty string when
// neither holds a regular file, so callers must test for emptiness.
QString templatePath() {
    const QString inData = databaseFolder() + QLatin1Char('/') + QLatin1String(kTemplateFileName);
    if (QFileInfo(inData).isFile()) return inData;
    const QString besidePrograms = platform::programFolder() + QLatin1Char('/') + QLatin1String(kTemplateFileName);
    if (QFileInfo(besidePrograms).isFile()) return besidePrograms;
    return {};
}

namespace {

// An SQLite URI for a local file, so that "mode=ro"/"mode=rw" can forbid creating it.
QByteArray fileUri(const QString& path, const char* mode) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Only '/' is left unencoded, so a space, '?' or '#' in the path cannot be read as part of the
    // URI query. For example, "/d/a b.kdb" with mode ro gives "file:/d/a%20b.kdb?mode=ro".
    return QByteArray("file:") + QUrl::toPercentEncoding(absolute, "/") + "?mode=" + mode;
}

std::filesystem::path fsPath(const QString& path) {
    // Goes through QFile's local file-name encoding, so std::filesystem works on the same bytes
    // that QFile uses for the path.
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// One raw SQLite connection; closed by its destructor.
class RawConnection {
public:
    RawConnection() = default;
    // sqlite3_close_v2 is a no-op on a null handle. It also releases the handle that
    // sqlite3_open_v2 can hand back even when opening fails.
    ~RawConnection() { sqlite3_close_v2(db_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool open(const QString& path, bool readOnly, int busyTimeoutMs) {
        // The file is tested here so the caller gets a plain message. code_ keeps its earlier
        // value, SQLITE_OK on a fresh connection, which vacuumInto maps to SQLITE_CANTOPEN and
        // classify treats as Unavailable.
        if (!QFileInfo(path).isFile()) {
            error_ = QStringLiteral("file not found");
            return false;
        }
        const QByteArray uri = fileUri(path, readOnly ? "ro" : "rw");
        const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_URI;
        // With SQLITE_OPEN_URI, the mode parameter makes SQLite refuse a missing file even in
        // read-write mode, instead of creating an empty database.
        const int rc = sqlite3_open_v2(uri.constData(), &db_, flags, nullptr);
        code_ = rc;
        if (rc != SQLITE_OK) {
            error_ = message(rc);
            return false;
        }
        // Each later statement on this handle waits up to busyTimeoutMs for another connection's
        // lock before it fails with SQLITE_BUSY.
        sqlite3_busy_timeout(db_, busyTimeoutMs);
        return true;
    }

    sqlite3* handle() const { return db_; }

    QString message(int rc) const {
        // The connection's detailed message is used only when its last error matches rc. With no
        // handle, or a code from elsewhere, SQLite's generic text for the code is used instead.
        if (db_ && sqlite3_errcode(db_) == rc) return QString::fromUtf8(sqlite3_errmsg(db_));
        return QString::fromUtf8(sqlite3_errstr(rc));
    }

    // Runs a statement that returns text rows; the first column of each row goes into `rows`.
    bool textRows(const char* sql, QStringList* rows, const QByteArray& bind = QByteArray()) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
        code_ = rc;
        if (rc != SQLITE_OK) {
            error_ = message(rc);
            return false;
        }
        // A null QByteArray means no parameter is bound. SQLITE_TRANSIENT makes SQLite take its
        // own copy, so the caller's array need not outlive the statement.
        if (!bind.isNull()) sqlite3_bind_text(stmt, 1, bind.constData(), int(bind.size()), SQLITE_TRANSIENT);
        // rows may be null for statements that are run only for their effect, or to prove that the
        // file can be read.
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (rows) {
                const unsigned char* text = sqlite3_column_text(stmt, 0);
                rows->append(text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString());
            }
        }
        // SQLITE_DONE is the only success. Any other step result, such as SQLITE_CORRUPT or
        // SQLITE_BUSY, keeps its message, and rows appended before the failure stay in the list.
        if (rc != SQLITE_DONE) error_ = message(rc);
        sqlite3_finalize(stmt);
        code_ = rc == SQLITE_DONE ? SQLITE_OK : rc;
        return rc == SQLITE_DONE;
    }

    const QString& error() const { return error_; }
    // The primary result code of the last step (SQLITE_OK after a success).
    int code() const { return code_ & 0xff; }

private:
    sqlite3* db_ = nullptr;
    QString error_;
    // code() masks this to the primary code; for example, SQLITE_IOERR_READ (266) gives
    // SQLITE_IOERR (10).
    int code_ = SQLITE_OK;
};

// What a file is, as far as replacing it is concerned.
enum class FileState {
    Missing,
    Database,     // an SQLite database that can be read
    NoDatabase,   // not a database, or one too damaged to read
    Unavailable,  // a database that cannot be read now (locked by a writer, no permission, ...)
};

// These two codes mean the bytes themselves are unusable; every other failure counts as a
// condition that may pass.
bool noDatabaseCode(int code) { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }

FileState classify(const QString& path, int busyTimeoutMs, QString* why) {
    if (!QFileInfo::exists(path)) return FileState::Missing;
    RawConnection db;
    // Opening reads no page, so the schema count is what forces SQLite to read the header and
    // schema. A text file fails here as not a database, and a writer keeping readers out fails
    // here as busy.
    if (!db.open(path, true, busyTimeoutMs) || !db.textRows("SELECT count(*) FROM sqlite_schema", nullptr)) {
        if (why) *why = db.error();
        // A failure at open time leaves code SQLITE_OK (for example, a path that is a folder),
        // which lands in Unavailable.
        return noDatabaseCode(db.code()) ? FileState::NoDatabase : FileState::Unavailable;
    }
    return FileState::Database;
}

// Creates `file` empty, with the permissions of `source`.
bool createWithModeOf(const QString& source, const QString& file, QString* error) {
    QFile f(file);
    // NewOnly refuses an existing file, and the permissions are given at creation rather than set
    // afterwards.
    if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::permissions(source))) return true;
    if (error) *error = f.errorString();
    return false;
}

bool vacuumInto(const QString& source, const QString& target, int busyTimeoutMs, QString* error, int* code) {
    RawConnection db;
    *code = SQLITE_OK;
    // A read-only connection is enough: VACUUM INTO reads inside one read transaction, so the copy
    // holds only committed data even while another connection has an open write.
    if (!db.open(source, true, busyTimeoutMs) || !db.textRows("SELECT count(*) FROM sqlite_schema", nullptr)) {
        *code = db.code() == SQLITE_OK ? SQLITE_CANTOPEN : db.code();
        if (error) *error = db.error();
        return false;
    }
    const QString temporary = target + QStringLiteral(".tmp");
    // Clears a temporary left by an interrupted copy, because createWithModeOf will not open an
    // existing file.
    QFile::remove(temporary);
    // The copy is readable by no one the database itself keeps out: SQLite writes into an empty file
    // that already has the source's permissions.
    if (!createWithModeOf(source, temporary, error)) {
        *code = SQLITE_CANTOPEN;
        return false;
    }
    const QByteArray into = QFile::encodeName(QFileInfo(temporary).absoluteFilePath());
    // The target path is bound as a parameter, so quotes in it need no escaping.
    if (!db.textRows("VACUUM INTO ?1", nullptr, into)) {
        *code = db.code();
        QFile::remove(temporary);
        if (error) *error = db.error();
        return false;
    }
    std::error_code ec;
    // The rename replaces target in one step, so a reader of target finds either the old file or
    // the complete copy. On failure the temporary is removed and SQLITE_IOERR is reported.
    std::filesystem::rename(fsPath(temporary), fsPath(target), ec);
    if (ec) {
        *code = SQLITE_IOERR;
        QFile::remove(temporary);
        if (error) *error = QString::fromStdString(ec.message());
        return false;
    }
    return true;
}

// Always returns false, so callers can write "return setError(...)" on every failing branch.
bool setError(QString* error, const QString& text) {
    if (error) *error = text;
    return false;
}

bool checkSchema(RawConnection& db, QString* error) {
    for (const TableColumns& table : expectedTables()) {
        QStringList columns;
        if (!db.textRows("SELECT name FROM pragma_table_info(?1)", &columns, QByteArray(table.table)))
            return setError(error, db.error());
        if (columns.isEmpty())
            return setError(
                error, QStringLiteral("not a cone database (table %1 is missing)").arg(QLatin1String(table.table)));
        for (const char* column : table.columns) {
            if (!columns.contains(QLatin1String(column), Qt::CaseInsensitive))
                return setError(error, QStringLiteral("not a cone database (column %1 of table %2 is missing)")
                                           .arg(QLatin1String(column), QLatin1String(table.table)));
        }
    }
    QStringList version;
    if (!db.textRows("PRAGMA user_version", &version)) return setError(error, db.error());
    // A user_version above kSchemaVersion is refused (for example 3 when the programs know 2). An
    // empty result is not treated as newer.
    if (!version.isEmpty() && version.first().toInt() > kSchemaVersion)
        return setError(error, QStringLiteral("written by a newer version of the programs"));
    return true;
}

// Copies `source` byte for byte to `target` through a temporary file and a rename; the copy gets the
// permissions of `modeOf` (of a new file when that does not exist).
bool copyBytes(const QString& source, const QString& target, const QString& modeOf, QString* error) {
    const QString temporary = target + QStringLiteral(".tmp");
    QFile::remove(temporary);
    QFile in(source);
    // QFile::copy does not overwrite an existing file, which is why the stale temporary was
    // removed first.
    if (!in.copy(temporary)) {
        QFile::remove(temporary);
        return setError(error, in.errorString());
    }
    QString why;
    // Permissions are settled on the temporary before the rename, so the file appears under its
    // final name already with them.
    if (!platform::takeModeOfReplaced(temporary, modeOf, &why)) {
        QFile::remove(temporary);
        return setError(error, why);
    }
    std::error_code ec;
    std::filesystem::rename(fsPath(temporary), fsPath(target), ec);
    if (ec) {
        QFile::remove(temporary);
        return setError(error, QString::fromStdString(ec.message()));
    }
    return true;
}

void removeStaleCompanions(const QString& live) {
    // A journal, WAL or shared-memory file left beside a missing or damaged database could be
    // applied by SQLite to the new file on its next open, so they go before the copy is put in
    // place.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) QFile::remove(live + QLatin1String(suffix));
}

}  // namespace

// The read-only open reports a missing path rather than creating it. fullCheck adds
// integrity_check, which reads every page.
bool checkDatabaseFile(const QString& path, bool fullCheck, QString* error) {
    RawConnection db;
    if (!db.open(path, true, kDefaultBusyTimeoutMs)) return setError(error, db.error());
    if (!checkSchema(db, error)) return false;
    if (fullCheck) {
        QStringList result;
        if (!db.textRows("PRAGMA integrity_check", &result)) return setError(error, db.error());
        // Anything other than the single row "ok" fails, and only the first reported problem goes
        // into the message.
        if (result != QStringList{QStringLiteral("ok")})
            return setError(error, QStringLiteral("damaged file (%1)").arg(result.value(0)));
    }
    return true;
}

// The result code is dropped here; only keepCopy needs it.
bool copyDatabase(const QString& source, const QString& target, int busyTimeoutMs, QString* error) {
    int code = SQLITE_OK;
    return vacuumInto(source, target, busyTimeoutMs, error, &code);
}

// A consistent VACUUM copy comes first, so a live database is kept as committed data.
bool keepCopy(const QString& source, const QString& target, int busyTimeoutMs, QString* error) {
    int code = SQLITE_OK;
    if (vacuumInto(source, target, busyTimeoutMs, error, &code)) return true;
    // Only a file that is not a database, or is corrupt, falls back to a byte copy, so a damaged
    // live file is still kept exactly. A busy or unreadable source fails, since its bytes may be
    // in the middle of a commit.
    if (!noDatabaseCode(code)) return false;
    // A kept copy is as private as the file it keeps.
    return copyBytes(source, target, source, error);
}

bool copyFileReplacing(const QString& source, const QString& target, QString* error) {
    // The copy takes the permissions of the file it replaces, or those of any new file (the user's
    // umask), never those of the source (an installed template is read-only or 0644).
    return copyBytes(source, target, target, error);
}

// Each failure before the live data is touched ends with the "not changed" sentence. A failure of
// the final check, after the data was replaced, names the safety copy instead.
bool restoreDatabase(const QString& chosen, const QString& live, const QString& safetyCopy, int busyTimeoutMs,
                     QString* error) {
    const QString unchanged = QStringLiteral(" The database was not changed.");
    QString reason;
    if (!checkDatabaseFile(chosen, true, &reason))
        return setError(error, QStringLiteral("%1 cannot be restored: %2.").arg(chosen, reason) + unchanged);

    // Restoring the safety copy itself (undoing a restore): the safety copy is about to be replaced by
    // the live database, so restore from a copy of it taken first.
    QString source = chosen;
    // Removes the staging copy on every return path, including the early error returns.
    struct RemoveOnExit {
        QString path;
        ~RemoveOnExit() {
            if (!path.isEmpty()) QFile::remove(path);
        }
    } staging;
    const QString chosenPath = QFileInfo(chosen).canonicalFilePath();
    // canonicalFilePath is empty for a missing file, so a safety copy that does not exist yet can
    // never match. Relative paths and links that name the same file do match.
    if (!chosenPath.isEmpty() && chosenPath == QFileInfo(safetyCopy).canonicalFilePath()) {
        staging.path = safetyCopy + QStringLiteral(".restoring");
        QFile::remove(staging.path);  // left by an interrupted restore
        // The staged VACUUM copy holds the safety copy's data before keepCopy overwrites the
        // safety copy with the live database.
        if (!copyDatabase(chosen, staging.path, busyTimeoutMs, &reason))
            return setError(error, QStringLiteral("%1 cannot be read (%2).").arg(chosen, reason) + unchanged);
        source = staging.path;
    }

    const FileState liveState = classify(live, busyTimeoutMs, &reason);
    // Unavailable means the live file exists but cannot be read now, for example while a writer
    // keeps readers out. Writing then could lose that writer's commit, so the restore stops.
    if (liveState == FileState::Unavailable)
        return setError(
            error,
            QStringLiteral("The database cannot be read now (%1); it may be in use by another program.").arg(reason) +
                unchanged);
    // A missing live file has nothing to keep. A damaged one is kept byte for byte through
    // keepCopy's fallback.
    if (liveState != FileState::Missing) {
        QDir().mkpath(QFileInfo(safetyCopy).absolutePath());
        if (!keepCopy(live, safetyCopy, busyTimeoutMs, &reason))
            return setError(
                error, QStringLiteral("No safety copy of the database could be made (%1).").arg(reason) + unchanged);
    }

    // Writing into the existing database with the backup API keeps the same file under SQLite's
    // locking, so connections other programs have open stay usable and see the restored rows.
    if (liveState == FileState::Database) {
        RawConnection from;
        RawConnection to;
        if (!from.open(source, true, busyTimeoutMs))
            return setError(error, QStringLiteral("%1 cannot be read (%2).").arg(source, from.error()) + unchanged);
        if (!to.open(live, false, busyTimeoutMs))
            return setError(error, QStringLiteral("The database cannot be opened (%1).").arg(to.error()) + unchanged);
        // A null result leaves its reason on the destination handle, which is why the message is
        // read from to.
        sqlite3_backup* backup = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
        if (!backup)
            return setError(
                error,
                QStringLiteral("The copy cannot be restored (%1).").arg(to.message(sqlite3_errcode(to.handle()))) +
                    unchanged);
        QElapsedTimer waited;
        waited.start();
        int rc = SQLITE_OK;
        for (;;) {
            // -1 copies all pages in one step. BUSY or LOCKED means another connection holds a
            // lock, so the step is retried every 20 ms until busyTimeoutMs has passed; for
            // example, 200 ms allows about ten tries.
            rc = sqlite3_backup_step(backup, -1);
            if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || waited.elapsed() >= busyTimeoutMs) break;
            sqlite3_sleep(20);
        }
        // finish is called on every outcome to release the backup object; rc from the last step
        // decides success.
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE) {
            const QString why = (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                                    ? QStringLiteral("the database is in use by another program")
                                    : QString::fromUtf8(sqlite3_errstr(rc));
            return setError(error, QStringLiteral("The copy could not be restored (%1).").arg(why) + unchanged);
        }
    } else {
        // Nothing usable to write into: put a checked copy in place of the missing or damaged file.
        QDir().mkpath(QFileInfo(live).absolutePath());
        // Stale companions go first so SQLite cannot replay them into the copy about to appear.
        removeStaleCompanions(live);
        // When the live file was missing, the "not changed" sentence is left off, since there was
        // nothing there to change.
        if (!copyDatabase(source, live, busyTimeoutMs, &reason))
            return setError(error, QStringLiteral("The copy could not be put in place (%1).").arg(reason) +
                                       (liveState == FileState::Missing ? QString() : unchanged));
    }

    // A schema check without the integrity scan confirms the live path now opens as a cone
    // database.
    if (!checkDatabaseFile(live, false, &reason))
        return setError(error,
                        QStringLiteral("The restored database cannot be read (%1); the previous one is kept in %2.")
                            .arg(reason, safetyCopy));
    return true;
}

}  // namespace conedb

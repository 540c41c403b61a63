/*
 * Reads and writes the cone database through one named Qt SQLite connection per Database object,
 * with a raw SQLite path for the large zero-readings reads. open() checks the file, upgrades an
 * old schema and enables foreign keys; every other member then works on that connection. Reads go
 * through selectRows (Qt driver) or selectZeroReadings (sqlite3 statements), and both return Rows
 * that carry any failure instead of passing for an empty table. Writes that touch several rows run
 * between begin() and commit(), calling rollback() on any failed step. Each public member clears
 * lastError_ first and sets it through fail() when something goes wrong.
 */
#include "conedb/ConeDatabase.h"

#include "platform/Numbers.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace conedb {

std::optional<QString> operatorNameRefusal(const QString& field, const QString& name) {
    // A name of exactly kOperatorWidth (10) characters fits and gets no refusal; from 11
    // characters on, the refusal text is built.
    if (name.size() <= kOperatorWidth) return std::nullopt;
    return platform::typedNumberRefusal(field, name,
                                        QString::fromStdString(platform::takesAtMostCharacters(kOperatorWidth)));
}

const std::vector<TableColumns>& expectedTables() {
    static const std::vector<TableColumns> tables = {
        {"cone", {"ID",   "NAME", "TYPE",  "SERIAL", "USBCONE", "DELETED", "DATA",  "PR",   "LF",   "PP",
                  "TS",   "TA",   "EC",    "A",      "B",       "TAR",     "SAR",   "PRSF", "LFSF", "PPSF",
                  "TSSF", "TASF", "ECASF", "ECBSF",  "SDS",     "SDSOK",   "SDSNK", "NPPK"}},
        {"cone_1", {"ID", "ID_CONE", "DATE", "DS", "OPERATOR", "ZEROTEST_QC(NA)", "ZEROTEST_FS(NB)", "ZEROTEST_U(NC)"}},
        {"cone_2", {"ID", "ID_CONE", "DATES", "RANGES"}},
        {"cone_3", {"ID", "ID_CONE", "DATEK", "LENGTH"}},
        {"cone_4", {"ID", "ID_CONE", "DATE", "TIMEDIFFERENCE"}},
    };
    return tables;
}

Cone newConeDefaults() {
    // Members not set here (name, type, serial, ranges, scaling factors, date of purchase) stay
    // empty or null.
    Cone c;
    c.a = 1.0;
    c.b = 0.001;
    c.tar = 10.0;
    c.sar = 150.0;
    c.nppk = 1500.0;
    c.sds = 0.0;
    c.sdsok = 0.0;
    c.sdsnk = 1500.0;
    c.deleted = false;
    return c;
}

std::optional<ConeKind> parseConeType(const QString& type) {
    // The length check comes first, so "1" and "123" are refused before any parsing.
    if (type.size() != 2) return std::nullopt;
    bool isInteger = false;
    type.toInt(&isInteger);
    // toInt alone would accept "+1" or " 1"; the digit checks refuse them. "21" gives kind 2,
    // memory 1.
    if (!isInteger || !type[0].isDigit() || !type[1].isDigit()) return std::nullopt;
    return ConeKind{type[0].digitValue(), type[1].digitValue()};
}

QString coneTypeText(const QString& type) {
    bool isInteger = false;
    type.toInt(&isInteger);
    // Unlike parseConeType, the characters are not checked to be digits here. A kind digit outside
    // 1..4 leaves the kind text empty, while a '1' in second place still appends the memory
    // suffix: "51" gives " with memory".
    if (type.size() != 2 || !isInteger) return QStringLiteral("Not set");
    QString text;
    switch (type[0].digitValue()) {
    case 1: text = QStringLiteral("Classic cone"); break;
    case 2: text = QStringLiteral("ORVA cone"); break;
    case 3: text = QStringLiteral("Cable cone"); break;
    case 4: text = QStringLiteral("Mechanical cone"); break;
    default: break;
    }
    if (type[1] == QLatin1Char('1')) text += QStringLiteral(" with memory");
    return text;
}

namespace {

// The double columns of table "cone", in table order after DELETED.
struct DoubleColumn {
    // The column name without quotes. It is used for SELECT lists, for UPDATE SET clauses and for
    // matching the names callers pass in.
    const char* name;
    // Pointer to the member that holds the column's value, so one loop can read, bind and compare
    // all 22 double columns.
    OptDouble Cone::*member;
};
// The order here fixes the order of coneDataColumns, and through it the SELECT, the INSERT and the
// indices readCone reads from 6 on. Any entry added here is picked up by all of them at once.
constexpr DoubleColumn kConeDoubles[] = {
    {"DATA", &Cone::data},   {"PR", &Cone::pr},       {"LF", &Cone::lf},     {"PP", &Cone::pp},
    {"TS", &Cone::ts},       {"TA", &Cone::ta},       {"EC", &Cone::ec},     {"A", &Cone::a},
    {"B", &Cone::b},         {"TAR", &Cone::tar},     {"SAR", &Cone::sar},   {"PRSF", &Cone::prsf},
    {"LFSF", &Cone::lfsf},   {"PPSF", &Cone::ppsf},   {"TSSF", &Cone::tssf}, {"TASF", &Cone::tasf},
    {"ECASF", &Cone::ecasf}, {"ECBSF", &Cone::ecbsf}, {"SDS", &Cone::sds},   {"SDSOK", &Cone::sdsok},
    {"SDSNK", &Cone::sdsnk}, {"NPPK", &Cone::nppk},
};

// Quoting is needed for the detail columns whose names hold parentheses, such as
// "ZEROTEST_QC(NA)".
QString quoted(const char* name) { return QLatin1Char('"') + QLatin1String(name) + QLatin1Char('"'); }

// "NAME","TYPE",... : every column of "cone" but ID.
QString coneDataColumns() {
    // The five non-double columns come first, in the order readCone reads them (indices 1..5 after
    // ID at 0). 5 plus 22 doubles gives 27 columns.
    QStringList names = {quoted("NAME"), quoted("TYPE"), quoted("SERIAL"), quoted("USBCONE"), quoted("DELETED")};
    for (const DoubleColumn& c : kConeDoubles) names << quoted(c.name);
    return names.join(QLatin1Char(','));
}

const QString& coneSelect() {
    // Ends with a space so a WHERE clause can be appended directly. Built once on first use.
    static const QString sql = QStringLiteral("SELECT \"ID\",") + coneDataColumns() + QStringLiteral(" FROM \"cone\" ");
    return sql;
}

// Every test read (Qt driver and raw statements alike) relies on these eight columns in this
// order: readTest and selectZeroReadings read them by index 0..7.
const QString kTestColumns = QStringLiteral(
    "\"ID\",\"ID_CONE\",\"DATE\",\"DS\",\"OPERATOR\",\"ZEROTEST_QC(NA)\",\"ZEROTEST_FS(NB)\",\"ZEROTEST_U(NC)\"");

// An empty optional becomes a null QVariant of type double, which the driver binds as SQL NULL
// rather than as 0.
QVariant toVariant(const OptDouble& v) { return v ? QVariant(*v) : QVariant(QMetaType::fromType<double>()); }

OptDouble optDouble(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    return v.toDouble();
}

// A null QString is bound as NULL; an empty but non-null string is bound as '' and stays distinct
// from NULL in the file.
QVariant nullableText(const QString& text) {
    return text.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

Cone readCone(const QSqlQuery& q) {
    Cone c;
    c.id = q.value(0).toInt();
    c.name = q.value(1).toString();
    c.type = q.value(2).toString();
    // A NULL SERIAL leaves the optional empty instead of reading as serial 0.
    if (!q.value(3).isNull()) c.serial = q.value(3).toInt();
    c.usbCone = q.value(4).toInt() != 0;
    c.deleted = q.value(5).toInt() != 0;
    int i = 6;
    // Index 6 is the first double column, because coneSelect lists ID and the five columns of
    // coneDataColumns before them.
    for (const DoubleColumn& column : kConeDoubles) c.*(column.member) = optDouble(q.value(i++));
    return c;
}

// The value a column of "cone" (named without quotes) is written with; invalid for a name that is no
// column of it.
QVariant coneColumnValue(const Cone& c, QStringView column) {
    // The name must come without quotes. Callers that start from coneDataColumns strip them first
    // (bindConeData, updateCone).
    if (column == u"NAME") return nullableText(c.name);
    if (column == u"TYPE") return nullableText(c.type);
    if (column == u"SERIAL") return c.serial ? QVariant(*c.serial) : QVariant(QMetaType::fromType<int>());
    if (column == u"USBCONE") return c.usbCone ? 1 : 0;
    if (column == u"DELETED") return c.deleted ? 1 : 0;
    for (const DoubleColumn& d : kConeDoubles)
        if (column == QLatin1String(d.name)) return toVariant(c.*(d.member));
    // An invalid QVariant: editCone refuses any name outside coneEditColumns before this could
    // reach a write.
    return QVariant();
}

void bindConeData(QSqlQuery& q, const Cone& c) {
    // The quotes are stripped so each name matches coneColumnValue. Values are bound in
    // coneDataColumns order, the same order as the INSERT column list in addCone.
    for (const QString& column : coneDataColumns().split(QLatin1Char(',')))
        q.addBindValue(coneColumnValue(c, QStringView(column).mid(1, column.size() - 2)));
}

TestRow readTest(const QSqlQuery& q) {
    TestRow r;
    r.id = q.value(0).toInt();
    r.coneId = q.value(1).toInt();
    r.date = optDouble(q.value(2));
    r.length = optDouble(q.value(3));
    r.operatorName = q.value(4).toString();
    r.zeroQc = optDouble(q.value(5));
    r.zeroFs = optDouble(q.value(6));
    r.zeroU = optDouble(q.value(7));
    return r;
}

// A statement on a connection's SQLite handle with its parameters bound, finalised when it goes. It reads
// the values as SQLite holds them, without a QVariant for each.
class Statement {
public:
    // Preparing or binding stops at the first failure. rc_ keeps that code, so next() and failed()
    // report it instead of stepping.
    Statement(sqlite3* db, const QString& sql, const QVariantList& values) : db_(db) {
        const QByteArray text = sql.toUtf8();
        rc_ = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt_, nullptr);
        for (int i = 0; rc_ == SQLITE_OK && i < int(values.size()); ++i) rc_ = bind(i + 1, values[i]);
    }
    // sqlite3_finalize accepts a null statement, so a prepare that failed is also finalised
    // without harm.
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Steps to the next row: false at the end and when the statement failed (failed() tells).
    bool next() {
        if (failed()) return false;
        // After the last row rc_ becomes SQLITE_DONE, which failed() does not count as a failure;
        // any other code is one.
        rc_ = sqlite3_step(stmt_);
        return rc_ == SQLITE_ROW;
    }
    bool failed() const { return rc_ != SQLITE_OK && rc_ != SQLITE_ROW && rc_ != SQLITE_DONE; }
    // SQLite's message for the most recent failure on the connection, so it must be read before
    // another statement runs on the handle.
    QString error() const { return QString::fromUtf8(sqlite3_errmsg(db_)); }

    // Reads the column as a 32-bit int; IDs are read this way.
    int integer(int column) const { return sqlite3_column_int(stmt_, column); }
    OptDouble number(int column) const {
        // The NULL test comes first, because sqlite3_column_double would turn a NULL into 0.0.
        if (sqlite3_column_type(stmt_, column) == SQLITE_NULL) return std::nullopt;
        return sqlite3_column_double(stmt_, column);
    }
    // The column's text (null for NULL); `last` keeps the text read before, which serves again when the
    // bytes are the same, so that a name repeated over thousands of rows is one shared string.
    QString text(int column, QByteArray& lastBytes, QString& last) const {
        // sqlite3_column_text must come before sqlite3_column_bytes, so that the byte count is the
        // one of the UTF-8 text.
        const char* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        if (!bytes) return QString();
        const int size = sqlite3_column_bytes(stmt_, column);
        // Only a change of bytes creates a new QString. For example, 5000 rows by the same
        // operator decode the name once and share that string.
        if (last.isNull() || lastBytes.size() != size || std::memcmp(lastBytes.constData(), bytes, size_t(size)) != 0) {
            lastBytes = QByteArray(bytes, size);
            last = QString::fromUtf8(lastBytes);
        }
        return last;
    }

private:
    int bind(int index, const QVariant& v) {
        // Null QVariants of any type, such as those made by toVariant for an empty optional,
        // become SQL NULL.
        if (v.isNull()) return sqlite3_bind_null(stmt_, index);
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        // A bool is stored as 1 or 0; a UInt is widened to 64 bits so that values above INT_MAX
        // keep their sign.
        case QMetaType::Bool: return sqlite3_bind_int64(stmt_, index, v.toLongLong());
        case QMetaType::Double: return sqlite3_bind_double(stmt_, index, v.toDouble());
        default: {
            const QByteArray text = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because `text` is
            // destroyed when this scope ends.
            return sqlite3_bind_text(stmt_, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        }
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

// The SQLite handle of an open Qt connection (null when there is none).
sqlite3* sqliteHandle(const QSqlDatabase& db) {
    if (!db.isOpen()) return nullptr;
    const QVariant handle = db.driver()->handle();
    // The driver's handle is only taken as an sqlite3* when its type name says so; any other
    // driver yields null, which selectZeroReadings reports as not open.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

SyncRow readSync(const QSqlQuery& q) {
    SyncRow r;
    r.id = q.value(0).toInt();
    r.coneId = q.value(1).toInt();
    r.date = optDouble(q.value(2));
    r.timeDifference = optDouble(q.value(3));
    return r;
}

QString sqlError(const QSqlQuery& q) {
    const QSqlError e = q.lastError();
    // SQLite's own message is preferred; Qt's combined text serves when the driver gives none.
    return e.databaseText().isEmpty() ? e.text() : e.databaseText();
}

// Version 1 held SERIAL as a 16-bit integer (a CHECK of the table "cone"). SQLite cannot change a
// CHECK in place: the table is rebuilt under the new definition, its rows and its place in the ID
// sequence kept, in one transaction. Run before foreign keys are enforced (the detail tables point at
// "cone" while it is rebuilt). False, with nothing changed, when the file cannot be written now.
bool upgradeSerialColumn(QSqlDatabase& db) {
    QSqlQuery q(db);
    // No statement pending on sqlite_schema may stay open during the rebuild, hence the finish()
    // below.
    if (!q.exec(QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'cone'")) || !q.next())
        return false;
    const QString oldSql = q.value(0).toString();
    q.finish();
    // Only the text of the narrow range is replaced. A definition without it is still rebuilt
    // unchanged and then marked version 2.
    const QString narrow = QStringLiteral("BETWEEN -32768 AND 32767");
    const QString prefix = QStringLiteral("CREATE TABLE \"cone\"");
    // The prefix is replaced by length below, so any other start of the stored definition is
    // refused before anything is written.
    if (!oldSql.startsWith(prefix)) return false;
    QString newSql = oldSql;
    newSql.replace(narrow, QStringLiteral("BETWEEN -2147483648 AND 2147483647"));
    newSql.replace(0, prefix.size(), QStringLiteral("CREATE TABLE \"cone_upgrade\""));
    // IMMEDIATE takes the write lock before any step. A file held by the other program fails here
    // with nothing changed.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) return false;
    // Rows are copied before "cone" is dropped, and the old ID sequence value is saved in a temp
    // table, because dropping the table deletes its sqlite_sequence row. The restored value is the
    // larger of the saved one and the highest ID, so with saved 57 and highest ID 40 the next cone
    // still gets 58.
    const QStringList steps = {
        newSql,
        QStringLiteral("INSERT INTO \"cone_upgrade\" SELECT * FROM \"cone\""),
        QStringLiteral("CREATE TEMP TABLE \"cone_sequence\" AS SELECT seq FROM sqlite_sequence WHERE name = 'cone'"),
        QStringLiteral("DROP TABLE \"cone\""),
        QStringLiteral("ALTER TABLE \"cone_upgrade\" RENAME TO \"cone\""),
        QStringLiteral("DELETE FROM sqlite_sequence WHERE name = 'cone'"),
        QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT 'cone', m FROM (SELECT max(seq) AS m FROM "
                       "(SELECT seq FROM temp.\"cone_sequence\" UNION ALL SELECT max(\"ID\") FROM \"cone\")) "
                       "WHERE m IS NOT NULL"),
        QStringLiteral("DROP TABLE temp.\"cone_sequence\""),
        QStringLiteral("PRAGMA user_version = 2"),
        QStringLiteral("COMMIT"),
    };
    // Each step runs on a fresh query. On the first failure the pending one is finished and
    // ROLLBACK undoes every step before it.
    for (const QString& step : steps) {
        QSqlQuery s(db);
        if (!s.exec(step)) {
            s.finish();
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            return false;
        }
    }
    return true;
}

}  // namespace

// Qt keeps connections by name, process-wide: each object's name is its address, unique while it lives
// (the destructor removes the connection).
Database::Database() : connectionName_(QStringLiteral("conedb-%1").arg(reinterpret_cast<quintptr>(this), 0, 16)) {}

// Closing here also removes the named connection from Qt's process-wide registry.
Database::~Database() { close(); }

QSqlDatabase Database::sqlDatabase() const {
    if (!open_) return QSqlDatabase();
    // The false argument only looks up the connection; it never opens one that is closed.
    return QSqlDatabase::database(connectionName_, false);
}

bool Database::isOpen() const { return open_; }

// Always returns false, so a failing member can write `return fail(...)`.
bool Database::fail(const QString& text) {
    lastError_ = text;
    return false;
}

bool Database::open(const QString& path, int busyTimeoutMs) {
    // Any earlier connection goes first. path_ is recorded even when the open then fails, so
    // path() names the file that was tried.
    close();
    path_ = path;
    lastError_.clear();
    openError_ = OpenError::None;

    const QFileInfo info(path);
    if (!info.exists()) {
        openError_ = OpenError::Missing;
        return fail(QStringLiteral("The cone database %1 does not exist.").arg(path));
    }
    if (!info.isFile()) {
        openError_ = OpenError::CannotOpen;
        return fail(QStringLiteral("The cone database %1 is not a file.").arg(path));
    }

    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
        // mode=rw: an existing file is opened for reading and writing, a missing one is never created.
        const QByteArray uri = QByteArray("file:") + QUrl::toPercentEncoding(info.absoluteFilePath(), "/") + "?mode=rw";
        db.setDatabaseName(QString::fromLatin1(uri));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
        if (!db.open()) {
            openError_ = OpenError::CannotOpen;
            failure = db.lastError().text();
        } else {
            QSqlQuery q(db);
            // The first read of the file: an SQLite file that is not a database only fails here,
            // not in db.open().
            if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_schema"))) {
                // Native code 26 is SQLite's SQLITE_NOTADB; any other failure counts as a file
                // that cannot be opened.
                const bool notDb = q.lastError().nativeErrorCode() == QLatin1String("26");
                openError_ = notDb ? OpenError::NotADatabase : OpenError::CannotOpen;
                failure = notDb ? QStringLiteral("the file is not a database") : sqlError(q);
            }
            for (const TableColumns& table : expectedTables()) {
                // Checked at the top, so a failure of the schema read or of an earlier table stops
                // the loop before the next table.
                if (openError_ != OpenError::None) break;
                QSqlQuery tableInfo(db);
                tableInfo.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
                tableInfo.addBindValue(QString::fromLatin1(table.table));
                if (!tableInfo.exec()) {
                    openError_ = OpenError::CannotOpen;
                    failure = sqlError(tableInfo);
                    break;
                }
                QStringList columns;
                while (tableInfo.next()) columns << tableInfo.value(0).toString();
                QString missing;
                if (columns.isEmpty()) missing = QStringLiteral("table %1 is missing").arg(QLatin1String(table.table));
                for (const char* column : table.columns) {
                    // Only the first missing table or column is reported; later ones are still
                    // looped over but change nothing.
                    if (missing.isEmpty() && !columns.contains(QLatin1String(column), Qt::CaseInsensitive))
                        missing = QStringLiteral("column %1 of table %2 is missing")
                                      .arg(QLatin1String(column), QLatin1String(table.table));
                }
                if (!missing.isEmpty()) {
                    openError_ = OpenError::NotConeDatabase;
                    failure = QStringLiteral("it is not a cone database (%1)").arg(missing);
                }
            }
            if (openError_ == OpenError::None) {
                QSqlQuery version(db);
                const int fileVersion =
                    version.exec(QStringLiteral("PRAGMA user_version")) && version.next() ? version.value(0).toInt() : 0;
                version.finish();
                q.finish();  // the rebuild below needs no statement pending on the schema
                if (fileVersion > kSchemaVersion) {
                    openError_ = OpenError::NewerSchema;
                    failure = QStringLiteral("it was written by a newer version of the programs");
                } else if (fileVersion < 2) {
                    // A file that cannot be brought up to date now (read-only, held by the other
                    // program) still opens; only a serial beyond 16 bits is then refused by the file.
                    upgradeSerialColumn(db);
                }
            }
            if (openError_ == OpenError::None) {
                QSqlQuery keys(db);
                // Only after the upgrade: with foreign keys enforced, dropping "cone" while detail
                // rows point at it would fail or remove those rows.
                keys.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
            }
        }
        // Closing the connection while still in this scope lets removeDatabase below discard it
        // completely.
        if (openError_ != OpenError::None) db.close();
    }
    if (openError_ != OpenError::None) {
        QSqlDatabase::removeDatabase(connectionName_);
        return fail(QStringLiteral("The cone database %1 cannot be opened: %2.").arg(path, failure));
    }
    open_ = true;
    return true;
}

void Database::close() {
    // Safe to call more than once; a Database that never opened does nothing.
    if (!open_) return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
    open_ = false;
}

bool Database::begin() {
    // Checked first so that every transaction starts on an open connection; later steps use
    // sqlDatabase() without checking again.
    if (!open_) return fail(QStringLiteral("The cone database is not open."));
    QSqlQuery q(sqlDatabase());
    // IMMEDIATE: take the write lock at once (waiting for the other program), so that a transaction
    // never has to give up halfway for a lock.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) return fail(sqlError(q));
    return true;
}

bool Database::commit() {
    QSqlQuery q(sqlDatabase());
    // A failed COMMIT (for example SQLITE_BUSY) can leave the transaction open, so it is rolled
    // back before reporting the error.
    if (!q.exec(QStringLiteral("COMMIT"))) {
        const QString text = sqlError(q);
        rollback();
        return fail(text);
    }
    return true;
}

void Database::rollback() {
    QSqlQuery q(sqlDatabase());
    // The result is not checked: rollback only follows a failure already recorded in lastError_.
    q.exec(QStringLiteral("ROLLBACK"));
}

template <class Row, class Read>
Rows<Row> Database::selectRows(const QString& sql, const QVariantList& values, Read read, const QString& countSql) {
    lastError_.clear();
    Rows<Row> rows;
    if (!open_) {
        fail(QStringLiteral("The cone database is not open."));
        rows.error = lastError_;
        return rows;
    }
    if (!countSql.isEmpty()) {
        QSqlQuery count(sqlDatabase());
        // Forward-only keeps the driver from caching all the rows it has stepped past.
        count.setForwardOnly(true);
        count.prepare(countSql);
        for (const QVariant& v : values) count.addBindValue(v);
        // A count that fails only costs the single allocation; the read itself says what is wrong.
        if (count.exec() && count.next()) rows.reserve(static_cast<size_t>(std::max(0, count.value(0).toInt())));
    }
    QSqlQuery q(sqlDatabase());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec()) {
        fail(sqlError(q));
        rows.error = lastError_;
        return rows;
    }
    while (q.next()) rows.push_back(read(q));
    // next() ends the same way at the last row and at a page it cannot read: only the error tells.
    if (q.lastError().isValid()) {
        fail(sqlError(q));
        rows.clear();
        rows.error = lastError_;
    }
    return rows;
}

template <class Row>
Found<Row> Database::first(Rows<Row> rows) {
    // `rows` comes by value, so the front row can be moved out instead of copied.
    Found<Row> found;
    found.error = rows.error;
    // The error is copied even when rows are present; a failed read has cleared its rows and so
    // leaves found empty with ok() false.
    if (!rows.empty()) found = std::move(rows.front());
    return found;
}

// --- cones ---------------------------------------------------------------------------------------

Rows<Cone> Database::conesInUse() {
    // No parameters; kConeInUseFilter is constant text, so concatenating it adds no input to the
    // SQL.
    return selectRows<Cone>(
        coneSelect() + QStringLiteral("WHERE ") + QLatin1String(kConeInUseFilter) + QStringLiteral(" ORDER BY \"ID\""),
        {}, readCone);
}

Found<Cone> Database::cone(int id) {
    // No DELETED filter: a deleted cone is still found, which compareStored needs to tell Deleted
    // from missing.
    return first(selectRows<Cone>(coneSelect() + QStringLiteral("WHERE \"ID\" = ?"), {id}, readCone));
}

Found<Cone> Database::coneInUseBySerial(int serial) {
    return first(
        selectRows<Cone>(coneSelect() + QStringLiteral("WHERE \"SERIAL\" = ? AND ") + QLatin1String(kConeInUseFilter) +
                             QStringLiteral(" ORDER BY \"ID\" LIMIT 1"),
                         {serial}, readCone));
}

// Unlike the Rows reads, this returns a plain bool: false both for no cone in use and for a failed
// read, told apart by lastError().
bool Database::hasConeInUse() {
    lastError_.clear();
    if (!open_) return fail(QStringLiteral("The cone database is not open."));
    QSqlQuery q(sqlDatabase());
    if (!q.exec(QStringLiteral("SELECT EXISTS (SELECT 1 FROM \"cone\" WHERE ") + QLatin1String(kConeInUseFilter) +
                QStringLiteral(")")) ||
        !q.next())
        return fail(sqlError(q));
    return q.value(0).toInt() != 0;
}

bool Database::nameInUse(const QString& name, int exceptId) {
    // A read that fails gives no rows, so the answer is false with lastError() set; the list only
    // holds cones not deleted, so a deleted cone's name counts as free.
    const Rows<Cone> cones = conesInUse();
    for (const Cone& c : cones) {
        // exceptId lets an edited cone keep its own name; the default -1 matches no ID.
        if (c.id != exceptId && c.name.compare(name, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

namespace {
QString checkConeTexts(const Cone& c) {
    // An empty return means both texts fit. The limits are counted in QString characters.
    if (c.name.size() > kNameWidth)
        return QStringLiteral("The cone name may have at most %1 characters.").arg(kNameWidth);
    if (c.type.size() > kTypeWidth)
        return QStringLiteral("The cone type may have at most %1 characters.").arg(kTypeWidth);
    return {};
}
}  // namespace

std::optional<int> Database::addCone(const Cone& cone, const std::optional<NewSync>& sync) {
    lastError_.clear();
    if (const QString refused = checkConeTexts(cone); !refused.isEmpty()) {
        fail(refused);
        return std::nullopt;
    }
    // Everything from here to the commit is one transaction; each failure below rolls back the
    // cone row and any detail rows already added.
    if (!begin()) return std::nullopt;
    int id = 0;
    {
        QSqlQuery q(sqlDatabase());
        QStringList marks;
        // 5 plus the size of kConeDoubles placeholders, one for each column of coneDataColumns;
        // both counts derive from the same table.
        for (int i = 0; i < 5 + int(std::size(kConeDoubles)); ++i) marks << QStringLiteral("?");
        q.prepare(QStringLiteral("INSERT INTO \"cone\" (") + coneDataColumns() + QStringLiteral(") VALUES (") +
                  marks.join(QLatin1Char(',')) + QStringLiteral(")"));
        bindConeData(q, cone);
        if (!q.exec()) {
            fail(sqlError(q));
            rollback();
            return std::nullopt;
        }
        // The new ID comes from SQLite's last insert rowid on this connection and is needed for
        // the detail rows that follow.
        id = q.lastInsertId().toInt();

        QSqlQuery service(sqlDatabase());
        service.prepare(QStringLiteral("INSERT INTO \"cone_2\" (\"ID_CONE\",\"DATES\",\"RANGES\") VALUES (?,?,?)"));
        service.addBindValue(id);
        // The first service and the first calibration take the date of purchase; without one both
        // dates are NULL.
        service.addBindValue(toVariant(cone.data));
        service.addBindValue(QString::fromLatin1(kFirstServiceText));
        QSqlQuery calibration(sqlDatabase());
        calibration.prepare(
            QStringLiteral("INSERT INTO \"cone_3\" (\"ID_CONE\",\"DATEK\",\"LENGTH\") VALUES (?,?,NULL)"));
        calibration.addBindValue(id);
        calibration.addBindValue(toVariant(cone.data));
        for (QSqlQuery* step : {&service, &calibration}) {
            if (!step->exec()) {
                fail(sqlError(*step));
                rollback();
                return std::nullopt;
            }
        }
        // insertSync records its own error, so only the rollback is left to do here.
        if (sync && !insertSync(id, *sync)) {
            rollback();
            return std::nullopt;
        }
    }
    // commit() rolls back itself when it fails.
    if (!commit()) return std::nullopt;
    return id;
}

bool Database::updateCone(const Cone& cone, const std::optional<NewSync>& sync) {
    lastError_.clear();
    if (const QString refused = checkConeTexts(cone); !refused.isEmpty()) return fail(refused);
    if (!begin()) return false;
    // Built once on first use: all 27 data columns without quotes, including DELETED and the four
    // length counters, so this writes every stored field of `cone`.
    static const QStringList allColumns = [] {
        QStringList names;
        for (const QString& column : coneDataColumns().split(QLatin1Char(','))) names << column.mid(1, column.size() - 2);
        return names;
    }();
    if (!writeConeColumns(cone.id, cone, allColumns) || (sync && !insertSync(cone.id, *sync))) {
        rollback();
        return false;
    }
    return commit();
}

bool Database::writeConeColumns(int id, const Cone& values, const QStringList& columns) {
    // Nothing to write counts as success and touches no row; editCone can then add just a
    // synchronisation.
    if (columns.isEmpty()) return true;
    QStringList sets;
    for (const QString& column : columns) sets << quoted(column.toLatin1().constData()) + QStringLiteral(" = ?");
    QSqlQuery q(sqlDatabase());
    q.prepare(QStringLiteral("UPDATE \"cone\" SET ") + sets.join(QLatin1Char(',')) +
              QStringLiteral(" WHERE \"ID\" = ?"));
    for (const QString& column : columns) q.addBindValue(coneColumnValue(values, column));
    q.addBindValue(id);
    // Values are bound in the order of `columns`, matching the SET list, with the ID last for the
    // WHERE clause.
    if (!q.exec()) return fail(sqlError(q));
    // A count other than 1 means no row has this ID; the caller's rollback then undoes the rest of
    // its transaction.
    if (q.numRowsAffected() != 1) return fail(QStringLiteral("Cone %1 is not in the database.").arg(id));
    return true;
}

const QStringList& coneEditColumns() {
    // Built once on first use: NAME, TYPE, SERIAL, USBCONE and the 18 doubles other than the
    // counters, 22 columns in all.
    static const QStringList columns = [] {
        QStringList names = {QStringLiteral("NAME"), QStringLiteral("TYPE"), QStringLiteral("SERIAL"),
                             QStringLiteral("USBCONE")};
        for (const DoubleColumn& c : kConeDoubles) {
            const QLatin1String name(c.name);
            if (name != QLatin1String("SDS") && name != QLatin1String("SDSOK") && name != QLatin1String("SDSNK") &&
                name != QLatin1String("NPPK"))
                names << name;
        }
        return names;
    }();
    return columns;
}

QStringList differingColumns(const Cone& a, const Cone& b, const QStringList& columns) {
    QStringList differing;
    for (const QString& column : columns) {
        // The same QVariant conversion as the writes, so a column compares exactly as it would be
        // stored.
        const QVariant x = coneColumnValue(a, column), y = coneColumnValue(b, column);
        // A null double compares equal to 0 as a QVariant: nulls are told apart first.
        if (x.isNull() != y.isNull() || (!x.isNull() && x != y)) differing << column;
    }
    return differing;
}

StoredCone Database::compareStored(const Cone& read) {
    StoredCone found;
    // Runs on the caller's connection; inside editCone this read belongs to the write transaction.
    const Found<Cone> now = cone(read.id);
    // lastError_ was set by the failed read, and the state tells the caller to look there.
    if (!now.ok()) {
        found.state = StoredCone::State::Failed;
        return found;
    }
    if (!now || now->deleted) {
        found.state = StoredCone::State::Deleted;
        // A row marked deleted is passed back; a row no longer stored leaves `stored` at its
        // defaults.
        if (now) found.stored = *now;
        return found;
    }
    found.stored = *now;
    // Only edit columns are compared, so a test that ended since (the counters) does not count as
    // a change.
    found.changed = differingColumns(read, *now, coneEditColumns());
    found.state = found.changed.isEmpty() ? StoredCone::State::AsRead : StoredCone::State::Changed;
    return found;
}

StoredCone Database::storedSince(const Cone& read) {
    lastError_.clear();
    return compareStored(read);
}

StoredCone Database::editCone(const Cone& read, const Cone& edited, const QStringList& columns,
                              const std::optional<NewSync>& sync) {
    lastError_.clear();
    StoredCone failed;
    failed.state = StoredCone::State::Failed;
    for (const QString& column : columns)
        if (!coneEditColumns().contains(column)) {
            fail(QStringLiteral("An edit of a cone does not write column %1.").arg(column));
            return failed;
        }
    // The texts of `edited` are checked as a whole, even when NAME or TYPE is not among the
    // columns written.
    if (const QString refused = checkConeTexts(edited); !refused.isEmpty()) {
        fail(refused);
        return failed;
    }
    // The comparison and the write in one transaction: nothing changes the cone between them.
    if (!begin()) return failed;
    StoredCone found = compareStored(read);
    // Changed, Deleted or Failed: nothing has been written, and the found state goes back with the
    // reason from the read kept across the rollback.
    if (found.state != StoredCone::State::AsRead) {
        const QString error = lastError_;
        rollback();
        lastError_ = error;
        return found;
    }
    if (!writeConeColumns(read.id, edited, columns) || (sync && !insertSync(read.id, *sync))) {
        rollback();
        return failed;
    }
    if (!commit()) return failed;
    // The AsRead result holds the row as compared before the write, not the edited values.
    return found;
}

bool Database::deleteCone(int id) {
    lastError_.clear();
    if (!open_) return fail(QStringLiteral("The cone database is not open."));
    QSqlQuery q(sqlDatabase());
    // A single statement, so no transaction is needed; detail rows are left as they are.
    q.prepare(QStringLiteral("UPDATE \"cone\" SET \"DELETED\" = 1 WHERE \"ID\" = ?"));
    q.addBindValue(id);
    if (!q.exec()) return fail(sqlError(q));
    // SQLite counts a row the UPDATE matched even when DELETED already was 1, so deleting a cone
    // twice still succeeds.
    if (q.numRowsAffected() != 1) return fail(QStringLiteral("Cone %1 is not in the database.").arg(id));
    return true;
}

// --- tests ---------------------------------------------------------------------------------------

Rows<TestRow> Database::selectZeroReadings(const QString& sql, const QVariantList& values, const QString& countSql) {
    lastError_.clear();
    Rows<TestRow> rows;
    // Null when closed or when the driver is not SQLite; both are reported as not open.
    sqlite3* handle = open_ ? sqliteHandle(sqlDatabase()) : nullptr;
    if (!handle) {
        fail(QStringLiteral("The cone database is not open."));
        rows.error = lastError_;
        return rows;
    }
    if (!countSql.isEmpty()) {
        // The count uses the same parameters as the read, so its SQL must take them in the same
        // order.
        Statement count(handle, countSql, values);
        // A count that fails only costs the single allocation; the read itself says what is wrong.
        if (count.next()) rows.reserve(size_t(std::max(0, count.integer(0))));
    }
    Statement q(handle, sql, values);
    QByteArray lastBytes;
    QString lastOperator;
    while (q.next()) {
        // emplace_back constructs the row in place in the space reserved by the count.
        TestRow& r = rows.emplace_back();
        r.id = q.integer(0);
        r.coneId = q.integer(1);
        r.date = q.number(2);
        r.length = q.number(3);
        // lastBytes and lastOperator live across the loop, so consecutive rows by the same
        // operator share one string.
        r.operatorName = q.text(4, lastBytes, lastOperator);
        r.zeroQc = q.number(5);
        r.zeroFs = q.number(6);
        r.zeroU = q.number(7);
    }
    // A page it cannot read ends the rows as the last row does: only the failure tells.
    if (q.failed()) {
        fail(q.error());
        rows.clear();
        rows.error = lastError_;
    }
    return rows;
}

Rows<TestRow> Database::tests(int coneId) {
    // Read through the Qt driver; the count lets a cone's thousands of tests go into one
    // allocation.
    return selectRows<TestRow>(QStringLiteral("SELECT ") + kTestColumns +
                                   QStringLiteral(" FROM \"cone_1\" WHERE \"ID_CONE\" = ? ORDER BY \"ID\""),
                               {coneId}, readTest,
                               QStringLiteral("SELECT count(*) FROM \"cone_1\" WHERE \"ID_CONE\" = ?"));
}

double Database::lastCalibrationDate(int coneId) {
    lastError_.clear();
    if (!open_) {
        fail(QStringLiteral("The cone database is not open."));
        return 0;
    }
    QSqlQuery q(sqlDatabase());
    // max() yields one row even without calibrations, holding NULL in that case.
    q.prepare(QStringLiteral("SELECT max(\"DATEK\") FROM \"cone_3\" WHERE \"ID_CONE\" = ?"));
    q.addBindValue(coneId);
    if (!q.exec() || !q.next()) {
        fail(sqlError(q));
        return 0;
    }
    // No calibration gives 0, the day number of 30 December 1899.
    return q.value(0).isNull() ? 0.0 : q.value(0).toDouble();
}

QString Database::zeroReadingsSql() {
    // The two ? take the cone ID twice, first for the test rows and then for the calibration
    // subquery. The comparison is strict: with a last DATEK of 45000.25, a test dated 45000.25 is
    // left out and one dated 45000.3 is read. Without a calibration every test dated after day 0
    // is read.
    return QStringLiteral("SELECT ") + kTestColumns +
           QStringLiteral(
               " FROM \"cone_1\" WHERE \"ID_CONE\" = ? AND \"DATE\" > "
               "COALESCE((SELECT max(\"DATEK\") FROM \"cone_3\" WHERE \"ID_CONE\" = ?), 0) "
               "ORDER BY \"DATE\"");
}

Rows<TestRow> Database::zeroReadings(int coneId) {
    // The count repeats the WHERE clause of zeroReadingsSql without ORDER BY; both must select the
    // same rows for the reservation to fit.
    return selectZeroReadings(
        zeroReadingsSql(), {coneId, coneId},
        QStringLiteral("SELECT count(*) FROM \"cone_1\" WHERE \"ID_CONE\" = ? AND \"DATE\" > "
                       "COALESCE((SELECT max(\"DATEK\") FROM \"cone_3\" WHERE \"ID_CONE\" = ?), 0)"));
}

Rows<TestRow> Database::zeroReadingsSince(int coneId, double after) {
    // No count query, so the vector grows as the rows come.
    return selectZeroReadings(
        QStringLiteral("SELECT ") + kTestColumns +
            QStringLiteral(" FROM \"cone_1\" WHERE \"ID_CONE\" = ? AND \"DATE\" > ? ORDER BY \"DATE\""),
        {coneId, after});
}

bool Database::recordTestEnd(int coneId, const TestEnd& test) {
    lastError_.clear();
    // A NaN or infinite length would be added to three counters; such a test is refused before any
    // transaction starts.
    if (!std::isfinite(test.lengthM) || !std::isfinite(test.startDate))
        return fail(QStringLiteral("The test's length or date is not a number."));
    if (!begin()) return false;
    {
        QSqlQuery update(sqlDatabase());
        // A NULL counter is taken as 0. For example SDS 100, SDSOK 20 and SDSNK 1480 with a 12.5 m
        // test become 112.5, 32.5 and 1467.5.
        update.prepare(QStringLiteral(
            "UPDATE \"cone\" SET \"SDS\" = COALESCE(\"SDS\", 0) + ?, \"SDSOK\" = COALESCE(\"SDSOK\", 0) + ?, "
            "\"SDSNK\" = COALESCE(\"SDSNK\", 0) - ? WHERE \"ID\" = ?"));
        update.addBindValue(test.lengthM);
        update.addBindValue(test.lengthM);
        update.addBindValue(test.lengthM);
        update.addBindValue(coneId);
        if (!update.exec()) {
            fail(sqlError(update));
            rollback();
            return false;
        }
        // There is no DELETED filter, so a deleted cone's counters still change; only an ID that
        // is not stored fails.
        if (update.numRowsAffected() != 1) {
            rollback();
            return fail(QStringLiteral("Cone %1 is not in the database.").arg(coneId));
        }
        QSqlQuery insert(sqlDatabase());
        insert.prepare(
            QStringLiteral("INSERT INTO \"cone_1\" (\"ID_CONE\",\"DATE\",\"DS\",\"OPERATOR\",\"ZEROTEST_QC(NA)\","
                           "\"ZEROTEST_FS(NB)\",\"ZEROTEST_U(NC)\") VALUES (?,?,?,?,?,?,?)"));
        insert.addBindValue(coneId);
        insert.addBindValue(test.startDate);
        insert.addBindValue(test.lengthM);
        // Cut rather than refused, unlike updateTest, so that the end of a field test is never
        // lost over a long name.
        insert.addBindValue(test.operatorName.left(kOperatorWidth));
        insert.addBindValue(test.zeroQc);
        insert.addBindValue(test.zeroFs);
        insert.addBindValue(test.zeroU);
        if (!insert.exec()) {
            fail(sqlError(insert));
            rollback();
            return false;
        }
    }
    return commit();
}

bool Database::updateTest(const TestRow& row) {
    // All six fields, in the table's column order.
    return updateTest(row, {TestField::Date, TestField::Length, TestField::Operator, TestField::ZeroQc,
                            TestField::ZeroFs, TestField::ZeroU});
}

bool Database::updateTest(const TestRow& row, const std::vector<TestField>& fields) {
    lastError_.clear();
    if (!open_) return fail(QStringLiteral("The cone database is not open."));
    // The operator's length is checked even when Operator is not among the fields written.
    if (row.operatorName.size() > kOperatorWidth)
        return fail(QStringLiteral("The operator's name may have at most %1 characters.").arg(kOperatorWidth));
    // No fields: success without touching the file or checking that the row exists.
    if (fields.empty()) return true;
    QStringList sets;
    QVariantList values;
    auto set = [&](const char* column, const QVariant& value) {
        sets << quoted(column) + QStringLiteral(" = ?");
        values << value;
    };
    // The SET clauses follow the order of `fields`, and `values` grows in step, so the binds below
    // line up.
    for (const TestField f : fields) {
        switch (f) {
        case TestField::Date: set("DATE", toVariant(row.date)); break;
        case TestField::Length: set("DS", toVariant(row.length)); break;
        case TestField::Operator: set("OPERATOR", nullableText(row.operatorName)); break;
        case TestField::ZeroQc: set("ZEROTEST_QC(NA)", toVariant(row.zeroQc)); break;
        case TestField::ZeroFs: set("ZEROTEST_FS(NB)", toVariant(row.zeroFs)); break;
        case TestField::ZeroU: set("ZEROTEST_U(NC)", toVariant(row.zeroU)); break;
        }
    }
    QSqlQuery q(sqlDatabase());
    q.prepare(QStringLiteral("UPDATE \"cone_1\" SET ") + sets.join(QLatin1Char(',')) +
              QStringLiteral(" WHERE \"ID\" = ?"));
    for (const QVariant& v : values) q.addBindValue(v);
    q.addBindValue(row.id);
    if (!q.exec()) return fail(sqlError(q));
    // No row with this ID, so nothing was changed.
    if (q.numRowsAffected() != 1) return fail(QStringLiteral("Test %1 is not in the database.").arg(row.id));
    return true;
}

bool Database::deleteTest(int testId) {
    lastError_.clear();
    if (!open_) return fail(QStringLiteral("The cone database is not open."));
    QSqlQuery q(sqlDatabase());
    q.prepare(QStringLiteral("DELETE FROM \"cone_1\" WHERE \"ID\" = ?"));
    q.addBindValue(testId);
    if (!q.exec()) return fail(sqlError(q));
    // A test ID that is not stored deletes nothing and still succeeds; the affected row count is
    // not checked.
    return true;
}

// --- services and calibrations -------------------------------------------------------------------

Rows<ServiceRow> Database::services(int coneId) {
    return selectRows<ServiceRow>(
        QStringLiteral(
            "SELECT \"ID\",\"ID_CONE\",\"DATES\",\"RANGES\" FROM \"cone_2\" WHERE \"ID_CONE\" = ? ORDER BY \"ID\""),
        {coneId}, [](const QSqlQuery& q) {
            return ServiceRow{q.value(0).toInt(), q.value(1).toInt(), optDouble(q.value(2)), q.value(3).toString()};
        });
}

bool Database::addService(int coneId, double date, const QString& text) {
    lastError_.clear();
    if (!open_) return fail(QStringLiteral("The cone database is not open."));
    QSqlQuery q(sqlDatabase());
    q.prepare(QStringLiteral("INSERT INTO \"cone_2\" (\"ID_CONE\",\"DATES\",\"RANGES\") VALUES (?,?,?)"));
    q.addBindValue(coneId);
    q.addBindValue(date);
    // The service text goes in as NULL when it is a null QString.
    q.addBindValue(nullableText(text));
    if (!q.exec()) return fail(sqlError(q));
    return true;
}

Rows<CalibrationRow> Database::calibrations(int coneId) {
    return selectRows<CalibrationRow>(
        QStringLiteral(
            "SELECT \"ID\",\"ID_CONE\",\"DATEK\",\"LENGTH\" FROM \"cone_3\" WHERE \"ID_CONE\" = ? ORDER BY \"ID\""),
        {coneId}, [](const QSqlQuery& q) {
            return CalibrationRow{q.value(0).toInt(), q.value(1).toInt(), optDouble(q.value(2)), optDouble(q.value(3))};
        });
}

bool Database::addCalibration(int coneId, double date) {
    lastError_.clear();
    if (!begin()) return false;
    {
        QSqlQuery last(sqlDatabase());
        // The last row by ID, not the latest date, decides the length.
        last.prepare(
            QStringLiteral("SELECT \"DATEK\" FROM \"cone_3\" WHERE \"ID_CONE\" = ? ORDER BY \"ID\" DESC LIMIT 1"));
        last.addBindValue(coneId);
        if (!last.exec()) {
            fail(sqlError(last));
            rollback();
            return false;
        }
        // Only the whole day of the last calibration is subtracted. Last DATEK 45000.75 and a new
        // date of 45030.5 give LENGTH 30.5; without a previous row LENGTH equals the date itself.
        const double lastDay = last.next() ? std::trunc(last.value(0).toDouble()) : 0.0;
        // The read is finished before the writes in the same transaction.
        last.finish();

        QSqlQuery insert(sqlDatabase());
        insert.prepare(QStringLiteral("INSERT INTO \"cone_3\" (\"ID_CONE\",\"DATEK\",\"LENGTH\") VALUES (?,?,?)"));
        insert.addBindValue(coneId);
        insert.addBindValue(date);
        insert.addBindValue(date - lastDay);
        QSqlQuery counters(sqlDatabase());
        // A NULL NPPK leaves SDSNK NULL too; SDSOK always restarts at 0.
        counters.prepare(QStringLiteral("UPDATE \"cone\" SET \"SDSOK\" = 0, \"SDSNK\" = \"NPPK\" WHERE \"ID\" = ?"));
        counters.addBindValue(coneId);
        for (QSqlQuery* step : {&insert, &counters}) {
            if (!step->exec()) {
                fail(sqlError(*step));
                rollback();
                return false;
            }
        }
        // Checked after both steps: a cone that is not stored also undoes the calibration row just
        // inserted.
        if (counters.numRowsAffected() != 1) {
            rollback();
            return fail(QStringLiteral("Cone %1 is not in the database.").arg(coneId));
        }
    }
    return commit();
}

// --- clock synchronisations ----------------------------------------------------------------------

Rows<SyncRow> Database::synchronizations(int coneId, bool newestFirst) {
    return selectRows<SyncRow>(
        QStringLiteral("SELECT \"ID\",\"ID_CONE\",\"DATE\",\"TIMEDIFFERENCE\" FROM \"cone_4\" WHERE \"ID_CONE\" = ? ") +
            (newestFirst ? QStringLiteral("ORDER BY \"DATE\" DESC, \"ID\" DESC")
                         : QStringLiteral("ORDER BY \"DATE\", \"ID\"")),
        {coneId}, readSync);
}

Rows<SyncRow> Database::synchronizationsNewestFirst(int coneId) { return synchronizations(coneId, true); }

Rows<SyncRow> Database::synchronizationsOldestFirst(int coneId) { return synchronizations(coneId, false); }

// Reads every synchronisation of the cone and keeps the first.
Found<SyncRow> Database::newestSynchronization(int coneId) { return first(synchronizationsNewestFirst(coneId)); }

Found<SyncRow> Database::oldestSynchronization(int coneId) { return first(synchronizationsOldestFirst(coneId)); }

bool Database::addSynchronization(int coneId, double date, OptDouble timeDifference) {
    lastError_.clear();
    // The open check is done here because insertSync does none; inside addCone, updateCone and
    // editCone begin() has already done it.
    if (!open_) return fail(QStringLiteral("The cone database is not open."));
    return insertSync(coneId, NewSync{date, timeDifference});
}

bool Database::insertSync(int coneId, const NewSync& sync) {
    // Runs in whatever transaction the caller has open, otherwise as a statement of its own.
    QSqlQuery q(sqlDatabase());
    q.prepare(QStringLiteral("INSERT INTO \"cone_4\" (\"ID_CONE\",\"DATE\",\"TIMEDIFFERENCE\") VALUES (?,?,?)"));
    q.addBindValue(coneId);
    q.addBindValue(sync.date);
    q.addBindValue(toVariant(sync.timeDifference));
    if (!q.exec()) return fail(sqlError(q));
    return true;
}

QStringList Database::queryPlan(const QString& sql, const QVariantList& values) {
    QStringList steps;
    for (QString& step : selectRows<QString>(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, values,
                                             [](const QSqlQuery& q) { return q.value(3).toString(); })) {
        steps << std::move(step);
    }
    return steps;
}

}  // namespace conedb

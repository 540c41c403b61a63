#pragma once
// The cone database: the register of cones (table "cone") and its four detail tables, tests with their
// zero readings ("cone_1"), services ("cone_2"), calibrations ("cone_3") and clock synchronisations
// ("cone_4"). The field logger and the cone database program share one file and use this class for
// every read and write of it.
//
// Date-times are day numbers (days since 1899-12-30, local wall-clock time; platform/DayDate.h).
// A cone is "in use" while its DELETED flag is 0; a deleted cone keeps its row and its detail rows but
// appears in no list.
//
// No member throws. A member that fails returns false / nothing and leaves the reason in lastError();
// lastError() is empty after a member that succeeded. A read returns Rows or Found, which carry the
// failure themselves, so that a table that cannot be read never passes for an empty one.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace conedb {

using OptDouble = std::optional<double>;

// Version 2 takes 32-bit serial numbers; a file of version 1 (16-bit serials) is brought up to it
// when it is opened.
inline constexpr int kSchemaVersion = 2;
inline constexpr int kNameWidth = 15;      // characters of cone.NAME
inline constexpr int kTypeWidth = 20;      // characters of cone.TYPE
inline constexpr int kOperatorWidth = 10;  // characters of cone_1.OPERATOR
inline constexpr int kDefaultBusyTimeoutMs = 5000;

// The words that refuse an operator's name longer than the cone database keeps of it (kOperatorWidth),
// naming the field or column it was typed into; nothing when it fits.
std::optional<QString> operatorNameRefusal(const QString& field, const QString& name);

// The condition that selects the cones in use; both programs filter with exactly this.
inline constexpr char kConeInUseFilter[] = "\"DELETED\" = 0";
// The text of the first service row written when a cone is added.
inline constexpr char kFirstServiceText[] = "Standard service by Terrava, all OK";

// The rows of a read. `error` is SQLite's reason when the read failed (a damaged page, a lost file,
// a lock held too long); the rows are then empty and stand for nothing.
template <class Row>
struct Rows : std::vector<Row> {
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The one row a look-up finds, nothing when there is none, or the failure of the read (`error`).
template <class Row>
struct Found : std::optional<Row> {
    using std::optional<Row>::optional;
    using std::optional<Row>::operator=;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The five tables and the columns each must have.
struct TableColumns {
    const char* table;
    std::vector<const char*> columns;
};
const std::vector<TableColumns>& expectedTables();

// One row of table "cone".
struct Cone {
    int id = 0;
    QString name;
    QString type;               // two-digit type code: kind, then 1 with memory / 0 without
    std::optional<int> serial;  // 32-bit; 9999 for a mechanical cone
    bool usbCone = false;
    bool deleted = false;
    OptDouble data;                                        // date of purchase
    OptDouble pr, lf, pp, ts, ta, ec;                      // ranges; null: no such channel
    OptDouble a, b, tar, sar;                              // area factors, tip and sleeve area
    OptDouble prsf, lfsf, ppsf, tssf, tasf, ecasf, ecbsf;  // scaling factors
    OptDouble sds, sdsok, sdsnk, nppk;                     // length counters [m]
};

// The values a new cone row starts with: A 1.0, B 0.001, TAR 10.0, SAR 150.0, NPPK 1500.0, SDS 0,
// SDSOK 0, SDSNK 1500.0, not deleted.
Cone newConeDefaults();

// The kind and memory digit of a type code ("21": kind 2, with memory). Nothing when the code is not a
// two-character integer of two digits.
struct ConeKind {
    int kind = 0;
    int memory = 0;
};
std::optional<ConeKind> parseConeType(const QString& type);
// The text shown for a type code: "Classic cone", "ORVA cone", "Cable cone", "Mechanical cone", with
// " with memory" appended for memory digit 1; "Not set" when the code is not a two-character integer.
QString coneTypeText(const QString& type);

// The decimals of the zero readings (NA in MPa, NB and NC in kPa) as the field logger's test file
// keeps them; both programs show the zero readings with these.
inline constexpr int kZeroQcDecimals = 4;
inline constexpr int kZeroFsDecimals = 1;
inline constexpr int kZeroUDecimals = 1;

// One row of table "cone_1": a recorded test and the zero readings of its start zero test.
struct TestRow {
    int id = 0;
    int coneId = 0;
    OptDouble date;    // start of the test
    OptDouble length;  // DS [m]
    QString operatorName;
    OptDouble zeroQc;  // "ZEROTEST_QC(NA)"
    OptDouble zeroFs;  // "ZEROTEST_FS(NB)"
    OptDouble zeroU;   // "ZEROTEST_U(NC)"
};

// What the field logger records when a test ends.
struct TestEnd {
    QString operatorName;  // cut to kOperatorWidth characters
    double startDate = 0;  // day number of the start of the test
    double lengthM = 0;    // length of the test [m]
    double zeroQc = 0, zeroFs = 0, zeroU = 0;
};

struct ServiceRow {
    int id = 0;
    int coneId = 0;
    OptDouble date;  // DATES
    QString text;    // RANGES
};

struct CalibrationRow {
    int id = 0;
    int coneId = 0;
    OptDouble date;    // DATEK
    OptDouble length;  // LENGTH: days since the previous calibration; null for the first
};

struct SyncRow {
    int id = 0;
    int coneId = 0;
    OptDouble date;            // moment of the synchronisation
    OptDouble timeDifference;  // seconds, computer's clock minus the cone's; null when the cone was added
};

// A clock synchronisation written together with a cone (adding or editing a memory cone).
struct NewSync {
    double date = 0;
    OptDouble timeDifference;
};

// The columns of "cone" an edit of a cone writes: NAME, TYPE, SERIAL, USBCONE, DATA, the ranges, the
// area factors and areas, the scaling factors. Not ID, DELETED (deleting) nor the length counters SDS,
// SDSOK, SDSNK and NPPK (the end of a test and a new calibration change them).
const QStringList& coneEditColumns();
// The columns among `columns` in which two rows of a cone hold different values (a null differs from
// every number).
QStringList differingColumns(const Cone& a, const Cone& b, const QStringList& columns);

// What an edit of a cone finds stored, compared with the row it started from.
struct StoredCone {
    enum class State {
        AsRead,   // every edit column holds what the editor read
        Changed,  // changed elsewhere since: `changed` names the edit columns that hold other values
        Deleted,  // deleted elsewhere since, or no longer in the file
        Failed,   // the cone could not be read or written (lastError())
    };
    State state = State::AsRead;
    QStringList changed;
    Cone stored;  // Changed, Deleted: the row as it is stored now (Deleted: when it is still there)
};

// The columns of a test row a correction writes, in the table's order (DATE .. "ZEROTEST_U(NC)").
enum class TestField { Date, Length, Operator, ZeroQc, ZeroFs, ZeroU };

enum class OpenError {
    None,
    Missing,          // the file does not exist (it is never created)
    CannotOpen,       // the file exists but cannot be opened for reading and writing
    NotADatabase,     // the file is not an SQLite database
    NotConeDatabase,  // a database without the cone tables
    NewerSchema,      // written by a newer version of the programs
};

class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing cone database for reading and writing, waiting up to busyTimeoutMs whenever
    // the other program holds a lock. Checks that the file is a database with the five tables and
    // their columns; when it is not, nothing stays open and openError()/lastError() say why.
    bool open(const QString& path, int busyTimeoutMs = kDefaultBusyTimeoutMs);
    // Closes the connection. A Database that outlives the application object must be closed before
    // the application object ends (Qt's connection registry goes with it).
    void close();
    bool isOpen() const;
    const QString& path() const { return path_; }
    OpenError openError() const { return openError_; }
    const QString& lastError() const { return lastError_; }
    // The Qt connection (for table models); invalid while closed.
    QSqlDatabase sqlDatabase() const;
    const QString& connectionName() const { return connectionName_; }

    // Cones.
    Rows<Cone> conesInUse();                      // not deleted, in ID order
    Found<Cone> cone(int id);                     // deleted or not
    Found<Cone> coneInUseBySerial(int serial);    // the first in ID order
    // True when at least one cone is in use; false also on an error (see lastError()).
    bool hasConeInUse();
    // True when a cone in use other than exceptId has this name, compared without regard to case.
    bool nameInUse(const QString& name, int exceptId = -1);
    // Adds a cone with its first service (dated with the date of purchase, kFirstServiceText), its
    // first calibration (dated with the date of purchase, no length) and, for a memory cone whose
    // clock was set, its first synchronisation, all in one transaction. Returns the new ID.
    // A name or type longer than its column is refused.
    std::optional<int> addCone(const Cone& cone, const std::optional<NewSync>& sync = std::nullopt);
    // Writes every field of the cone (and a synchronisation row) in one transaction.
    bool updateCone(const Cone& cone, const std::optional<NewSync>& sync = std::nullopt);
    // The cone `read` as it is stored now: AsRead, Changed (with the edit columns that hold other values,
    // the counters left out), Deleted or Failed.
    StoredCone storedSince(const Cone& read);
    // An edit of cone `read`: writes the columns `columns` (edit columns only) of `edited` and the
    // synchronisation row, in one transaction, only while the cone is stored as `read` in every edit
    // column and is not deleted. Otherwise nothing is written and the state says what was found.
    // AsRead once written; Failed (lastError()) when the write failed or a column is no edit column.
    StoredCone editCone(const Cone& read, const Cone& edited, const QStringList& columns,
                        const std::optional<NewSync>& sync = std::nullopt);
    // Marks the cone deleted; its rows stay.
    bool deleteCone(int id);

    // Tests.
    Rows<TestRow> tests(int coneId);  // in ID order
    // The latest calibration date of the cone, 0 (30 December 1899) when it has none.
    double lastCalibrationDate(int coneId);
    // The tests of the cone dated strictly after `after`, oldest first.
    Rows<TestRow> zeroReadingsSince(int coneId, double after);
    // The tests of the cone dated strictly after its latest calibration (all of them without one),
    // oldest first.
    Rows<TestRow> zeroReadings(int coneId);
    // The end of a test: adds the length to SDS and SDSOK, subtracts it from SDSNK and adds the test
    // row, in one transaction. The operator's name is cut to its column width.
    bool recordTestEnd(int coneId, const TestEnd& test);
    // Corrects the date, length, operator and zero readings of a test row; removes a test row.
    bool updateTest(const TestRow& row);
    // Corrects the given fields of a test row alone; its other columns keep what is stored.
    bool updateTest(const TestRow& row, const std::vector<TestField>& fields);
    bool deleteTest(int testId);

    // Services and calibrations (in ID order).
    Rows<ServiceRow> services(int coneId);
    bool addService(int coneId, double date, const QString& text);
    Rows<CalibrationRow> calibrations(int coneId);
    // A new calibration: LENGTH = date - whole day of the date of the cone's last calibration row (0
    // without one); SDSOK := 0 and SDSNK := NPPK. One transaction.
    bool addCalibration(int coneId, double date);

    // Clock synchronisations.
    Rows<SyncRow> synchronizationsNewestFirst(int coneId);
    Rows<SyncRow> synchronizationsOldestFirst(int coneId);
    Found<SyncRow> newestSynchronization(int coneId);
    Found<SyncRow> oldestSynchronization(int coneId);
    bool addSynchronization(int coneId, double date, OptDouble timeDifference);

    // The SQL of the zero-readings query (parameters: cone ID twice) and its query plan, one line per
    // step, as SQLite reports it.
    static QString zeroReadingsSql();
    QStringList queryPlan(const QString& sql, const QVariantList& values);

private:
    Rows<SyncRow> synchronizations(int coneId, bool newestFirst);
    // Runs a SELECT with its parameters and turns every row into a Row through `read`; no rows and the
    // failure (also in lastError()) when the database is not open or the query fails, before its first
    // row or after some. `countSql` (same parameters), when given, counts the rows first, so that a
    // cone's thousands of tests are read into one allocation. Defined where it is used.
    template <class Row, class Read>
    Rows<Row> selectRows(const QString& sql, const QVariantList& values, Read read, const QString& countSql = {});
    // selectRows for the zero readings (rows of "cone_1": ID, ID_CONE, DATE, DS, OPERATOR and the three
    // readings), straight from SQLite on the same connection: the drift window reads a busy cone's tens
    // of thousands on every refresh, in well under half the time the Qt driver takes. The tests in ID
    // order, which SQLite sorts, gain nothing from it and are read through the driver.
    Rows<TestRow> selectZeroReadings(const QString& sql, const QVariantList& values, const QString& countSql = {});
    template <class Row>
    Found<Row> first(Rows<Row> rows);
    // Adds the synchronisation row of a cone (inside the caller's transaction, when there is one).
    bool insertSync(int coneId, const NewSync& sync);
    // Writes `columns` (named without quotes) of cone `id` with their values in `values`, inside the
    // caller's transaction; false (lastError()) when the write failed or no such cone is stored.
    bool writeConeColumns(int id, const Cone& values, const QStringList& columns);
    // Reads the cone inside the transaction that then writes it (storedSince's comparison).
    StoredCone compareStored(const Cone& read);
    bool begin();
    bool commit();
    void rollback();
    bool fail(const QString& text);

    QString connectionName_;
    QString path_;
    QString lastError_;
    OpenError openError_ = OpenError::None;
    bool open_ = false;
};

}  // namespace conedb

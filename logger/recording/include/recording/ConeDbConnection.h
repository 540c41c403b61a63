#pragma once
// The field logger's data module: its one connection to the cone database, the set-up on the first
// run after an installation, the clock-synchronisation look-up of the memory-cone wizard, the records
// the device link's clock synchronisation reads and writes, and the start of the cone database program.
//
// Windows are reached through the connection's hooks, which the program sets at start-up
// (installConeDbWindows() in ConeBackupWindow.h); without them the data module runs without windows: the
// restore window counts as closed without a choice, and the cone database program is started with
// QProcess.
#include "conedb/ConeDatabase.h"
#include "conelink/SyncRecords.h"

#include <QString>
#include <functional>
#include <optional>

namespace recording {

struct ConeDbHooks {
    // Shows the restore window modally; true when a copy or the empty database was put in place.
    std::function<bool()> showBackupWindow;
    // Starts a program without waiting for it; true when it started.
    std::function<bool(const QString& program)> startProgram;
    // Minimises the field logger's windows.
    std::function<void()> minimizeApplication;
};
enum class StartUpResult {
    Ready,        // connected, at least one cone in use
    NoConeInUse,  // connected; the user was sent to the cone database program
    Failed,       // no usable database; the user was told why and the program should end
};

class ConeDbConnection : public conelink::SyncRecords {
public:
    // The first run after an installation, then the connection (Part of the program's start-up):
    //  - first run without a live database: the empty database is copied into place;
    //  - first run with a live database: it is saved as "_Before last installation .kdb" in the backup
    //    folder and the restore window lets the user choose a copy or the empty database;
    //  - a database that cannot be opened is reported, the restore window is shown and the database
    //    opened again; when that fails as well the user is told why and the result is Failed;
    //  - with no cone in use, "Please update your cone data." and StartConeDatabase().
    StartUpResult DataModuleCreate(bool firstRun);

    // True when the connected file holds the cone tables (it was checked when it was opened).
    bool TestOpenTables();
    // Connects when not connected; false (the reason in lastError()) when that fails. Nothing is
    // shown: the callers decide what to say.
    bool OpenConeTables();
    // Disconnects, so that the cone database program can take the file.
    void CloseConeTables();
    bool connected() const { return db_.isOpen(); }
    QString lastError() const { return lastError_.isEmpty() ? db_.lastError() : lastError_; }

    conedb::Database& db() { return db_; }
    // "Database error !!" with the database file (the live database while it is closed) and the reason
    // a read or write of it failed.
    QString databaseErrorText(const QString& reason) const;

    // The clock synchronisation's records: the cone in use by its serial and whether it has a cone_4
    // row (a failed read says "Database error !!" as above), and the cone_4 row of a synchronisation
    // (DATE the moment as a day number, TIMEDIFFERENCE the seconds; a failed write gives the database's
    // reason).
    std::optional<int> coneInUseBySerial(int serial, QString& error) override;
    bool hasSynchronization(int coneId, QString& error) override;
    bool addSynchronization(int coneId, const QDateTime& moment, int64_t clockDifference, QString& error) override;

    // Closes the tables and, when the cone database program "Pelmora" lies in the program folder,
    // starts it without waiting and minimises the field logger. True when it was started.
    bool StartConeDatabase();

    // The windows the data module shows and the program starter (see above).
    ConeDbHooks hooks;

    // The cone chosen for the coming test (set by the cone choice dialog); -1 none.
    int currentConeId = -1;
    // The chosen cone's row as it is now in the database (with the failure when it cannot be read).
    conedb::Found<conedb::Cone> currentCone();

    // The two clock synchronisations around a memory cone's recording: the first synchronisation of
    // the cone in use with this serial that is later than `after` and the one before it, which must be
    // earlier than `before`. On success `interval` is the days between them, `syncDate` the earlier
    // one's date and `difference` the later one's time difference as a day span (SecondsToDayOffset).
    // False also when the cone table or its synchronisations cannot be read: lastError() then says why
    // (it is empty when there simply is no such pair).
    bool FindSynchronization(int serial, double& difference, double& syncDate, double& interval, double after,
                             double before);

private:
    bool showBackupWindow();

    conedb::Database db_;
    QString lastError_;
};


// Whole seconds of |seconds| as a span of days, with the sign reversed: 90061 gives -(1 day 1 h 1 min
// 1 s), -30 gives +30 s. A value that is not a finite number, or too large, gives 0.
double SecondsToDayOffset(double seconds);


}  // namespace recording

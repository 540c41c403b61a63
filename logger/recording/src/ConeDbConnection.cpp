/*
 * Opens and closes the cone database, handles it at program start, and wraps the queries the
 * recorder needs. DataModuleCreate runs at start-up. On a first run it keeps the previous
 * installation's file or installs the template. It then opens the database, with one retry after
 * the backup window, checks that some cone is in use, and otherwise launches the external cone
 * program. The query wrappers turn database failures into text through databaseErrorText or
 * lastError_. FindSynchronization and SecondsToDayOffset turn stored clock synchronizations into
 * day offsets.
 */
#include "recording/ConeDbConnection.h"

#include "conedb/DatabaseFile.h"
#include "lang/Text.h"
#include "lang/VardexStrings.h"
#include "platform/DayDate.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "recording/ConeBackup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cmath>

namespace recording {

// Without a hook there is no window to show, and false is returned.
bool ConeDbConnection::showBackupWindow() { return hooks.showBackupWindow ? hooks.showBackupWindow() : false; }

namespace {

}  // namespace

StartUpResult ConeDbConnection::DataModuleCreate(bool firstRun) {
    platform::Prompter& p = platform::prompter();
    // Any open handle is closed first so the file can be copied or replaced below.
    CloseConeTables();
    const QString live = conedb::databasePath();
    QDir().mkpath(conedb::databaseFolder());

    if (firstRun) {
        const QString emptyDatabase = conedb::templatePath();
        // A missing template is reported, but start-up continues with whatever file is there.
        if (emptyDatabase.isEmpty()) p.error(QStringLiteral("Can't find empty database"));
        if (QFileInfo::exists(live)) {
            // Keep what the previous installation used, then let the user choose.
            const QString folder = conedb::backupFolder();
            const QString saved = folder + QLatin1Char('/') + QLatin1String(kBeforeInstallationFileName);
            QString why;
            const bool savedOk =
                QDir().mkpath(folder) && conedb::keepCopy(live, saved, conedb::kDefaultBusyTimeoutMs, &why);
            if (!savedOk)
                p.error(QStringLiteral("Can't make before instalation backup\n") + why);
            else
                showBackupWindow();
        } else if (!emptyDatabase.isEmpty()) {
            QString why;
            // The template is checked before it is copied. A failure is reported, and opening is
            // still attempted.
            if (!conedb::checkDatabaseFile(emptyDatabase, true, &why) ||
                !conedb::copyFileReplacing(emptyDatabase, live, &why))
                p.error(QStringLiteral("Can't copy empty database\n") + why);
        }
    }

    if (!db_.open(live)) {
        // Say why, then offer the copies; a second failure ends the program.
        p.error(db_.lastError());
        // The backup window may restore a copy between the two attempts to open the file.
        showBackupWindow();
        if (!db_.open(live)) {
            p.error(db_.lastError() + QStringLiteral("\nThe program cannot work without its cone database."));
            return StartUpResult::Failed;
        }
    }

    const bool anyInUse = db_.hasConeInUse();
    // The result of hasConeInUse is only used when the query left no error.
    if (!db_.lastError().isEmpty()) {
        p.error(databaseErrorText(db_.lastError()) +
                QStringLiteral("\nThe program cannot work without its cone database."));
        db_.close();
        return StartUpResult::Failed;
    }
    if (!anyInUse) {
        p.info(QStringLiteral("Please update your cone data."));
        // NoConeInUse is returned whether or not the external program could be started.
        StartConeDatabase();
        return StartUpResult::NoConeInUse;
    }
    return StartUpResult::Ready;
}

bool ConeDbConnection::TestOpenTables() {
    lastError_.clear();
    if (!db_.isOpen()) {
        lastError_ = QStringLiteral("The cone database is not open.");
        return false;
    }
    // The tables were checked when the file was opened; reading them shows they are still there.
    for (const QString& error : {db_.conesInUse().error, db_.tests(-1).error}) {
        if (!error.isEmpty()) {
            lastError_ = error;
            return false;
        }
    }
    return true;
}

bool ConeDbConnection::OpenConeTables() {
    lastError_.clear();
    // An open database is kept as it is rather than reopened.
    if (db_.isOpen()) return true;
    return db_.open(conedb::databasePath());
}

void ConeDbConnection::CloseConeTables() {
    lastError_.clear();
    db_.close();
}

QString ConeDbConnection::databaseErrorText(const QString& reason) const {
    // When nothing is open, the configured path is shown instead of an empty one.
    const QString path = db_.path().isEmpty() ? conedb::databasePath() : db_.path();
    // The message text, path and reason are joined by carriage returns.
    return lang::lng(lang::vardex::LuMAIN[2]) + QLatin1Char('\r') + QDir::toNativeSeparators(path) +
           QLatin1Char('\r') + reason;
}

std::optional<int> ConeDbConnection::coneInUseBySerial(int serial, QString& error) {
    const conedb::Found<conedb::Cone> cone = db_.coneInUseBySerial(serial);
    if (!cone.ok()) {
        // error is only written on failure, so a caller must pass it empty to tell a missing cone
        // (nullopt, empty error) from a failed read.
        error = databaseErrorText(cone.error);
        return std::nullopt;
    }
    if (!cone) return std::nullopt;
    return cone->id;
}

bool ConeDbConnection::hasSynchronization(int coneId, QString& error) {
    const conedb::Found<conedb::SyncRow> sync = db_.newestSynchronization(coneId);
    if (!sync.ok()) {
        error = databaseErrorText(sync.error);
        return false;
    }
    return sync.has_value();
}

bool ConeDbConnection::addSynchronization(int coneId, const QDateTime& moment, int64_t clockDifference,
                                          QString& error) {
    // The moment is stored as a day number. On failure, the database's last error text is passed
    // back.
    if (db_.addSynchronization(coneId, platform::toDayNumber(moment), static_cast<double>(clockDifference)))
        return true;
    error = db_.lastError();
    return false;
}

conedb::Found<conedb::Cone> ConeDbConnection::currentCone() {
    // No chosen cone (negative id) or a closed database gives an empty result without querying.
    if (currentConeId < 0 || !db_.isOpen()) return {};
    return db_.cone(currentConeId);
}

bool ConeDbConnection::FindSynchronization(int serial, double& difference, double& syncDate, double& interval,
                                           double after, double before) {
    difference = 0;
    interval = 0;
    lastError_.clear();
    const conedb::Found<conedb::Cone> cone = db_.coneInUseBySerial(serial);
    // A failed lookup leaves its text in lastError_ for the caller.
    if (!cone.ok()) lastError_ = cone.error;
    if (!cone) return false;
    const conedb::Rows<conedb::SyncRow> rows = db_.synchronizationsOldestFirst(cone->id);
    if (!rows.ok()) {
        lastError_ = rows.error;
        return false;
    }
    // Finds the oldest row dated after `after` and pairs it with the row before it (itself when it
    // is the first row). Example: rows dated 10, 20, 30 with after 15 and before 25 give interval
    // 10, syncDate 10, and the offset from row 20's time difference.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double later = rows[i].date.value_or(0);
        if (!(later > after)) continue;
        const conedb::SyncRow& earlierRow = rows[i == 0 ? 0 : i - 1];
        const double earlier = earlierRow.date.value_or(0);
        // The search stops at the first later row: if its earlier partner is not before `before`,
        // there is no match and no later row is tried.
        if (!(earlier < before)) return false;
        interval = later - earlier;
        syncDate = earlier;
        difference = SecondsToDayOffset(rows[i].timeDifference.value_or(0));
        return true;
    }
    return false;
}

double SecondsToDayOffset(double seconds) {
    // Non-finite input and magnitudes above 9e15 seconds give 0, which keeps the cast to int64_t
    // in range.
    if (!std::isfinite(seconds)) return 0;
    const double magnitude = std::trunc(std::fabs(seconds));
    if (magnitude > 9.0e15) return 0;
    const auto whole = static_cast<int64_t>(magnitude);
    const int64_t days = whole / 86400;
    const int64_t hours = (whole / 3600) % 24;
    const int64_t minutes = (whole / 60) % 60;
    const int64_t secs = whole % 60;
    // Fractional seconds are dropped. Example: 90061 seconds is 1 day plus 3661/86400, about
    // 1.0424, returned as -1.0424.
    const double span = double(days) + (double(hours) * 3600.0 + double(minutes) * 60.0 + double(secs)) / 86400.0;
    // Positive seconds give a negative day offset; zero and negative seconds give a positive one.
    return seconds > 0 ? -span : span;
}

bool ConeDbConnection::StartConeDatabase() {
    // The tables are closed before the other program is started.
    CloseConeTables();
    const std::optional<QString> program =
        platform::findFileIgnoreCase(platform::programFolder(), QStringLiteral("Pelmora"));
    // Nothing is started unless an executable named Pelmora (in any letter case) exists in the
    // program folder.
    if (!program || !QFileInfo(*program).isExecutable()) return false;
    const bool started = hooks.startProgram ? hooks.startProgram(*program)
                                            : QProcess::startDetached(*program, {}, platform::programFolder());
    if (started && hooks.minimizeApplication) hooks.minimizeApplication();
    return started;
}

}  // namespace recording

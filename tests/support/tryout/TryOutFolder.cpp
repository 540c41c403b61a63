/*
 * Builds the throw-away folder tree a try-out runs on. makeDataFolder makes the folders, writes
 * Vardex.ini and Ports.ini, then copies the empty database and adds the simulated cone to it,
 * stopping at the first step that fails and leaving its reason in `error`. dataFolder and
 * testFolder derive their paths from `dataRoot` alone, so the launcher and makeDataFolder agree on
 * where the database and test files lie.
 */
#include "TryOutFolder.h"

#include "conedb/ConeDatabase.h"
#include "platform/DayDate.h"
#include "platform/IniFile.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace tryout {

QString dataFolder(const QString& dataRoot) { return dataRoot + QStringLiteral("/Terrava/Vardex"); }
QString testFolder(const QString& dataRoot) { return dataRoot + QStringLiteral("/Tests"); }

namespace {

// Returns false so a caller can report and leave in one statement; `error` may be null, and then
// the reason is dropped.
bool fail(QString* error, const QString& why) {
    if (error) *error = why;
    return false;
}

}  // namespace

bool makeDataFolder(const QString& dataRoot, const std::string& conePort, const QString& emptyDatabase,
                    const simcone::InterfaceCalibration& calibration, QString* error) {
    const QString folder = dataFolder(dataRoot);
    const QString tests = testFolder(dataRoot);
    // mkpath also makes missing parent folders and succeeds when they already exist, so a second
    // run on the same root gets past this step.
    if (!QDir().mkpath(folder + QStringLiteral("/Data")) || !QDir().mkpath(tests))
        return fail(error, QStringLiteral("cannot make the folders in ") + dataRoot);

    // The settings of an installed field logger whose cone is on COM1.
    platform::IniFile settings(QDir(folder).filePath(QStringLiteral("Vardex.ini")).toStdString());
    settings.writeBool("Flags", "FirstRun", false);
    settings.writeInteger("COMM", "Port", 1);
    // The field logger's data directory is the Tests folder, given with a trailing slash.
    settings.writeString("Paths", "DataDir", (tests + QLatin1Char('/')).toStdString());
    if (!settings.save()) return fail(error, QStringLiteral("cannot write Vardex.ini in ") + folder);
    platform::IniFile ports(QDir(folder).filePath(QStringLiteral("Ports.ini")).toStdString());
    ports.writeString("Ports", "COM1", conePort);
    if (!ports.save()) return fail(error, QStringLiteral("cannot write Ports.ini in ") + folder);

    // The cone database with the simulated cone.
    const QString database = folder + QStringLiteral("/Data/vardex.kdb");
    // QFile::copy does not overwrite an existing file, so without this removal a rerun on the same
    // root would fail to copy.
    QFile::remove(database);
    if (!QFile::copy(emptyDatabase, database))
        return fail(error, QStringLiteral("cannot copy the empty database ") + emptyDatabase);
    // Gives the owner read and write on the copy, whatever permissions it came with, before the
    // database is opened to add a cone.
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    conedb::Database db;
    if (!db.open(database)) return fail(error, db.lastError());
    conedb::Cone cone = conedb::newConeDefaults();
    cone.name = QString::fromLatin1(kConeName);
    cone.serial = kConeSerial;
    cone.type = QStringLiteral("30");
    cone.usbCone = false;
    // The cone's date is set to one year before today.
    cone.data = platform::toDayNumber(QDate::currentDate().addYears(-1));
    cone.pr = 50;
    cone.lf = 1;
    cone.pp = 2;
    // The scale factors are those the streaming cone's records are computed with, so the counts it
    // sends convert back to its readings.
    cone.prsf = calibration.prsf;
    cone.lfsf = calibration.lfsf;
    cone.ppsf = calibration.ppsf;
    const auto id = db.addCone(cone);
    // Taken before close, so the reason reported is the one addCone left.
    const QString why = db.lastError();
    db.close();
    if (!id) return fail(error, why);
    return true;
}

}  // namespace tryout

// A stand-in for the cone database program in the field logger's tests: it takes the database file,
// adds a cone (as a user would), leaves "pelmora.ran" in the data folder with the number of cones it
// saw, and ends as soon as the test has seen it running and put "pelmora.end" there (after a minute at
// most, so that a test that stops early leaves nothing behind).
#include "conedb/ConeDatabase.h"
#include "conedb/DatabaseFile.h"
#include "platform/Clock.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    conedb::Database db;
    if (!db.open(conedb::databasePath())) return 4;
    const auto before = db.conesInUse().size();
    conedb::Cone cone = conedb::newConeDefaults();
    cone.name = QStringLiteral("FROM-PELMORA");
    cone.serial = 777;
    cone.type = QStringLiteral("30");
    if (!db.addCone(cone)) return 5;
    db.close();
    const QDir data(platform::dataFolder());
    QFile marker(data.filePath(QStringLiteral("pelmora.ran")));
    if (!marker.open(QIODevice::WriteOnly) || marker.write(QByteArray::number(qulonglong(before))) < 0) return 6;
    marker.close();
    platform::waitUntil([&] { return data.exists(QStringLiteral("pelmora.end")); }, 60000);
    return 0;
}

// A stand-in for the cone database program in the field logger's tests: it takes the database file,
// adds a cone (as a user would) and ends. It leaves "pelmora.ran" in the data folder with the number
// of cones it saw.
#include "conedb/ConeDatabase.h"
#include "conedb/DatabaseFile.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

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
    QFile marker(QDir(platform::dataFolder()).filePath(QStringLiteral("pelmora.ran")));
    if (marker.open(QIODevice::WriteOnly)) marker.write(QByteArray::number(qulonglong(before)));
    QThread::msleep(150);
    return 0;
}

#pragma once
// What the cone database benchmarks share to build their register: a writable copy of the generated
// empty database beside the benchmark program, opened, and the insert of a test row with its zero
// readings.
#include "conedb/ConeDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace bench {

// Copies the empty database to `path`, writable by its owner, and opens it in `db`; the reason when it
// cannot (else an empty text).
inline QString openEmptyRegister(conedb::Database& db, const QString& path) {
    if (!QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/emptyvardex.kdb"), path))
        return QStringLiteral("no generated empty database beside the benchmark");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return db.open(path) ? QString() : db.lastError();
}

// The insert of a test row; bind ID_CONE, DATE, DS, OPERATOR and the three zero readings in this order.
inline QSqlQuery testInsert(const QSqlDatabase& db) {
    QSqlQuery insert(db);
    insert.prepare(
        QStringLiteral("INSERT INTO \"cone_1\" (\"ID_CONE\",\"DATE\",\"DS\",\"OPERATOR\",\"ZEROTEST_QC(NA)\","
                       "\"ZEROTEST_FS(NB)\",\"ZEROTEST_U(NC)\") VALUES (?,?,?,?,?,?,?)"));
    return insert;
}

}  // namespace bench

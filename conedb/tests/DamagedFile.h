#pragma once
// A cone database file damaged the way a failing disk damages it, for the tests of both programs that
// check every read reports it.
#include <gtest/gtest.h>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace conedb::testing {

// Runs one statement on the closed database file `path` through a connection of its own; the first
// column of its rows.
inline QStringList rawRows(const QString& path, const QString& sql) {
    QStringList rows;
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("conedb-raw"));
        raw.setDatabaseName(path);
        if (raw.open()) {
            QSqlQuery q(raw);
            if (q.exec(sql))
                while (q.next()) rows << q.value(0).toString();
        }
        raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("conedb-raw"));
    return rows;
}

// Damages the database file `path` (closed) the way a failing disk does: 210 bytes in the middle of the
// records of the page that holds `table` are overwritten, so the rows stored there cannot be decoded.
// The table must fit on one page (its root page). Afterwards the integrity check reports errors.
inline void damageTablePage(const QString& path, const char* table) {
    const QStringList root =
        rawRows(path, QStringLiteral("SELECT rootpage FROM sqlite_schema WHERE name = '%1'").arg(QLatin1String(table)));
    const QStringList pageSize = rawRows(path, QStringLiteral("PRAGMA page_size"));
    ASSERT_EQ(root.size(), 1);
    ASSERT_EQ(pageSize.size(), 1);
    const qint64 size = pageSize[0].toLongLong();
    const qint64 page = (root[0].toLongLong() - 1) * size;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The page's records lie at its end, the first rows last: damage the middle of the later rows'.
    ASSERT_TRUE(f.seek(page + size - 520));
    ASSERT_EQ(f.write(QByteArray(210, char(0xFF))), 210);
    f.close();
    ASSERT_NE(rawRows(path, QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
}

}  // namespace conedb::testing

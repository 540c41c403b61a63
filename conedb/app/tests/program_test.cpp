// The whole program: the field logger's "Cone Database" command finds and starts the real Pelmora from
// the program folder, and takes the database again when it ends.
#include "app/MainMenu.h"
#include "conedb/DatabaseFile.h"
#include "platform/Paths.h"
#include "recording/ConeDbConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace {

TEST(WholeProgram, ConeDatabaseCommandRunsPelmoraAndReopensTheDatabase) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    qputenv("TERRAVA_DATA_ROOT", tmp.filePath(QStringLiteral("root")).toUtf8());
    qputenv("TERRAVA_PROGRAM_DIR", QFileInfo(QStringLiteral(PELMORA_PROGRAM)).absolutePath().toUtf8());
    QDir().mkpath(conedb::databaseFolder());
    ASSERT_TRUE(QFile::copy(QStringLiteral(EMPTY_DATABASE), conedb::databasePath()));
    QFile::setPermissions(conedb::databasePath(), QFile::ReadOwner | QFile::WriteOwner);

    recording::ConeDbConnection dm;
    ASSERT_TRUE(dm.OpenConeTables());
    app::MainMenu menu(dm);
    bool ended = false;
    menu.onConeDatabaseEnded = [&] { ended = true; };
    ASSERT_TRUE(menu.coneDatabase());
    EXPECT_TRUE(menu.coneDatabaseRunning());
    // Pelmora is up with its window when it has written nothing yet but runs; end it as a user would
    // close it (a terminate request), then the field logger takes the database again.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 1500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(menu.coneDatabaseRunning()) << "Pelmora ended on its own";
    // The program this test started, by its process id.
    QProcess pgrep;
    pgrep.start(QStringLiteral("pgrep"), {QStringLiteral("-P"), QString::number(QCoreApplication::applicationPid()),
                                          QStringLiteral("Pelmora")});
    ASSERT_TRUE(pgrep.waitForFinished(5000));
    const QList<QByteArray> pids = pgrep.readAllStandardOutput().split('\n');
    for (const QByteArray& pid : pids)
        if (const int n = pid.trimmed().toInt(); n > 0)
            ::kill(n, SIGTERM);
    t.restart();
    while (!ended && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(dm.db().isOpen());
}

}  // namespace

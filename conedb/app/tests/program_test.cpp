// The whole program: the field logger's "Cone Database" command finds and starts the real Pelmora from
// the program folder, and takes the database again when it ends.
#include "vardex/MainMenu.h"
#include "conedb/DatabaseFile.h"
#include "platform/Paths.h"
#include "recording/ConeDbConnection.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <vector>

namespace {

// The process ids of this test's child processes with this name.
std::vector<int> childrenNamed(const QString& name) {
    QProcess pgrep;
    pgrep.start(QStringLiteral("pgrep"),
                {QStringLiteral("-P"), QString::number(QCoreApplication::applicationPid()), name});
    std::vector<int> pids;
    if (!pgrep.waitForFinished(5000)) return pids;
    for (const QByteArray& line : pgrep.readAllStandardOutput().split('\n'))
        if (const int pid = line.trimmed().toInt(); pid > 0) pids.push_back(pid);
    return pids;
}

// True when the process has the file open (one of its descriptors leads to it).
bool holdsOpen(int pid, const QString& canonicalPath) {
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo& fd : fds.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget() == canonicalPath) return true;
    return false;
}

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
    vardex::MainMenu menu(dm);
    bool ended = false;
    menu.onConeDatabaseEnded = [&] { ended = true; };
    ASSERT_TRUE(menu.coneDatabase());
    EXPECT_TRUE(menu.coneDatabaseRunning());
    // Pelmora is up when it holds the database open (it opens it before its main window); then end it
    // as a user would close it (a terminate request), and the field logger takes the database again.
    const QString database = QFileInfo(conedb::databasePath()).canonicalFilePath();
    int pelmora = 0;
    QElapsedTimer t;
    t.start();
    while (pelmora == 0 && t.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(menu.coneDatabaseRunning()) << "Pelmora ended on its own";
        for (const int pid : childrenNamed(QStringLiteral("Pelmora")))
            if (holdsOpen(pid, database)) pelmora = pid;
    }
    ASSERT_GT(pelmora, 0) << "Pelmora never opened the database";
    ::kill(pelmora, SIGTERM);
    t.restart();
    while (!ended && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(dm.db().isOpen());
}

}  // namespace

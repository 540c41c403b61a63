/*
 * Tests DetachedProcess, which starts one program with its arguments in a given folder and reports
 * in an error string when it cannot. While the program runs, running() is true and a second start
 * is refused. When the program ends, finished is emitted once and the object can start another
 * program. A program that is missing or not executable fails to start, and destroying the object
 * leaves a running program alive.
 */
#include "platform/DetachedProcess.h"

#include "TestApp.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

using platform::DetachedProcess;

namespace {

// Signal 0 sends nothing and only checks that the process still exists.
bool alive(qint64 pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0; }

}  // namespace

TEST(DetachedProcess, ReportsTheEndOfTheProgramItStartedInItsFolder) {
    platform::test::app();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DetachedProcess process;
    QSignalSpy ended(&process, &DetachedProcess::finished);
    QString error;
    ASSERT_TRUE(process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("pwd > where")},
                              dir.path(), &error))
        << error.toStdString();
    EXPECT_TRUE(process.running());
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(process.running());
    QFile where(dir.filePath(QStringLiteral("where")));
    ASSERT_TRUE(where.open(QIODevice::ReadOnly));
    // Both paths are made canonical so that a temporary folder reached through a link still
    // compares equal.
    EXPECT_EQ(QDir(QString::fromLocal8Bit(where.readAll().trimmed())).canonicalPath(),
              QDir(dir.path()).canonicalPath());

    // Once ended, another program can be started.
    ASSERT_TRUE(process.start(QStringLiteral("/bin/true"), {}, dir.path(), &error)) << error.toStdString();
    ASSERT_TRUE(ended.wait(10000));
}

TEST(DetachedProcess, AProgramThatCannotStartIsReportedWithItsReason) {
    platform::test::app();
    QTemporaryDir dir;
    DetachedProcess process;
    QString error;
    EXPECT_FALSE(process.start(dir.filePath(QStringLiteral("no-such-program")), {}, dir.path(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(process.running());

    // A file that is not executable.
    QFile text(dir.filePath(QStringLiteral("setup")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("just text\n");
    text.close();
    error.clear();
    EXPECT_FALSE(process.start(text.fileName(), {}, dir.path(), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(DetachedProcess, OneAtATimeAndTheProgramOutlivesItsStarter) {
    platform::test::app();
    QTemporaryDir dir;
    qint64 pid = 0;
    {
        DetachedProcess process;
        QString error;
        ASSERT_TRUE(process.start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")}, dir.path(), &error))
            << error.toStdString();
        pid = process.processId();
        ASSERT_GT(pid, 0);
        // The sleep is still running, so this start is refused with a reason and the process id
        // stays that of the first program.
        EXPECT_FALSE(process.start(QStringLiteral("/bin/true"), {}, dir.path(), &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(process.processId(), pid);
    }
    // The watcher is gone; the program runs on.
    EXPECT_TRUE(alive(pid));
    ::kill(static_cast<pid_t>(pid), SIGTERM);
}

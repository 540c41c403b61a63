#include "platform/AtomicFile.h"

#include "FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

mode_t currentUmask() {
    const mode_t m = ::umask(022);
    ::umask(m);
    return m;
}

QStringList entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(AtomicFileTest, CreatesAndReplacesLeavingNoTemporaryFiles) {
    QTemporaryDir dir;
    const QString path = dir.filePath("data.bin");
    QString error;
    ASSERT_TRUE(writeFileAtomically(path, QByteArray("first\0x", 7), &error)) << error.toStdString();
    EXPECT_EQ(readAll(path), QByteArray("first\0x", 7));

    EXPECT_EQ(modeOf(path), 0666 & ~currentUmask());  // as a plain create, not mkstemp's 0600

    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(writeFileAtomically(path, "second", &error)) << error.toStdString();
    EXPECT_EQ(readAll(path), "second");
    EXPECT_EQ(modeOf(path), 0640);  // a replaced file keeps its mode
    ASSERT_TRUE(writeFileAtomically(path, QByteArray(), &error));
    EXPECT_EQ(QFileInfo(path).size(), 0);
    EXPECT_EQ(entries(dir.path()), QStringList{"data.bin"});
}

// A new file gets what a plain create would give under the process's umask, whatever that is.
TEST(AtomicFileTest, ANewFileTakesTheModeOfThePlainCreateUnderEveryUmask) {
    QTemporaryDir dir;
    const mode_t before = ::umask(022);
    for (const mode_t mask : {mode_t{0}, mode_t{002}, mode_t{027}, mode_t{077}, mode_t{0777}}) {
        ::umask(mask);
        const QString path = dir.filePath(QStringLiteral("new-%1.bin").arg(mask, 0, 8));
        const bool written = writeFileAtomically(path, "x");
        ::umask(022);
        ASSERT_TRUE(written) << std::oct << mask;
        EXPECT_EQ(modeOf(path), 0666 & ~mask) << std::oct << mask;
    }
    ::umask(before);
}

// A save killed between creating its temporary file and the rename leaves the hidden file behind; the
// next save of that file removes it, and nothing else.
TEST(AtomicFileTest, TheNextSaveRemovesTemporaryFilesAKilledSaveLeft) {
    QTemporaryDir dir;
    const QStringList stale{".data.bin.Ab3xZ9", ".data.bin.000000"};
    const QStringList kept{".data.bin.Ab3x", ".data.bin.Ab3xZ9~", ".other.bin.Ab3xZ9", "data.bin.Ab3xZ9",
                           ".data.bin.Ab-xZ9"};
    for (const QString& name : stale + kept) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("partial");
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(".data.bin.Folder"));  // not a file: left alone
    // The temporary file of a save still under way (another process) is locked: it stays.
    QFile live(dir.filePath(".data.bin.L1ve00"));
    ASSERT_TRUE(live.open(QIODevice::WriteOnly));
    const int otherProcess = ::open(QFile::encodeName(live.fileName()).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(otherProcess, 0);
    ASSERT_EQ(::flock(otherProcess, LOCK_EX), 0);

    ASSERT_TRUE(writeFileAtomically(dir.filePath("data.bin"), "whole"));
    ::close(otherProcess);
    QStringList expected = kept + QStringList{".data.bin.Folder", ".data.bin.L1ve00", "data.bin"};
    expected.sort();
    EXPECT_EQ(entries(dir.path()), expected);
    EXPECT_EQ(readAll(dir.filePath("data.bin")), "whole");
}

TEST(AtomicFileTest, WritesThroughALink) {
    QTemporaryDir dir;
    const QString target = dir.filePath("real.ini");
    const QString link = dir.filePath("link.ini");
    ASSERT_TRUE(writeFileAtomically(target, "old"));
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(writeFileAtomically(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readAll(target), "new");
}

TEST(AtomicFileTest, FailuresAreReportedAndKeepTheOldFile) {
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(writeFileAtomically(dir.filePath("missing/x.txt"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(writeFileAtomically(dir.path(), "x", &error));  // a folder is not replaced

    // A write that fails half-way (file size limit; works whatever the user's rights are).
    const QString path = dir.filePath("keep.txt");
    ASSERT_TRUE(writeFileAtomically(path, "old content"));
    error.clear();
    bool ok = true;
    {
        test::FileSizeLimit limit(16);
        ok = writeFileAtomically(path, QByteArray(4096, 'n'), &error);
    }
    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(path), "old content");
    EXPECT_EQ(entries(dir.path()), QStringList{"keep.txt"});
}

TEST(AppendFileTest, APieceThatDoesNotFitIsCutOffAgain) {
    QTemporaryDir dir;
    const QString path = dir.filePath("test.cpt");
    ASSERT_TRUE(writeFileAtomically(path, "$\r\nhead\r\n#"));  // 11 bytes
    AppendFile file(path);
    QString error;
    ASSERT_TRUE(file.open(&error)) << error.toStdString();
    ASSERT_TRUE(file.append("\r\nD=0.020,QC=1.5", &error));
    const qint64 whole = QFileInfo(path).size();
    bool ok = true;
    {
        test::FileSizeLimit limit(static_cast<rlim_t>(whole + 8));  // the next piece stops after 8 bytes
        ok = file.append("\r\nD=0.040,QC=2.5", &error);
    }
    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(path), "$\r\nhead\r\n#\r\nD=0.020,QC=1.5");
    // Tried again once there is room: the piece is there once, whole.
    ASSERT_TRUE(file.append("\r\nD=0.040,QC=2.5", &error)) << error.toStdString();
    EXPECT_TRUE(file.sync(&error));
    file.close();
    EXPECT_EQ(readAll(path), "$\r\nhead\r\n#\r\nD=0.020,QC=1.5\r\nD=0.040,QC=2.5");
}

TEST(AppendFileTest, AMissingFileIsNotCreated) {
    QTemporaryDir dir;
    AppendFile file(dir.filePath("gone.cpt"));
    QString error;
    EXPECT_FALSE(file.open(&error));
    EXPECT_TRUE(error.contains("gone.cpt"));
    EXPECT_FALSE(file.append("x", &error));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("gone.cpt")));
}

// Pieces the disk does not take are kept, whole and in order, with the reason; the next flush that
// finds room writes them all, once.
TEST(AppendQueueTest, RefusedPiecesAreKeptInOrderAndWrittenOnce) {
    QTemporaryDir dir;
    const QString path = dir.filePath("test.cpt");
    ASSERT_TRUE(writeFileAtomically(path, "$\r\n#"));
    AppendQueue queue(path);
    queue.add("\r\nD=0.020");
    EXPECT_EQ(queue.flush(), 1);
    {
        test::FileSizeLimit limit(static_cast<rlim_t>(QFileInfo(path).size() + 9));  // one more piece fits
        for (const char* piece : {"\r\nD=0.040", "\r\nD=0.060", "\r\nD=0.080"}) queue.add(piece);
        EXPECT_EQ(queue.flush(), -1);
        EXPECT_EQ(queue.flush(), -1);
    }
    EXPECT_TRUE(queue.error().contains(path)) << queue.error().toStdString();
    EXPECT_EQ(readAll(path), "$\r\n#\r\nD=0.020\r\nD=0.040");
    EXPECT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue.text(), "\r\nD=0.060\r\nD=0.080");
    queue.add("\r\nD=0.100");
    EXPECT_EQ(queue.flush(), 3);
    EXPECT_TRUE(queue.empty());
    EXPECT_TRUE(queue.error().isEmpty());
    EXPECT_EQ(queue.flush(), 0);
    EXPECT_EQ(readAll(path), "$\r\n#\r\nD=0.020\r\nD=0.040\r\nD=0.060\r\nD=0.080\r\nD=0.100");
}

}  // namespace

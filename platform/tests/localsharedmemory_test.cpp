// Shared memory of one user: blocks of somebody else's refused, stale blocks renewed, the private folder.
#include "platform/LocalSharedMemory.h"

#include "platform/LocalMessages.h"

#include "OtherUser.h"
#include "TestApp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

using namespace platform;

namespace {

// Each test in a runtime folder of its own.
class LocalSharedMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::app();
        ASSERT_TRUE(runtime_.isValid());
    }
    QStringList runtimeFiles() const { return QDir(runtime_.path()).entryList(QDir::Files | QDir::System); }

    test::PrivateRuntimeDir runtime_;
};

}  // namespace

TEST_F(LocalSharedMemoryTest, TwoHoldersShareOneBlockTheLastRemovesItAndItsKeyFile) {
    LocalSharedMemory first(QStringLiteral("scope:block one"));
    ASSERT_TRUE(first.create(100)) << first.errorString().toStdString();
    EXPECT_TRUE(first.created());
    EXPECT_EQ(first.size(), 100u);
    std::memcpy(first.data(), "hello", 5);

    LocalSharedMemory again(QStringLiteral("scope:block one"));
    EXPECT_FALSE(again.create(100));  // somebody holds it
    EXPECT_EQ(again.error(), LocalSharedMemory::Error::AlreadyExists);

    LocalSharedMemory second(QStringLiteral("scope:block one"));
    ASSERT_TRUE(second.attach(true)) << second.errorString().toStdString();
    EXPECT_FALSE(second.created());
    EXPECT_EQ(second.size(), 100u);
    EXPECT_EQ(std::memcmp(second.data(), "hello", 5), 0);
    ASSERT_EQ(runtimeFiles().size(), 1);
    EXPECT_TRUE(runtimeFiles()[0].endsWith(".key"));

    EXPECT_TRUE(first.detach());
    EXPECT_TRUE(second.detach());
    EXPECT_TRUE(runtimeFiles().isEmpty());
    LocalSharedMemory late(QStringLiteral("scope:block one"));
    EXPECT_FALSE(late.attach());
    EXPECT_EQ(late.error(), LocalSharedMemory::Error::NotFound);
    EXPECT_TRUE(runtimeFiles().isEmpty());
}

// A program of this user that was killed leaves its block behind, nobody attached: the next program
// never sees the stale content.
TEST_F(LocalSharedMemoryTest, ABlockLeftByAKilledProgramIsRenewedNotReused) {
    const QString name = QStringLiteral("left behind");
    ASSERT_EQ(test::runAs(::geteuid(), [&] {
                  auto* killed = new LocalSharedMemory(name);  // never detached: the program just ends
                  if (!killed->create(64)) return 1;
                  std::memcpy(killed->data(), "stale", 5);
                  return 0;
              }),
              0);
    LocalSharedMemory block(name);
    ASSERT_TRUE(block.createOrAttach(64)) << block.errorString().toStdString();
    EXPECT_TRUE(block.created());
    EXPECT_EQ(std::memcmp(block.data(), "\0\0\0\0\0", 5), 0);
    block.detach();

    ASSERT_EQ(test::runAs(::geteuid(), [&] { return (new LocalSharedMemory(name))->create(64) ? 0 : 1; }), 0);
    LocalSharedMemory reader(name);
    EXPECT_FALSE(reader.attach(true));  // nobody holds it: nothing to read
    EXPECT_EQ(reader.error(), LocalSharedMemory::Error::NotFound);
    EXPECT_TRUE(runtimeFiles().isEmpty());
}

// Another user makes a segment under the block's key first, open to everybody, with its own text: it is
// refused for every use, and left alone.
TEST_F(LocalSharedMemoryTest, ASegmentOfAnotherUserIsRefused) {
    if (!test::canActAsOtherUser()) GTEST_SKIP() << "needs root to act as another user";
    const QString name = QStringLiteral("planted");
    LocalSharedMemory block(name);
    const std::optional<int> key = block.systemKey();
    ASSERT_TRUE(key.has_value());
    const int planted = test::plantOthersSegment(*key, 4096, "somebody else's text");
    ASSERT_GE(planted, 0);

    EXPECT_FALSE(block.createOrAttach(64));
    EXPECT_EQ(block.error(), LocalSharedMemory::Error::NotOwned);
    EXPECT_EQ(block.errorCode(), EACCES);
    EXPECT_EQ(block.errorString(), QStringLiteral("Shared memory block \"planted\" belongs to another user or is open to others."));
    EXPECT_FALSE(block.attach());
    EXPECT_FALSE(block.create(64));
    EXPECT_FALSE(block.isAttached());
    EXPECT_EQ(block.data(), nullptr);
    EXPECT_GE(::shmget(*key, 0, 0), 0);  // not removed
    ::shmctl(planted, IPC_RMID, nullptr);

    // Without it, the block works as usual.
    EXPECT_TRUE(block.createOrAttach(64)) << block.errorString().toStdString();
    EXPECT_TRUE(block.created());
}

// A live segment of this user's own under the key that this program did not make (no header of the name):
// never taken for the block.
TEST_F(LocalSharedMemoryTest, ALiveSegmentWithoutTheBlocksHeaderIsRefused) {
    LocalSharedMemory block(QStringLiteral("collision"));
    const std::optional<int> key = block.systemKey();
    ASSERT_TRUE(key.has_value());
    const int id = ::shmget(*key, 256, IPC_CREAT | IPC_EXCL | 0600);
    ASSERT_GE(id, 0);
    void* held = ::shmat(id, nullptr, 0);
    ASSERT_NE(held, reinterpret_cast<void*>(-1));
    EXPECT_FALSE(block.createOrAttach(64));
    EXPECT_EQ(block.error(), LocalSharedMemory::Error::Foreign);
    ::shmdt(held);
    ::shmctl(id, IPC_RMID, nullptr);
}

// The private folder: the system's runtime folder when it is a real folder of this user closed to others,
// else a folder of this user's own in the temporary folder.
TEST_F(LocalSharedMemoryTest, TheRuntimeFolderMustBeThisUsersOwnAndPrivate) {
    EXPECT_EQ(localRuntimeDir(), runtime_.path());
    test::OwnTemporaryFolder tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString fallback = tmp.path() + QStringLiteral("/terrava-%1").arg(::geteuid());

    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    const QString link = other.filePath("link");
    ASSERT_TRUE(QFile::link(runtime_.path(), link));
    const QString open = other.filePath("open");
    ASSERT_TRUE(QDir().mkdir(open));
    ASSERT_EQ(::chmod(open.toLocal8Bit().constData(), 0755), 0);
    for (const QString& bad : {link, open, other.filePath("missing")}) {
        SCOPED_TRACE(bad.toStdString());
        qputenv("XDG_RUNTIME_DIR", bad.toLocal8Bit());
        const QString dir = localRuntimeDir();
        EXPECT_TRUE(dir.startsWith(fallback)) << dir.toStdString();
        struct stat st {};
        ASSERT_EQ(::lstat(dir.toLocal8Bit().constData(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(st.st_uid, ::geteuid());
    }
}

// In the temporary folder another user may plant the folder's name first (a link, or a folder of its
// own): the program never uses it and takes a folder of its own.
TEST_F(LocalSharedMemoryTest, AFolderUnderTmpThatAnotherUserPlantedIsNeverUsed) {
    if (!test::canActAsOtherUser()) GTEST_SKIP() << "needs root to act as another user";
    constexpr uid_t victim = test::kOtherUid + 1;
    test::OwnTemporaryFolder tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString planted = tmp.path() + QStringLiteral("/terrava-%1").arg(victim);
    const QString plantedLink = planted + QStringLiteral("-1");
    ASSERT_TRUE(QDir().mkdir(planted));  // root's, not the user's
    ASSERT_TRUE(QFile::link(tmp.path(), plantedLink));
    qunsetenv("XDG_RUNTIME_DIR");
    const int rc = test::runAs(victim, [&] {
        const QString dir = localRuntimeDir();
        return dir == planted + QStringLiteral("-2") ? 0 : 1;
    });
    EXPECT_EQ(rc, 0);
    struct stat st {};
    ASSERT_EQ(::lstat((planted + "-2").toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_uid, victim);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

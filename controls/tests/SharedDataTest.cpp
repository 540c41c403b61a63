// The shared-data component's states, texts and sharing between two instances.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <cerrno>
#include <string>
#include <vector>

#include "controls/SharedData.h"
#include "platform/LocalSharedMemory.h"

#include "OtherUser.h"

#include <sys/shm.h>
#include <unistd.h>
#include <cstring>

using namespace controls;

namespace {

// Combines the process id with a random 64-bit hex number, so that tests and parallel runs never
// meet in one section.
QString uniqueName() {
    return QStringLiteral("controls-test-%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->generate64(), 0, 16);
}

// Returns the message of an ESharedDataError thrown by f, or "<no error>" if f returns normally.
// Exceptions of any other type pass through.
template <typename F>
QString messageOf(F&& f) {
    try {
        f();
    } catch (const ESharedDataError& e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

// Records the events of one component.
struct Recorder {
    // Each handler records its event name and adds "(nil)" when the data pointer it got is null,
    // so the tests can check both the order of events and whether data was mapped.
    std::vector<std::string> events;
    void attach(TMySharedData& d) {
        d.OnInitialize = [this](TMySharedData*, void* p) { events.push_back(p ? "init" : "init(nil)"); };
        d.OnAfterOpen = [this](TMySharedData*, void* p) { events.push_back(p ? "open" : "open(nil)"); };
        d.OnBeforeClose = [this](TMySharedData*, void* p) { events.push_back(p ? "before" : "before(nil)"); };
        d.OnAfterClose = [this](TMySharedData*, void* p) { events.push_back(p ? "after" : "after(nil)"); };
    }
};

}  // namespace

TEST(SharedDataTest, Defaults) {
    TMySharedData d;
    EXPECT_EQ(d.SectionName(), QStringLiteral("controls_logic_tests.data"));
    EXPECT_EQ(d.DataSize(), 4096u);
    EXPECT_EQ(d.Protection(), TSharedDataProtection::sdReadWrite);
    EXPECT_EQ(d.DesiredAccess(), TSharedDataAccess::acc_AllAccess);
    EXPECT_FALSE(d.AutoOpen());
    EXPECT_EQ(d.Data(), nullptr);
}

// Invalid arguments and calls made in the wrong state are rejected with fixed texts, and the
// events fire around these failures in a set order.
TEST(SharedDataTest, StateMachineAndItsTexts) {
    Recorder rec;  // outlives the component, whose destructor may fire events
    TMySharedData d;
    rec.attach(d);
    d.SetSectionName(uniqueName());

    // A size of 0 is refused, and so are a name containing a backslash and an empty name.
    EXPECT_EQ(messageOf([&] { d.SetDataSize(0); }), QStringLiteral("0 is not a valid size"));
    EXPECT_EQ(messageOf([&] { d.SetSectionName(QStringLiteral("a\\b")); }),
              QStringLiteral("\"a\\b\" is not a valid memory object name"));
    EXPECT_EQ(messageOf([&] { d.SetSectionName(QString()); }),
              QStringLiteral("\"\" is not a valid memory object name"));

    // Closing a closed section: the event fires first, then the error.
    EXPECT_EQ(messageOf([&] { d.Close(); }), QStringLiteral("Shared data section is already closed."));
    // The refused Close still fired OnBeforeClose, with a null pointer because nothing is mapped.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"before(nil)"}));
    rec.events.clear();

    d.Open();
    ASSERT_NE(d.Data(), nullptr);
    // Opening a new section fires OnInitialize and then OnAfterOpen, both with the mapped pointer.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"init", "open"}));
    EXPECT_EQ(messageOf([&] { d.Open(); }), QStringLiteral("Shared data section is already open."));
    EXPECT_EQ(messageOf([&] { d.SetDataSize(8192); }),
              QStringLiteral("The shared data section is currently opened and cannot be resized."));
    // While open, only a real change of size or name is refused. Setting the current size or name
    // again raises no error.
    EXPECT_EQ(messageOf([&] { d.SetDataSize(4096); }), QStringLiteral("<no error>"));
    EXPECT_EQ(messageOf([&] { d.SetSectionName(QStringLiteral("other")); }),
              QStringLiteral("The shared data section is currently open and cannot be renamed."));
    EXPECT_EQ(messageOf([&] { d.SetSectionName(d.SectionName()); }), QStringLiteral("<no error>"));

    rec.events.clear();
    d.Close();
    EXPECT_EQ(d.Data(), nullptr);
    // OnBeforeClose still sees the data; OnAfterClose gets null.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"before", "after(nil)"}));
    d.SetDataSize(8192);  // closed again: allowed
    EXPECT_EQ(d.DataSize(), 8192u);
}

TEST(SharedDataTest, TwoInstancesShareOneSectionAndOnlyTheFirstInitialises) {
    const QString name = uniqueName();
    Recorder r1, r2, r3;
    TMySharedData first, second;
    r1.attach(first);
    r2.attach(second);
    first.SetSectionName(name);
    second.SetSectionName(name);
    // Replaces r1's init handler, so the first opener also writes 0x5A at byte 0. The second
    // component must then read that byte without running its own initialisation.
    first.OnInitialize = [&](TMySharedData*, void* p) {
        r1.events.push_back("init");
        static_cast<unsigned char*>(p)[0] = 0x5A;
    };

    first.Open();
    second.Open();
    EXPECT_EQ(r1.events, (std::vector<std::string>{"init", "open"}));
    EXPECT_EQ(r2.events, (std::vector<std::string>{"open"}));

    auto* a = static_cast<unsigned char*>(first.Data());
    auto* b = static_cast<unsigned char*>(second.Data());
    EXPECT_EQ(b[0], 0x5A);
    // Bytes the initialiser did not touch are zero. Writes made through either pointer show
    // through the other, because both views map one section.
    EXPECT_EQ(b[4095], 0);  // a new section starts zeroed
    b[100] = 0xC3;
    EXPECT_EQ(a[100], 0xC3);
    a[4095] = 7;
    EXPECT_EQ(b[4095], 7);

    // Once both components have closed, the section no longer exists, so a third opener creates
    // it, initialises it and finds byte 100 zero again.
    second.Close();
    first.Close();
    // Both let go: the section is gone, so the next opener initialises again.
    TMySharedData third;
    r3.attach(third);
    third.SetSectionName(name);
    third.Open();
    EXPECT_EQ(r3.events, (std::vector<std::string>{"init", "open"}));
    EXPECT_EQ(static_cast<unsigned char*>(third.Data())[100], 0);
}

// A 64-byte section already exists. Opening it with the default 4096 fails with the EINVAL text
// and leaves Data null, while asking for the same 64 bytes succeeds.
TEST(SharedDataTest, AnExistingSectionSmallerThanDataSizeIsAnError) {
    const QString name = uniqueName();
    TMySharedData small, large;
    small.SetSectionName(name);
    small.SetDataSize(64);
    small.Open();

    large.SetSectionName(name);
    EXPECT_EQ(messageOf([&] { large.Open(); }), ESharedDataError::CreateFromErrorCode(EINVAL).message());
    EXPECT_EQ(large.Data(), nullptr);
    large.SetDataSize(64);
    large.Open();  // the same size fits
    EXPECT_NE(large.Data(), nullptr);
}

// An exception from OnInitialize leaves Open and leaves the component closed, so Close reports
// "already closed". The half-made section is dropped as well, so the next Open initialises again
// and inits reaches 2.
TEST(SharedDataTest, AFailingHandlerLeavesTheComponentClosed) {
    const QString name = uniqueName();
    TMySharedData d;
    d.SetSectionName(name);
    int inits = 0;
    d.OnInitialize = [&](TMySharedData*, void*) {
        ++inits;
        throw ESharedDataError(QStringLiteral("refused"));
    };
    EXPECT_EQ(messageOf([&] { d.Open(); }), QStringLiteral("refused"));
    EXPECT_EQ(d.Data(), nullptr);
    EXPECT_EQ(messageOf([&] { d.Close(); }), QStringLiteral("Shared data section is already closed."));

    d.OnInitialize = [&](TMySharedData*, void*) { ++inits; };
    d.Open();  // the section was dropped, so it is created and initialised again
    EXPECT_EQ(inits, 2);
    EXPECT_NE(d.Data(), nullptr);
}

// An acc_Read view sees the owner's later writes. An acc_Copy view starts with the shared bytes,
// but its own writes stay private (copy-on-write) and never reach the owner.
TEST(SharedDataTest, AccessModesOfTheView) {
    const QString name = uniqueName();
    TMySharedData owner;
    owner.SetSectionName(name);
    owner.Open();
    auto* shared = static_cast<unsigned char*>(owner.Data());
    shared[0] = 1;

    TMySharedData reader;
    reader.SetSectionName(name);
    reader.SetDesiredAccess(TSharedDataAccess::acc_Read);
    reader.Open();
    EXPECT_EQ(static_cast<const unsigned char*>(reader.Data())[0], 1);
    shared[1] = 9;
    EXPECT_EQ(static_cast<const unsigned char*>(reader.Data())[1], 9);

    TMySharedData copier;
    copier.SetSectionName(name);
    copier.SetDesiredAccess(TSharedDataAccess::acc_Copy);
    copier.Open();
    auto* copy = static_cast<unsigned char*>(copier.Data());
    EXPECT_EQ(copy[0], 1);
    copy[0] = 200;  // stays private
    EXPECT_EQ(shared[0], 1);
}

// Loaded opens the section only when AutoOpen is set. Leaving the scope destroys the component,
// which closes it and drops the section, so `again` runs OnInitialize a second time.
TEST(SharedDataTest, LoadedOpensWhenAutoOpenIsSetAndDestructionCloses) {
    const QString name = uniqueName();
    int inits = 0;
    {
        TMySharedData d;
        d.SetSectionName(name);
        d.OnInitialize = [&](TMySharedData*, void*) { ++inits; };
        d.Loaded();
        EXPECT_EQ(d.Data(), nullptr);
        d.SetAutoOpen(true);
        d.Loaded();
        EXPECT_NE(d.Data(), nullptr);
    }
    TMySharedData again;
    again.SetSectionName(name);
    again.OnInitialize = [&](TMySharedData*, void*) { ++inits; };
    again.Open();
    EXPECT_EQ(inits, 2);  // the destroyed component had closed, and so dropped, the section
}

// A known code gives the system's text. Any other code gives "API Error: 0x" followed by eight
// upper-case hex digits, zero-padded: 0xABC becomes 0x00000ABC.
TEST(SharedDataTest, ErrorCodeTexts) {
    EXPECT_EQ(ESharedDataError::CreateFromErrorCode(EACCES).message(), QStringLiteral("Permission denied"));
    EXPECT_EQ(ESharedDataError::CreateFromErrorCode(0x7FFFFFF0).message(), QStringLiteral("API Error: 0x7FFFFFF0"));
    EXPECT_EQ(ESharedDataError::CreateFromErrorCode(0xABC).message(), QStringLiteral("API Error: 0x00000ABC"));
}

// Another local user makes the section first, open to everybody and with its own text in it: the
// component refuses it ("Permission denied") and never shows the stranger's bytes as its own.
TEST(SharedDataTest, ASectionOfAnotherUserIsRefused) {
    // Acting as another user needs root, so the test is skipped without it.
    if (!platform::test::canActAsOtherUser()) GTEST_SKIP() << "needs root to act as another user";
    platform::test::PrivateRuntimeDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const QString name = uniqueName();
    // The system key is taken from the section name, so the segment planted under another user
    // sits exactly where the component will look for its section.
    const std::optional<int> key = platform::LocalSharedMemory(name).systemKey();
    ASSERT_TRUE(key.has_value());
    const int planted = platform::test::plantOthersSegment(*key, 4096, "C:/somebody/else.sam;1");
    ASSERT_GE(planted, 0);

    Recorder r;  // outlives the component, whose destruction still reports
    TMySharedData d;
    d.SetSectionName(name);
    r.attach(d);
    // The foreign segment is refused with the EACCES text before any event fires, and Data stays
    // null. The planted segment is removed afterwards with IPC_RMID.
    EXPECT_EQ(messageOf([&] { d.Open(); }), ESharedDataError::CreateFromErrorCode(EACCES).message());
    EXPECT_EQ(d.Data(), nullptr);
    EXPECT_TRUE(r.events.empty());
    ::shmctl(planted, IPC_RMID, nullptr);
}

// A program of this user that was killed left the section behind with its last text: the next opener
// initialises a section of its own, zeroed.
TEST(SharedDataTest, ASectionLeftByAKilledProgramIsInitialisedAgain) {
    platform::test::PrivateRuntimeDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const QString name = uniqueName();
    // Runs as this same user a component that opens the section, writes "stale" into it and is
    // never closed or deleted. The test then expects the next opener to initialise a section of
    // its own, zero-filled.
    ASSERT_EQ(platform::test::runAs(::geteuid(), [&] {
                  auto* killed = new TMySharedData;  // never closed: the program just ends
                  killed->SetSectionName(name);
                  killed->Open();
                  std::memcpy(killed->Data(), "stale", 5);
                  return 0;
              }),
              0);
    Recorder r;  // outlives the component, whose destruction still reports
    TMySharedData d;
    d.SetSectionName(name);
    r.attach(d);
    d.Open();
    EXPECT_EQ(r.events, (std::vector<std::string>{"init", "open"}));
    EXPECT_EQ(std::memcmp(d.Data(), "\0\0\0\0\0", 5), 0);
}

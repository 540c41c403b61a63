// Both read-outs end to end against the simulated cone on a pseudo-terminal: the interface road's
// read, time-outs and erase, and the memory-cone wizard's search, dump, erase and their failures.
// Time-outs run on the quiet test clock, which stands still while bytes are on the line.
#include "ReadoutTestSupport.h"

#include "platform/Clock.h"
#include "platform/PortMap.h"
#include "readout/MemoryWizard.h"
#include "readout/SelectRead.h"
#include "simcone/SimCone.h"
#include "simcone/SimMemory.h"
#include "testsupport/DeviceFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <memory>

namespace readout {
namespace {

using simcone::DeviceKind;
using simcone::MemoryFraming;
using simcone::SimCone;
using simcone::SimMemory;

// Runs the read-outs against simulated cones plugged on ports; plug, pumpUntil, clock and prompter
// come from the fixtures it builds on.
class DeviceTest : public testsupport::DeviceFixture<testing::ReadoutFixture> {
protected:
    // True only when a prompter text equals the given one in full; a longer message holding it
    // does not count.
    bool shown(const QString& text) const { return prompter.shownTexts().contains(text); }
};

// ---------------------------------------------------------------------------------------------------
// Interface road

const std::vector<std::string> kInterfaceMemory = {"#A12,7,0,0", "C,1000,320,0,0", "E,500,1100,1,0", "#A12,8,0,0",
                                                   "F,520,800,0,0"};
// What the read writes for kInterfaceMemory. Each header becomes a dashed line, "RN= " with its
// two numbers padded to four digits ("#A12,7,0,0" gives "00120007"), and another dashed line; data
// lines pass as they are.
const std::vector<std::string> kInterfaceDump = {std::string(52, '-'), "RN= 00120007",       std::string(52, '-'),
                                                 "C,1000,320,0,0",     "E,500,1100,1,0",     std::string(52, '-'),
                                                 "RN= 00120008",       std::string(52, '-'), "F,520,800,0,0"};

TEST_F(DeviceTest, InterfaceReadsTheWholeMemoryIntoTheDumpAndOpensTheSynchronisation) {
    SimCone& cone = plug(3, DeviceKind::Interface);
    SimMemory memory(cone, MemoryFraming::Interface);
    memory.memory = kInterfaceMemory;
    SelectReadController c(readOutParts());
    c.choosePort(3);
    c.readMode = SelectReadController::ReadMode::All;
    int skora = 0;
    std::vector<int> counts;
    c.showSkora = [&skora] { ++skora; };
    c.onWaitCount = [&counts](int n) { counts.push_back(n); };
    // The read goes on after OkBtnClick returns: Dumping is already set and the buttons are off,
    // and the rest happens while pumpUntil waits.
    c.OkBtnClick();
    ASSERT_TRUE(c.Dumping);
    EXPECT_FALSE(c.buttonsEnabled);
    ASSERT_TRUE(pumpUntil([&c] { return !c.Dumping; }));
    EXPECT_EQ(testing::fileBytes(defaultDumpPath()).toStdString(), joinCrLf(kInterfaceDump).toStdString());
    // Headers are not counted: "C,1000,320,0,0" and "E,500,1100,1,0" are 14 characters each plus
    // CR LF, "F,520,800,0,0" is 13 plus CR LF.
    EXPECT_EQ(c.ReadBytes, 16 + 16 + 15);  // each data line and its CR LF
    EXPECT_TRUE(shown(QStringLiteral("Transmission completed")));
    EXPECT_EQ(skora, 1);
    EXPECT_TRUE(c.buttonsEnabled);
    EXPECT_EQ(memory.dumps(), 1);
    EXPECT_FALSE(counts.empty());
    EXPECT_EQ(counts.back(), 0);  // the count-down window is hidden again

    // "Read only last test" sends DUMP.
    memory.lastTest = {"#A12,8,0,0", "F,520,800,0,0"};
    c.readMode = SelectReadController::ReadMode::LastTest;
    c.OkBtnClick();
    ASSERT_TRUE(pumpUntil([&c] { return !c.Dumping; }));
    EXPECT_EQ(testing::fileBytes(defaultDumpPath()).toStdString(),
              joinCrLf({std::string(52, '-'), "RN= 00120008", std::string(52, '-'), "F,520,800,0,0"}).toStdString());
}

TEST_F(DeviceTest, InterfaceReadThatStopsEndsWithTransmissionFailedAndKeepsTheOldDump) {
    SimCone& cone = plug(3, DeviceKind::Interface);
    SimMemory memory(cone, MemoryFraming::Interface);
    memory.memory = kInterfaceMemory;
    // The simulated memory stops sending after two lines, leaving the read waiting.
    memory.failAfterLines = 2;
    QFile old(defaultDumpPath());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // A dump from an earlier read, which the failed read must leave untouched.
    old.write("old dump\r\n");
    old.close();
    SelectReadController c(readOutParts());
    c.choosePort(3);
    c.readMode = SelectReadController::ReadMode::All;
    int skora = 0;
    c.showSkora = [&skora] { ++skora; };
    c.OkBtnClick();
    ASSERT_TRUE(c.Dumping);
    // Lets the test clock run in 500 ms steps so the read's time-out is reached.
    clock.stepMs = 500;
    ASSERT_TRUE(pumpUntil([&c] { return !c.Dumping; }));
    // The error number and its message are joined by a carriage return.
    EXPECT_TRUE(shown(QStringLiteral("CPT error no. 11\rTransmission failed")));
    EXPECT_EQ(testing::fileBytes(defaultDumpPath()), QByteArray("old dump\r\n"));
    // No showSkora call after a failed read.
    EXPECT_EQ(skora, 0);
    EXPECT_FALSE(c.InterfaceOk);
    EXPECT_TRUE(c.buttonsEnabled);
    EXPECT_EQ(c.status, QStringLiteral("ERROR"));
}

TEST_F(DeviceTest, SilentInterfaceFailsTheInterfaceTest) {
    SimCone& cone = plug(3, DeviceKind::Interface);
    // A cone that never answers makes the interface test inside OkBtnClick fail before any read
    // begins, so Dumping is never set.
    cone.silent = true;
    SelectReadController c(readOutParts());
    c.choosePort(3);
    std::vector<int> counts;
    c.onWaitCount = [&counts](int n) { counts.push_back(n); };
    c.OkBtnClick();
    EXPECT_FALSE(c.Dumping);
    EXPECT_TRUE(shown(QStringLiteral("Interface test error !!!")));
    // The wait window counts from 10 down to 0, eleven calls, before giving up.
    EXPECT_EQ(counts, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(c.status, QStringLiteral("ERROR"));
}

TEST_F(DeviceTest, ADumpThatCannotBeWrittenIsNotReportedAsCompleted) {
    SimCone& cone = plug(3, DeviceKind::Interface);
    SimMemory memory(cone, MemoryFraming::Interface);
    memory.memory = kInterfaceMemory;
    SelectReadController c(readOutParts());
    // A dump path inside folders that do not exist, so the dump cannot be written.
    c.dumpPath = path(QStringLiteral("missing/folder/dump.txt"));
    c.choosePort(3);
    c.readMode = SelectReadController::ReadMode::All;
    int skora = 0;
    c.showSkora = [&skora] { ++skora; };
    c.OkBtnClick();
    ASSERT_TRUE(pumpUntil([&c] { return !c.Dumping; }));
    EXPECT_FALSE(shown(QStringLiteral("Transmission completed")));
    EXPECT_EQ(skora, 0);
    // The read itself succeeded, yet the last message is write error number 4 and showSkora is
    // skipped.
    EXPECT_TRUE(prompter.shownTexts().last().startsWith(QStringLiteral("CPT error no. 4")));
}

TEST_F(DeviceTest, InterfaceEraseAsksFirstShowsProgressAndEnds) {
    SimCone& cone = plug(3, DeviceKind::Interface);
    SimMemory memory(cone, MemoryFraming::Interface);
    memory.memory = kInterfaceMemory;
    // The simulated erase stays pending until stepErase releases it, so the progress can be
    // watched.
    memory.holdErase = true;
    SelectReadController c(readOutParts());
    c.choosePort(3);

    // No: nothing is sent and every button stays enabled.
    prompter.answers = {platform::Answer::No};
    c.EraseBtnClick();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Are You sure???\rAll data in cone will be lost !!!\r"
                                                     "Nothing has been read out of this memory yet."));
    EXPECT_EQ(prompter.shown[0].buttons, platform::Buttons::YesNoDefaultNo);
    EXPECT_EQ(memory.erases(), 0);
    EXPECT_TRUE(c.buttonsEnabled);

    prompter.answers = {platform::Answer::Yes};
    c.EraseBtnClick();
    ASSERT_TRUE(c.Erasing);
    EXPECT_EQ(c.status, QStringLiteral("Erasing..."));
    EXPECT_TRUE(c.erasePanel);
    // Waits for at least two progress steps while the erase is held, then lets the cone finish.
    ASSERT_TRUE(pumpUntil([&c] { return c.eraseProgress >= 2; }));
    memory.stepErase();
    ASSERT_TRUE(pumpUntil([&c] { return !c.Erasing; }));
    EXPECT_TRUE(shown(QStringLiteral("Erasing completed")));
    EXPECT_TRUE(memory.memory.empty());
    EXPECT_TRUE(c.buttonsEnabled);
}

TEST_F(DeviceTest, InterfaceEraseTimesOut) {
    SimCone& cone = plug(3, DeviceKind::Interface);
    SimMemory memory(cone, MemoryFraming::Interface);
    memory.holdErase = true;
    SelectReadController c(readOutParts());
    c.choosePort(3);
    prompter.answers = {platform::Answer::Yes};
    c.EraseBtnClick();
    ASSERT_TRUE(c.Erasing);
    // 5000 ms steps make the held erase time out; the failure also clears InterfaceOk.
    clock.stepMs = 5000;
    ASSERT_TRUE(pumpUntil([&c] { return !c.Erasing; }));
    EXPECT_TRUE(shown(QStringLiteral("CPT error no. 12\rTimeout in erase")));
    EXPECT_FALSE(c.InterfaceOk);
    EXPECT_TRUE(c.buttonsEnabled);
}

// ---------------------------------------------------------------------------------------------------
// Memory-cone wizard

std::vector<simcone::StreamRecord> samples(int n) {
    std::vector<simcone::StreamRecord> out;
    const char letters[] = "CEFADB";
    for (int i = 0; i < n; ++i) out.push_back({letters[i % 6], 1000L + i, 500L + i});
    return out;
}

class WizardTest : public DeviceTest {
protected:
    // The wizard is made on first use, so a test can reset w_ for a fresh one. Its
    // synchronizeClock becomes a counter returning syncOutcome, so no clock is really set.
    MemoryWizard& wizard() {
        if (!w_) {
            w_ = std::make_unique<MemoryWizard>(parts().session, parts().dissipation, parts().measurements, dm());
            w_->synchronizeClock = [this] {
                ++syncs;
                return syncOutcome;
            };
        }
        return *w_;
    }
    int syncs = 0;
    conelink::SyncOutcome syncOutcome = conelink::SyncOutcome::Synchronized;
    std::unique_ptr<MemoryWizard> w_;
};

TEST_F(WizardTest, FindsTheConeDumpsTheWholeMemoryAndSetsTheClock) {
    // A silent interface on port 1 makes the search pass over it and find the memory cone on port
    // 2.
    plug(1, DeviceKind::Interface).silent = true;
    SimCone& cone = plug(2, DeviceKind::UsbMemoryCone);
    SimMemory memory(cone, MemoryFraming::MemoryCone);
    memory.memory = SimMemory::blocks(QDateTime(QDate(2026, 3, 5), QTime(23, 59, 50)), 250, samples(128));
    MemoryWizard& w = wizard();
    ASSERT_EQ(w.stepOne(false, -1), MemoryWizard::StepOne::Next);
    EXPECT_EQ(w.ConePort, 2);
    EXPECT_EQ(w.ConeSerial, 12345678);
    std::vector<int> blocks;
    w.onDumpProgress = [&blocks](int position, int, int) { blocks.push_back(position); };
    ASSERT_TRUE(w.stepTwo(false, {}));
    EXPECT_TRUE(w.DumpDone);
    EXPECT_EQ(syncs, 1);
    const auto& lines = w.DumpLines();
    // 128 samples fill two blocks of 64 data lines, each block with its header: 2 × 65 = 130.
    ASSERT_EQ(lines.size(), 2u + 130u);  // serial, echo, two blocks; the last block ends the dump
    EXPECT_EQ(lines.front(), "SERIALNUMBER=12345678");
    // The dump file holds exactly the recorded lines joined with CR LF.
    EXPECT_EQ(testing::fileBytes(defaultDumpPath()), joinCrLf(lines));
    // Each dump also leaves one file in the backup folder.
    EXPECT_EQ(QDir(dumpBackupFolder()).entryList(QDir::Files).size(), 1);
    // The last progress position is the block count, 2.
    EXPECT_EQ(blocks.back(), 2);
    ParsedDump parsed;
    ASSERT_EQ(ParseDumpFile(lines, parsed), ParseDumpResult::Ok);
    EXPECT_EQ(parsed.records.size(), 128u);
    EXPECT_FALSE(cones.back()->commands().empty());

    // A second dump in the same window starts from an empty dump.
    ASSERT_TRUE(w.SearchForCone(true, 2));
    ASSERT_TRUE(w.stepTwo(false, {}));
    EXPECT_EQ(w.DumpLines().size(), lines.size());
    EXPECT_EQ(QDir(dumpBackupFolder()).entryList(QDir::Files).size(), 2);
}

TEST_F(WizardTest, EmptyMemoryCountsAsDoneAndAFailedClockIsReported) {
    SimCone& cone = plug(2, DeviceKind::UsbMemoryCone);
    SimMemory memory(cone, MemoryFraming::MemoryCone);
    MemoryWizard& w = wizard();
    // Set before stepTwo, which calls synchronizeClock once the dump is done.
    syncOutcome = conelink::SyncOutcome::Failed;
    ASSERT_TRUE(w.SearchForCone(false, 0));
    ASSERT_TRUE(w.stepTwo(false, {}));
    EXPECT_TRUE(shown(QStringLiteral("Memory is empty")));
    // An empty memory answers with a lone "B" line, which ends the dump.
    EXPECT_EQ(w.DumpLines().back(), "B");
    EXPECT_TRUE(shown(QStringLiteral("Error during synchronization.")));
}

// No cone answered the clock setting while another program held a port: that has been said in one
// message, and the wizard adds no second one.
TEST_F(WizardTest, APortHeldByAnotherProgramDuringTheClockSettingIsNotReportedTwice) {
    SimCone& cone = plug(2, DeviceKind::UsbMemoryCone);
    SimMemory memory(cone, MemoryFraming::MemoryCone);
    MemoryWizard& w = wizard();
    // PortBusy is counted as a clock-setting attempt but adds no synchronisation error.
    syncOutcome = conelink::SyncOutcome::PortBusy;
    ASSERT_TRUE(w.SearchForCone(false, 0));
    ASSERT_TRUE(w.stepTwo(false, {}));
    EXPECT_EQ(syncs, 1);
    EXPECT_TRUE(shown(QStringLiteral("Memory is empty")));
    EXPECT_FALSE(shown(QStringLiteral("Error during synchronization.")));
}

TEST_F(WizardTest, ADumpCutOffMidBlockTimesOutAndWritesNothing) {
    SimCone& cone = plug(2, DeviceKind::UsbMemoryCone);
    SimMemory memory(cone, MemoryFraming::MemoryCone);
    memory.memory = SimMemory::blocks(QDateTime(QDate(2026, 3, 5), QTime(12, 0)), 250, samples(128));
    // Thirty lines end within the first block, short of its header and 64 data lines.
    memory.failAfterLines = 30;
    MemoryWizard& w = wizard();
    ASSERT_TRUE(w.SearchForCone(false, 0));
    // With 2000 ms steps the DUMP time-out is reached; no dump file is written and the clock is
    // not set.
    clock.stepMs = 2000;
    EXPECT_FALSE(w.stepTwo(false, {}));
    EXPECT_TRUE(shown(QStringLiteral("DUMP timeout exceeded.")));
    EXPECT_FALSE(w.DumpDone);
    EXPECT_FALSE(QFileInfo::exists(defaultDumpPath()));
    EXPECT_EQ(syncs, 0);
}

// A dump file that cannot be written is said with its path; the dump stays wherever it could go (and
// in the cone, whose memory the dump does not erase). Without the main dump file the step stays and the
// clock is not set.
TEST_F(WizardTest, DumpFilesThatCannotBeWrittenAreReportedAndTheOthersKeepTheDump) {
    // Each case blocks one of the three dump files and returns the message that must be shown. It
    // also says whether stepTwo goes on and which files must hold the dump.
    struct Case {
        const char* name;
        std::function<QString()> obstacle;  // the message it gives
        bool goesOn;
        bool defaultDumpWritten;
        bool backupWritten;
    };
    const QString userCopy = path(QStringLiteral("copy.txt"));
    // Makes a folder, with a subfolder in it, where a file should go, so the file cannot be
    // written there.
    auto folderAt = [](const QString& where) { EXPECT_TRUE(QDir().mkpath(where + QStringLiteral("/inside"))); };
    const Case cases[] = {
        {"the dump file",
         [&] {
             folderAt(defaultDumpPath());
             return QStringLiteral("Unable to write the dump file ") + defaultDumpPath();
         },
         false, false, false},
        {"the user's copy",
         [&] {
             folderAt(userCopy);
             // Turns on the user's copy so that its blocked path is reached.
             wizard().settings.saveDump = true;
             wizard().settings.saveDumpPath = userCopy.toStdString();
             return QStringLiteral("Unable to write the dump file ") + userCopy;
         },
         true, true, true},
        {"the backup folder",
         [&] {
             // A plain file where the backup folder should be, so no backup can be made in it.
             QFile file(dumpBackupFolder());
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             return QStringLiteral("Unable to write the dump backup in ") + dumpBackupFolder();
         },
         true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each path is cleared whether a case left a file or a folder there.
        for (const QString& p : {defaultDumpPath(), dumpBackupFolder(), userCopy}) {
            QFile::remove(p);
            QDir(p).removeRecursively();
        }
        // A fresh wizard and fresh counts for each case.
        w_.reset();
        syncs = 0;
        prompter.shown.clear();
        SimCone& cone = plug(2, DeviceKind::UsbMemoryCone);
        SimMemory memory(cone, MemoryFraming::MemoryCone);
        memory.memory = SimMemory::blocks(QDateTime(QDate(2026, 3, 5), QTime(12, 0)), 250, samples(12));
        MemoryWizard& w = wizard();
        ASSERT_TRUE(w.SearchForCone(false, 0));
        const QString message = c.obstacle();

        EXPECT_EQ(w.stepTwo(false, {}), c.goesOn);
        const QStringList texts = prompter.shownTexts();
        // Exactly one message, whichever file failed.
        ASSERT_EQ(texts.size(), 1) << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(texts[0].startsWith(message)) << texts[0].toStdString();
        EXPECT_EQ(syncs, c.goesOn ? 1 : 0);
        // The recorded lines stay in the wizard even when the main file could not be written.
        ASSERT_GT(w.DumpLines().size(), 2u);  // more than the serial and the echo
        const QByteArray dump = joinCrLf(w.DumpLines());
        EXPECT_EQ(testing::fileBytes(defaultDumpPath()) == dump, c.defaultDumpWritten);
        const QStringList backups = QDir(dumpBackupFolder()).entryList(QDir::Files);
        EXPECT_EQ(backups.size(), c.backupWritten ? 1 : 0);
        if (c.backupWritten) {
            EXPECT_EQ(testing::fileBytes(dumpBackupFolder() + QLatin1Char('/') + backups[0]), dump);
        }
        // No ERASE is sent, so the cone keeps the data in every case.
        EXPECT_EQ(std::count(cone.commands().begin(), cone.commands().end(), "ERASE"), 0);
    }
}

TEST_F(WizardTest, RangedDumpSendsTheStartMoment) {
    SimCone& cone = plug(2, DeviceKind::UsbMemoryCone);
    SimMemory memory(cone, MemoryFraming::MemoryCone);
    MemoryWizard& w = wizard();
    ASSERT_TRUE(w.SearchForCone(false, 0));
    ASSERT_TRUE(w.stepTwo(true, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 59))));
    // The start moment goes as yyMMddhhmm: 2024-03-05 14:07:59 gives "2403051407", with the
    // seconds dropped.
    EXPECT_EQ(memory.lastDumpArgument(), "2403051407");
}

TEST_F(WizardTest, SilentDeviceOrInterfaceOnly) {
    plug(1, DeviceKind::UsbMemoryCone).silent = true;
    MemoryWizard& w = wizard();
    // The automatic search finds only a silent cone, so the wizard stays on step one.
    EXPECT_EQ(w.stepOne(false, -1), MemoryWizard::StepOne::Stay);
    EXPECT_TRUE(shown(QStringLiteral("Cone or interface not found. Make sure that is propertly connected")));
    // A manual choice with no port (-1) asks for one instead.
    EXPECT_EQ(w.stepOne(true, -1), MemoryWizard::StepOne::Stay);
    EXPECT_TRUE(shown(QStringLiteral("Please select COM port to continue.")));

    plug(4, DeviceKind::Interface);
    // Once an interface answers on port 4, the wizard closes for the interface road, with Tag 'd'.
    EXPECT_EQ(w.stepOne(false, -1), MemoryWizard::StepOne::CloseForInterface);
    EXPECT_EQ(w.Tag, 'd');
    EXPECT_TRUE(w.InterfaceFound);
}

TEST_F(WizardTest, EraseCountsDownAndSetsTheClock) {
    SimCone& cone = plug(2, DeviceKind::UsbMemoryCone);
    SimMemory memory(cone, MemoryFraming::MemoryCone);
    memory.memory = {"anything"};
    MemoryWizard& w = wizard();
    // An erase before any search is refused at once.
    EXPECT_FALSE(w.btnEraseClick());
    EXPECT_TRUE(shown(QStringLiteral("Cone not found.")));
    ASSERT_TRUE(w.SearchForCone(false, 0));
    std::vector<int> progress;
    w.onEraseProgress = [&progress](int p) { progress.push_back(p); };
    prompter.answers = {platform::Answer::Yes};
    ASSERT_TRUE(w.btnEraseClick());
    EXPECT_TRUE(prompter.shownTexts().contains(
        QStringLiteral("Are You sure???\rAll data in cone will be lost !!!\rThe memory has not been dumped yet.")));
    // Progress starts at 15, then counts 15 down to 0: seventeen calls.
    std::vector<int> expected = {15};
    for (int p = 15; p >= 0; --p) expected.push_back(p);
    EXPECT_EQ(progress, expected);
    EXPECT_TRUE(shown(QStringLiteral("Erase complete")));
    EXPECT_TRUE(memory.memory.empty());
    EXPECT_EQ(syncs, 1);
}

TEST_F(WizardTest, EraseTimesOut) {
    SimCone& cone = plug(2, DeviceKind::UsbMemoryCone);
    SimMemory memory(cone, MemoryFraming::MemoryCone);
    memory.holdErase = true;
    MemoryWizard& w = wizard();
    ASSERT_TRUE(w.SearchForCone(false, 0));
    prompter.answers = {platform::Answer::Yes};
    clock.stepMs = 5000;
    // The held erase times out, so it fails, erasing() is cleared and the clock is not set.
    EXPECT_FALSE(w.btnEraseClick());
    EXPECT_TRUE(shown(QStringLiteral("Timeout in erase")));
    EXPECT_FALSE(w.erasing());
    EXPECT_EQ(syncs, 0);
}

}  // namespace
}  // namespace readout

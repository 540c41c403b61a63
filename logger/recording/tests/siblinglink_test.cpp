// The link to the sibling product against a fake partner program (tests/support/fakesibling), started
// by the link as the real partner would be.
#include "recording/SiblingLink.h"
#include "testsupport/FolderFixture.h"

#include "recording/widgets/SiblingLinkWindows.h"

#include "controls/NumEdit.h"

#include "platform/Clock.h"
#include "platform/LocalMessages.h"
#include "platform/Prompter.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include "platform/LocalSharedMemory.h"

#include <gtest/gtest.h>

#include <memory>

#include <functional>

using namespace recording;

namespace {

// The message posted to the partner's window in TearDown, so that no test leaves a fake partner
// running for the next one.
constexpr uint32_t kCloseMessage = 0x0010;

// The system clock, except that time races ahead (1 s per reading) while `fast` says so: one wait of
// the link check then ends at once while every other wait runs in real time.
class StepClock : public platform::Clock {
public:
    // While fast() holds, each reading adds 1000 ms to an offset that is kept afterwards. Three
    // readings during the wait put the clock 3000 ms ahead, and later readings then advance in
    // real time from that lead.
    int64_t tickMs() const override {
        if (fast && fast()) extra_ += 1000;
        return system_.tickMs() + extra_;
    }
    // Only tickMs is sped up; wall-clock time passes straight through.
    QDateTime now() const override { return system_.now(); }
    // Left empty or returning false, the clock is the plain system clock. The tests set it to a
    // check on the link's status line count, so only the wait of one step races.
    std::function<bool()> fast;

private:
    platform::SystemClock system_;
    // Mutable because tickMs is const but must grow the offset.
    mutable int64_t extra_ = 0;
};

// Fills text with dots up to 50 characters and then appends result, in the format of the link's
// status lines. "Running Miravo " has 15 characters, so it gets 35 dots and then "OK".
QString padded(const QString& text, const QString& result) {
    return text + QString(50 - text.size(), QLatin1Char('.')) + result;
}

// The parts of the logger's state the link works with.
struct SiblingParts {
    SiblingSettings sibling;
    ConeSettings cone;
    TestRecord test;
    Measurements measurements;
};

class SiblingLinkTest : public testsupport::FolderFixture {
protected:
    void SetUp() override {
        FolderFixture::SetUp();
        // The counter grows on every SetUp, including the reruns inside a test. Each run thus gets
        // its own IPC scope, built from the process id and the run number, so windows and shared
        // blocks left by an earlier run are not found.
        static int run = 0;
        qputenv("TERRAVA_IPC_SCOPE", QByteArray("sl") + QByteArray::number(QCoreApplication::applicationPid()) + "-" +
                                         QByteArray::number(++run));
        // The fake partner is expected next to the test executable.
        fake = QCoreApplication::applicationDirPath() + "/fakesibling";
        ASSERT_TRUE(QFileInfo(fake).isExecutable()) << "the fake partner program is missing: " << fake.toStdString();
        parts().sibling.MiravoPath = fake.toStdString();
        parts().sibling.MiravoEnable = true;
        logPath = tmp.path() + "/partner.log";
        // Starts with a config holding only the log line, so the fake runs with its defaults;
        // tests call configure again to override them.
        configure("");
    }

    void TearDown() override {
        // Closing only waits when the post reached a window; with no partner running, TearDown
        // goes straight on.
        platform::LocalMessage close;
        close.message = kCloseMessage;
        if (platform::postLocalMessage("TMIRAVOF", close)) {
            // Polls for up to 5 s until the partner's window is gone, so the next SetUp cannot
            // find the old partner.
            platform::waitUntil([] { return platform::findLocalWindow("TMIRAVOF", QString(), 200) == 0; }, 5000);
        }
        // Cleared so a rerun of SetUp or the next test starts with no scope and no partner config
        // left over.
        qunsetenv("TERRAVA_IPC_SCOPE");
        qunsetenv("FAKESIBLING_CONFIG");
        FolderFixture::TearDown();
    }

    // Truncates and rewrites the whole config each call. The first line is always the log path;
    // the given lines follow, and the environment variable points the fake at the file.
    void configure(const QString& lines) {
        const QString path = tmp.path() + "/partner.cfg";
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(("log=" + logPath + "\n" + lines).toUtf8());
        qputenv("FAKESIBLING_CONFIG", path.toUtf8());
    }

    QStringList partnerLog() const {
        QFile f(logPath);
        // A log the partner has not written yet reads as an empty list; empty lines are dropped.
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    // Waits until the partner has logged a line starting with `prefix`; returns it.
    QString waitForLog(const QString& prefix, int nth = 1) const {
        QString found;
        platform::waitUntil(
            [&] {
                // Matches are counted from the top of the log, so nth=2 returns the second
                // matching line. If none appears within 3 s, the empty string is returned and the
                // caller's comparison fails instead of hanging.
                int n = 0;
                for (const QString& l : partnerLog())
                    if (l.startsWith(prefix) && ++n == nth) {
                        found = l;
                        return true;
                    }
                return false;
            },
            3000);
        return found;
    }

    QStringList statusTexts(const SiblingLink& link) const {
        QStringList out;
        // Keeps only the texts; tests that need the error flag read statusLines directly.
        for (const LinkStatusLine& l : link.statusLines()) out << l.text;
        return out;
    }

    SiblingParts& parts() { return parts_; }

    SiblingParts parts_;
    QString fake;
    QString logPath;
};

}  // namespace

TEST_F(SiblingLinkTest, IsOnOnlyWhenEnabledWithAnExistingPartnerProgram) {
    SiblingLink link(parts().sibling, parts().cone, parts().test, parts().measurements);
    // isOn is worked out anew on each call from the current settings, so each change below shows
    // at once.
    EXPECT_TRUE(link.isOn());
    parts().sibling.MiravoEnable = false;
    EXPECT_FALSE(link.isOn());
    parts().sibling.MiravoEnable = true;
    parts().sibling.MiravoPath = "";
    EXPECT_FALSE(link.isOn());
    // A path naming a file that does not exist turns the link off, just like an empty path.
    parts().sibling.MiravoPath = (tmp.path() + "/not-installed/Trelvo.exe").toStdString();
    EXPECT_FALSE(link.isOn());

    // A line count of 250 is stored as 100, the same limit the settings window's count box shows.
    link.applySettings(fake.toStdString(), true, 250);
    EXPECT_EQ(parts().sibling.MiravoSendCount, 100);
    EXPECT_TRUE(link.isOn());
}

TEST_F(SiblingLinkTest, TheCheckStartsThePartnerAndPassesEveryStep) {
    SiblingLink link(parts().sibling, parts().cone, parts().test, parts().measurements);
    // No partner is running yet, so the check reports it missing and then starts it. That gives
    // seven lines, all without the error flag.
    ASSERT_TRUE(link.checkMiravoLink());
    const QStringList expected = {
        padded("Checking for Miravo running ", "FALSE"),
        padded("Running Miravo ", "OK"),
        padded("Miravo version number checking ", "5.33 OK"),
        padded("Miravo version checking ", "OK"),
        padded("Checking software path ", "OK"),
        padded("Clearing Miravo window ", "OK"),
        padded("Enabling Miravo communication menu ", "OK"),
    };
    EXPECT_EQ(statusTexts(link), expected);
    for (const LinkStatusLine& l : link.statusLines()) EXPECT_FALSE(l.error) << l.text.toStdString();
    EXPECT_NE(link.partnerWindow(), 0);

    // The partner was started with this program's handle and asked in this order.
    EXPECT_EQ(waitForLog("started"), "started " + QString::number(platform::localHandle()));
    // Requests in the order the partner logged them: four requests serve the seven steps.
    QStringList requests;
    for (const QString& l : partnerLog())
        if (l.startsWith("request ")) requests << l.mid(8);
    EXPECT_EQ(requests, QStringList({"1", "10", "5", "6"}));

    // A second check finds it running.
    SiblingLink again(parts().sibling, parts().cone, parts().test, parts().measurements);
    // With the partner already running, the first step passes and no start step follows, so six
    // lines remain.
    ASSERT_TRUE(again.runLinkCheck());
    EXPECT_EQ(again.statusLines().front().text, padded("Checking for Miravo running ", "OK"));
    EXPECT_EQ(again.statusLines().size(), 6u);
}

TEST_F(SiblingLinkTest, VersionsBelow533AreRefused) {
    struct Case {
        int version;
        bool passes;
        QString line;
    };
    // The version is shown divided by 1000 to two decimals, so 6015 reads "6.02" and 5330 reads
    // "5.33". 5329 falls below 5330 and is refused.
    for (const Case& c : {Case{5329, false, padded("Miravo version number checking ", "FALSE")},
                          Case{5330, true, padded("Miravo version number checking ", "5.33 OK")},
                          Case{6015, true, padded("Miravo version number checking ", "6.02 OK")}}) {
        SCOPED_TRACE(c.version);
        // Closes the partner of the previous case and opens a new scope, so each case starts a
        // fresh partner that reports its own version.
        TearDown();
        SetUp();
        configure(QString("version=%1\n").arg(c.version));
        SiblingLink link(parts().sibling, parts().cone, parts().test, parts().measurements);
        EXPECT_EQ(link.runLinkCheck(), c.passes);
        const QStringList texts = statusTexts(link);
        EXPECT_TRUE(texts.contains(c.line)) << texts.join('\n').toStdString();
        if (!c.passes) {
            // A refusal ends the list with this message, flagged as an error.
            EXPECT_EQ(texts.last(), "Incorrect Miravo version number.");
            EXPECT_TRUE(link.statusLines().back().error);
        }
    }
}

TEST_F(SiblingLinkTest, TheExpectedVersionQuestionFailsOnlyWhenAnsweredNo) {
    {
        configure("expected=none\n");  // no answer: the step passes
        SiblingLink link(parts().sibling, parts().cone, parts().test, parts().measurements);
        StepClock clock;  // the 1 s wait for the version answer passes at once
        // Three lines stand (not running, started, version number) while the link waits on the
        // version question, so only that wait races.
        clock.fast = [&] { return link.statusLines().size() == 3; };
        // The global clock is put back before any expectation, so no test ever goes on with the
        // StepClock installed.
        platform::setClock(&clock);
        const bool ok = link.runLinkCheck();
        platform::setClock(nullptr);
        EXPECT_TRUE(ok);
        EXPECT_TRUE(statusTexts(link).contains(padded("Miravo version checking ", "OK")));
    }
    // A fresh partner configured to answer the version question with 0.
    TearDown();
    SetUp();
    configure("expected=0\n");
    SiblingLink link(parts().sibling, parts().cone, parts().test, parts().measurements);
    EXPECT_FALSE(link.runLinkCheck());
    EXPECT_EQ(statusTexts(link).last(), "Make sure that correct Miravo version is selected.");
}

TEST_F(SiblingLinkTest, APartnerAtAnotherPathFailsTheCheck) {
    // The partner reports a path other than the configured one, so the path step fails with two
    // follow-up lines.
    configure("path=/opt/elsewhere/Trelvo.exe\n");
    SiblingLink link(parts().sibling, parts().cone, parts().test, parts().measurements);
    EXPECT_FALSE(link.runLinkCheck());
    const QStringList texts = statusTexts(link);
    EXPECT_EQ(texts.mid(texts.size() - 3), QStringList({padded("Checking software path ", "FALSE"),
                                                        "Error checking software path.", "Please check settings."}));
}

TEST_F(SiblingLinkTest, UnansweredOrFailingStepsEndTheCheck) {
    // The partner answers only these requests, so request 5 gets no reply.
    configure("answer=1,10,6\n");  // never clears its window
    SiblingLink link(parts().sibling, parts().cone, parts().test, parts().measurements);
    StepClock clock;  // the 20 s wait for the cleared window passes at once
    // Five lines stand when the link waits on the window clearing: not running, started, version
    // number, version, path.
    clock.fast = [&] { return link.statusLines().size() == 5; };
    platform::setClock(&clock);
    const bool ok = link.runLinkCheck();
    platform::setClock(nullptr);
    EXPECT_FALSE(ok);
    EXPECT_EQ(statusTexts(link).mid(statusTexts(link).size() - 2),
              QStringList({padded("Clearing Miravo window ", "FALSE"), "Clearing data error."}));
}

TEST_F(SiblingLinkTest, AProgramThatNeverAnswersOrCannotStartIsReported) {
    // A program that starts and exits at once without ever answering the link.
    const QString silent = tmp.path() + "/silent.sh";
    {
        QFile f(silent);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nexit 0\n");
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    parts().sibling.MiravoPath = silent.toStdString();
    {
        SiblingLink link(parts().sibling, parts().cone, parts().test, parts().measurements);
        platform::FakeClock clock;  // the 15 s wait for the start-up answer passes at once
        clock.autoAdvanceMs = 500;
        platform::setClock(&clock);
        const bool ok = link.runLinkCheck();
        platform::setClock(nullptr);
        EXPECT_FALSE(ok);
        // mid(1) skips the first line, which only reports that no partner was running.
        EXPECT_EQ(statusTexts(link).mid(1),
                  QStringList({padded("Running Miravo ", "FALSE"), "Time out while waiting for Miravo.",
                               "Probably runnig incorect version.", "Please check settings."}));
    }
    // A plain text file that cannot be run: starting fails outright instead of timing out, so no
    // fake clock is needed.
    const QString notAProgram = tmp.path() + "/Trelvo.txt";
    {
        QFile f(notAProgram);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("text");
    }
    parts().sibling.MiravoPath = notAProgram.toStdString();
    SiblingLink link(parts().sibling, parts().cone, parts().test, parts().measurements);
    EXPECT_FALSE(link.runLinkCheck());
    EXPECT_EQ(statusTexts(link).mid(1),
              QStringList({padded("Running Miravo ", "FALSE"), "Error runing Miravo.", "Please check settings."}));
}

TEST_F(SiblingLinkTest, HeaderAndChannelBlocksReachThePartnerByteForByte) {
    SiblingParts& s = parts();
    s.cone.ConeParams.ConeName = "S15CFIU";
    s.cone.ConeParams.PRSF = 3456.5;
    s.test.TestHeader.OperatorName = "J.Smith";
    s.test.TestHeader.PreDrillingDepth = 1.25;
    s.test.TestHeader.Longitude = "52 13 45 N";
    // ChannelPresent is indexed by channel number.
    for (int c : {1, 2, 3, 8}) s.measurements.ChannelPresent[static_cast<std::size_t>(c)] = true;

    SiblingLink link(parts().sibling, parts().cone, parts().test, parts().measurements);
    ASSERT_TRUE(link.runLinkCheck());
    ASSERT_TRUE(link.sendHeaderData());
    // The expected header block is the cone parameters followed by the test header as serialized.
    // Its size must equal kHeaderBlockSize, and the partner logs the block's bytes in hex.
    const auto cone = serialize(s.cone.ConeParams);
    const auto header = serialize(s.test.TestHeader);
    QByteArray expected(reinterpret_cast<const char*>(cone.data()), static_cast<qsizetype>(cone.size()));
    expected.append(reinterpret_cast<const char*>(header.data()), static_cast<qsizetype>(header.size()));
    ASSERT_EQ(expected.size(), kHeaderBlockSize);
    EXPECT_EQ(waitForLog("header "), "header " + QString::fromLatin1(expected.toHex()));

    ASSERT_TRUE(link.sendAvailableChannels());
    // Seven two-digit flags in the listed order: channels 1, 2, 3 and 8 give 01, while 5, 11 and 7
    // give 00.
    EXPECT_EQ(waitForLog("channels "), "channels 01010100000001");  // 1, 2, 3, 5, 11, 7, 8

    // The next test of the same run: the header block is made anew, the channels block again.
    s.measurements.ChannelPresent[ch::Tilt] = true;
    ASSERT_TRUE(link.sendHeaderData());
    ASSERT_TRUE(link.sendAvailableChannels());
    // nth=2 skips the block logged by the first send.
    EXPECT_EQ(waitForLog("channels ", 2), "channels 01010101000001");
}

TEST_F(SiblingLinkTest, AHeaderBlockSomebodyStillHoldsIsAnError) {
    SiblingLink link(parts().sibling, parts().cone, parts().test, parts().measurements);
    ASSERT_TRUE(link.runLinkCheck());
    // Creating a block under the header block's name first makes the link's own creation fail.
    // held keeps the block alive until the end of the test.
    platform::LocalSharedMemory held(platform::localObjectName(kHeaderBlockName));
    ASSERT_TRUE(held.create(kHeaderBlockSize));
    // The scripted prompter records each message instead of showing it, and the scope installs it
    // for the rest of the test.
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scope(&prompter);
    EXPECT_FALSE(link.sendHeaderData());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].kind, platform::MsgKind::Error);
    EXPECT_FALSE(prompter.shown[0].text.isEmpty());
    // After the failure no request 7 reaches the partner.
    EXPECT_FALSE(partnerLog().join('\n').contains("request 7"));
}

// A block of the same name that another program made too small is never written beyond its end: the
// link refuses it and says how large it is.
TEST_F(SiblingLinkTest, BlocksSomebodyMadeTooSmallAreRefused) {
    struct Case {
        const char* name;
        int size;
        std::function<bool(SiblingLink&)> use;
        bool says;
    };
    // For the channels block the link itself reports the sizes; for the share block it stays
    // silent and leaves the message to its caller.
    const Case cases[] = {
        {kChannelsBlockName, kChannelsBlockSize, [](SiblingLink& l) { return l.sendAvailableChannels(); }, true},
        {kShareBlockName, kShareBlockSize, [](SiblingLink& l) { return l.openShareMapping(); }, false},
    };
    SiblingLink link(parts().sibling, parts().cone, parts().test, parts().measurements);
    ASSERT_TRUE(link.runLinkCheck());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::LocalSharedMemory held(platform::localObjectName(c.name));
        // Half the expected size, so the message must name c.size / 2 as found and c.size as
        // expected.
        ASSERT_TRUE(held.create(c.size / 2));
        platform::ScriptedPrompter prompter;
        platform::ScopedPrompter scope(&prompter);
        EXPECT_FALSE(c.use(link));
        if (c.says) {
            ASSERT_EQ(prompter.shown.size(), 1u);
            EXPECT_TRUE(
                prompter.shown[0].text.contains(QStringLiteral("%1 bytes, %2 expected").arg(c.size / 2).arg(c.size)))
                << prompter.shown[0].text.toStdString();
        } else {
            EXPECT_TRUE(prompter.shown.empty());  // the caller says it ("Error while creating share data.")
        }
    }
}

TEST_F(SiblingLinkTest, ShareDataIsRefreshedEverySendCountLinesOnceThePartnerTookTheLast) {
    parts().sibling.MiravoSendCount = 5;
    SiblingLink link(parts().sibling, parts().cone, parts().test, parts().measurements);
    ASSERT_TRUE(link.runLinkCheck());
    ASSERT_TRUE(link.openShareMapping());
    link.clearSharedData();
    // Copies happen only while armed; each hand-over disarms the copy until the partner answers
    // that it took the data.
    link.armShareCopy();
    for (int i = 0; i < 17; ++i) {
        SharedLine line;
        // Line i has depth 1 + 0.02·i and qc i, so the fifth line (i=4) carries depth 1.08 and qc
        // 4.
        line.DepthM = 1.0f + 0.02f * static_cast<float>(i);
        line.Values[0] = static_cast<float>(i);  // qc
        line.Values[6] = 20.0f;                  // speed
        link.addSharedLine(line);
        // Display ticks lie between data lines: the partner's "taken" answer arrives meanwhile.
        if ((i + 1) % 5 == 0) {
            // After every fifth line, waits for the partner's answer to re-arm the copy before the
            // next five lines come.
            EXPECT_TRUE(platform::waitUntil([&] { return link.shareCopyArmed(); }, 3000)) << i;
        }
    }
    EXPECT_EQ(link.sharedCount(), 17);
    // Each copy reports the count reached and the latest line, for example count 5 with depth
    // 1.080 and qc 4.
    EXPECT_EQ(waitForLog("share ", 1), "share count=5 depth=1.080 qc=4.000 speed=20");
    EXPECT_EQ(waitForLog("share ", 2), "share count=10 depth=1.180 qc=9.000 speed=20");
    EXPECT_EQ(waitForLog("share ", 3), "share count=15 depth=1.280 qc=14.000 speed=20");
    EXPECT_EQ(partnerLog().filter("share ").size(), 3);

    // A second test in the same run reuses the mapping.
    link.closeShareMapping();
    ASSERT_TRUE(link.openShareMapping());
    link.clearSharedData();
    EXPECT_EQ(link.sharedCount(), 0);
    EXPECT_EQ(link.sharedDepth(0), 0.0f);
}

TEST_F(SiblingLinkTest, WithoutThePartnersTakeNoFurtherShareDataIsSent) {
    // The partner never answers that it took the share data.
    configure("shareTaken=0\n");
    parts().sibling.MiravoSendCount = 5;
    SiblingLink link(parts().sibling, parts().cone, parts().test, parts().measurements);
    ASSERT_TRUE(link.runLinkCheck());
    ASSERT_TRUE(link.openShareMapping());
    link.armShareCopy();
    // Line i has depth 0.02·i and no values, so the copy at the fifth line carries depth 0.080, qc
    // 0 and speed 0.
    for (int i = 0; i < 12; ++i) link.addSharedLine(SharedLine{0.02f * static_cast<float>(i), {}});
    EXPECT_FALSE(link.shareCopyArmed());
    EXPECT_EQ(waitForLog("share "), "share count=5 depth=0.080 qc=0.000 speed=0");
    EXPECT_EQ(partnerLog().filter("request 4").size(), 1);
}

// A share block is handed over without waiting for the partner (it runs while a test is recorded):
// its answers come in on their own and arm the next copy. A request sent before the partner answered
// the share waits for that answer first and is not taken as answered by it.
TEST_F(SiblingLinkTest, ShareDataIsHandedOverWithoutWaitingAndItsAnswerAnswersNothingElse) {
    // Share answers come 300 ms late, and request 2 (the test start) is left out of the answers.
    configure("shareDelayMs=300\nanswer=1,10,5,6,4\n");  // the test start (2) goes unanswered
    parts().sibling.MiravoSendCount = 1;
    SiblingLink link(parts().sibling, parts().cone, parts().test, parts().measurements);
    ASSERT_TRUE(link.runLinkCheck());
    ASSERT_TRUE(link.openShareMapping());
    link.armShareCopy();
    bool eventsRan = false;
    // This callback runs only if events are processed, so it shows whether addSharedLine spun the
    // event loop.
    QTimer::singleShot(0, &link, [&] { eventsRan = true; });
    link.addSharedLine(SharedLine{1.24f, {}});
    EXPECT_FALSE(eventsRan) << "the hand-over ran the event loop";
    EXPECT_FALSE(link.shareCopyArmed());
    // Right after the hand-over the copy is disarmed and an answer is pending; both settle once
    // the delayed answer arrives.
    EXPECT_TRUE(link.shareAnswerPending());
    EXPECT_TRUE(platform::waitUntil([&] { return link.shareCopyArmed() && !link.shareAnswerPending(); }, 3000));

    link.addSharedLine(SharedLine{1.26f, {}});
    // A second share is in flight when the test start is sent.
    ASSERT_TRUE(link.shareAnswerPending());
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scope(&prompter);
    // The start waits for the pending share answer, which must not count as its own. Its own
    // answer never comes, so it fails with one prompt.
    EXPECT_FALSE(link.testStarts());
    EXPECT_EQ(prompter.shownTexts(), QStringList{"Error sending message to Miravo."});
    QStringList requests = partnerLog().filter("request ");
    // The last three requests are the two shares and then the start, in that order.
    EXPECT_EQ(requests.mid(requests.size() - 3), QStringList({"request 4", "request 4", "request 2"}));
}

TEST_F(SiblingLinkTest, StartEndAndTheBlankKeyReachThePartner) {
    SiblingLink link(parts().sibling, parts().cone, parts().test, parts().measurements);
    ASSERT_TRUE(link.runLinkCheck());
    ASSERT_TRUE(link.testStarts());
    // linkStartSent is set by a start the partner answered and cleared by the end.
    EXPECT_TRUE(link.linkStartSent());
    ASSERT_TRUE(link.bringPartnerToFront());
    ASSERT_TRUE(link.testEnds());
    EXPECT_FALSE(link.linkStartSent());
    // A second end with no start sent still succeeds but sends no request, so request 3 appears
    // only once.
    EXPECT_TRUE(link.testEnds());  // nothing more to tell
    // The partner logs bringPartnerToFront as "activate".
    EXPECT_EQ(waitForLog("activate"), "activate");
    EXPECT_EQ(partnerLog().filter("request 2").size(), 1);
    EXPECT_EQ(partnerLog().filter("request 3").size(), 1);
}

TEST_F(SiblingLinkTest, AStartNobodyAnswersIsReportedAndTheTestGoesOn) {
    // runLinkCheck is never called, so there is no partner window to send to.
    SiblingLink link(parts().sibling, parts().cone, parts().test, parts().measurements);  // no partner running
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scope(&prompter);
    EXPECT_FALSE(link.testStarts());
    EXPECT_FALSE(link.linkStartSent());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Error sending message to Miravo.");
    // Sending share data fails too, and filling the share block fails with no mapping opened.
    EXPECT_FALSE(link.sendShare());
    EXPECT_FALSE(link.fillShareBlock());  // no share mapping open
}

TEST_F(SiblingLinkTest, TheCheckWindowRunsTheCheckAndEnablesOkWhenItPasses) {
    SiblingLink link(parts().sibling, parts().cone, parts().test, parts().measurements);
    SiblingLinkCheckDialog dialog(link);
    EXPECT_EQ(dialog.windowTitle(), "Communication with Miravo");
    // OK stays disabled until a check has passed; showing the window starts the check.
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    dialog.show();
    ASSERT_TRUE(platform::waitUntil([&] { return dialog.checkDone(); }, 10000));
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    // No partner was running, so the window lists the same seven lines as a full check.
    ASSERT_EQ(dialog.statusList()->count(), 7);
    EXPECT_EQ(dialog.statusList()->item(2)->text(), padded("Miravo version number checking ", "5.33 OK"));
}

TEST_F(SiblingLinkTest, TheSettingsWindowStoresPathSwitchAndLineCount) {
    platform::ScriptedPrompter prompter;
    platform::ScopedPrompter scope(&prompter);
    SiblingLink link(parts().sibling, parts().cone, parts().test, parts().measurements);
    // Changed after the link is built but before the window: the window reads the settings when it
    // is made.
    parts().sibling.MiravoEnable = false;
    parts().sibling.MiravoSendCount = 7;
    SiblingLinkSettingsDialog dialog(link);
    EXPECT_EQ(dialog.windowTitle(), "Miravo communication");
    EXPECT_EQ(dialog.enableBox()->text(), "Enable communication witch Miravo");
    // The path edit is disabled while the enable box is unchecked.
    EXPECT_FALSE(dialog.pathEdit()->isEnabled());  // only while the box is checked
    EXPECT_EQ(dialog.countBox()->Value(), 7);
    EXPECT_EQ(dialog.countBox()->Maximum(), 100);
    dialog.enableBox()->setChecked(true);
    EXPECT_TRUE(dialog.pathEdit()->isEnabled());
    EXPECT_TRUE(dialog.countBox()->isEnabled());
    dialog.pathEdit()->setText("/opt/partner/Trelvo.exe");
    // A count typed with a separator is refused by name, never read as 25.
    dialog.countBox()->setFocus();
    dialog.countBox()->selectAll();
    // keyClicks replaces the selected text with "2,5".
    QTest::keyClicks(dialog.countBox(), QStringLiteral("2,5"));
    dialog.accept();
    // A refused accept stores nothing, keeps the count at 7 and shows a single message.
    EXPECT_EQ(parts().sibling.MiravoSendCount, 7);
    EXPECT_EQ(prompter.shownTexts(),
              QStringList{QStringLiteral("Synchronize data every (lines) takes whole lines: \"2,5\" is not taken.")});
    // Retyped as 12, the second accept stores the switch, the path and the count together.
    dialog.countBox()->selectAll();
    QTest::keyClicks(dialog.countBox(), QStringLiteral("12"));
    dialog.accept();
    EXPECT_TRUE(parts().sibling.MiravoEnable);
    EXPECT_EQ(parts().sibling.MiravoPath, "/opt/partner/Trelvo.exe");
    EXPECT_EQ(parts().sibling.MiravoSendCount, 12);
}

// The interface command layer end to end against a simulated cone: the exact bytes of every command,
// line assembly, the waits and the failures.
#include "comport_fixture.h"

#include "conelink/ComForm.h"
#include "conelink/DelayForm.h"

#include <cstring>
#include <functional>

namespace conelink {
namespace {

using simcone::DeviceKind;

class ComFormTest : public testing::ComFormFixture {
protected:
    // The commands the cone received, joined.
    static std::string sent(const simcone::SimCone& cone) { return cone.received(); }

};

TEST_F(ComFormTest, ResetSendsCtrlCAndCarriageReturnUntilThePromptComes) {
    simcone::SimCone& cone = plug(2);
    ASSERT_TRUE(form->OpenPort());
    EXPECT_EQ(form->Status, "Connected");
    EXPECT_TRUE(form->ResetInterface(true));
    EXPECT_EQ(sent(cone), "\x03\r");
    EXPECT_FALSE(form->WaitPrompt);
    EXPECT_TRUE(prompter.shown.empty());

    // A silent cone: three tries, then the message.
    cone.clearReceived();
    cone.silent = true;
    EXPECT_FALSE(form->ResetInterface(true));
    EXPECT_EQ(sent(cone), "\x03\r\x03\r\x03\r");
    EXPECT_EQ(shownTexts(), QStringList{"Reset interface error."});
    EXPECT_FALSE(form->ResetInterface(false));
    EXPECT_EQ(shownTexts().size(), 1);
}

TEST_F(ComFormTest, ADashCountsAsAPrompt) {
    simcone::SimCone& cone = plug(2);
    cone.onCommand = [&cone](const std::string&) {
        cone.sendRaw("\r\n-");
        return true;
    };
    ASSERT_TRUE(form->OpenPort());
    EXPECT_TRUE(form->ResetInterface(true));
}

TEST_F(ComFormTest, VersionCheckSendsPromptThenVersionAndTakesBothReplyForms) {
    struct Case {
        simcone::VersionForm form;
        std::string version;
        std::string expected;
    } cases[] = {
        {simcone::VersionForm::OneLine, "1.23", "1.23"},
        {simcone::VersionForm::TwoLines, "1.23", "1.23"},
        {simcone::VersionForm::OneLine, "4.12D", "4.12D"},
    };
    int n = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected + (c.form == simcone::VersionForm::TwoLines ? " two lines" : " one line"));
        simcone::SimCone& cone = plug(n);
        cone.versionForm = c.form;
        cone.version = c.version;
        form->ClosePort();
        form->CommPortDriver.setPort(n++);
        QString shown;
        form->onVersionShown = [&shown](const QString& t) { shown = t; };
        EXPECT_TRUE(form->ConnectAndCheckVersion());
        EXPECT_EQ(sent(cone), ">\rVER\r\n");
        EXPECT_EQ(form->InterfaceVersion, c.expected);
        EXPECT_EQ(shown, QString::fromStdString("VER. #" + c.expected));
        EXPECT_FALSE(form->PromptMode);
        EXPECT_FALSE(form->WaitPrompt);
    }
    EXPECT_TRUE(prompter.shown.empty());
}

// The second wait of the version check ends at the prompt that follows the echo of ">". When that
// prompt came in the same piece as the echo (before the wait began), the wait is over at once; when it
// comes later, the wait ends as it arrives. Time is the test clock's: only the waits move it.
TEST_F(ComFormTest, VersionCheckDoesNotWaitForAPromptThatCameWithTheEcho) {
    struct Recorder : WaitPresenter {
        simcone::QuietClock& clock;
        explicit Recorder(simcone::QuietClock& c) : clock(c) {}
        std::vector<std::pair<QString, int64_t>> shown;  // text, ms the window stayed open
        int64_t since = 0;
        void showDelay(const QString& text, bool) override {
            since = clock.tickMs();
            shown.emplace_back(text, 0);
        }
        void hideDelay() override { shown.back().second = clock.tickMs() - since; }
        void showAbort() override {}
        void hideAbort() override {}
        void showCountDown(const QString&, uint32_t) override {}
        void setCountDownPosition(int) override {}
        void hideCountDown() override {}
    };
    const struct {
        int splitReplyDelayMs;
        std::size_t windows;  // the first wait's window, and the second's when it had to wait
    } cases[] = {{0, 1}, {30, 2}};
    int n = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.splitReplyDelayMs);
        simcone::SimCone& cone = plug(n);
        cone.splitReplyDelayMs = c.splitReplyDelayMs;
        Recorder recorder(clock);
        TCOMForm f(state(), &recorder);
        f.CommPortDriver.setPollingDelay(5);
        f.CommPortDriver.setPort(n++);
        const int64_t start = clock.tickMs();
        EXPECT_TRUE(f.ConnectAndCheckVersion());
        EXPECT_EQ(f.InterfaceVersion, cone.version);
        EXPECT_EQ(sent(cone), ">\rVER\r\n");
        ASSERT_EQ(recorder.shown.size(), c.windows);
        for (const auto& [text, ms] : recorder.shown) EXPECT_EQ(text, QStringLiteral("Please wait for test result..."));
        // The first wait runs its second out (no greeting on opening); nothing else waits for long.
        EXPECT_GE(recorder.shown[0].second, 1000);
        if (c.windows == 2) {
            EXPECT_LT(recorder.shown[1].second, 1000);
        }
        EXPECT_LT(clock.tickMs() - start, 2000);
        f.ClosePort();
    }
    EXPECT_TRUE(prompter.shown.empty()) << shownTexts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ComFormTest, VersionCheckOfASilentConeFailsWithTheMessage) {
    simcone::SimCone& cone = plug(2);
    cone.silent = true;
    EXPECT_FALSE(form->ConnectAndCheckVersion());
    EXPECT_EQ(sent(cone), ">\r");
    EXPECT_EQ(form->InterfaceVersion, "");
    EXPECT_EQ(shownTexts(), QStringList{"Interface test false\rMake sure that cone is connected!"});
}

TEST_F(ComFormTest, VersionCheckWithoutAPortFailsWithTheMessage) {
    // COM2 has no device.
    EXPECT_FALSE(form->ConnectAndCheckVersion());
    EXPECT_EQ(form->Status, "Error: could not connect. Check COM port settings and try again.");
    EXPECT_EQ(shownTexts(), QStringList{"Interface test false\rMake sure that cone is connected!"});
}

TEST_F(ComFormTest, ConfirmedCommandsAreResetThenCommandEach) {
    simcone::SimCone& cone = plug(2);
    ASSERT_TRUE(form->OpenPort());
    const struct {
        const char* name;
        bool (TCOMForm::*op)();
        const char* bytes;
    } cases[] = {
        {"CLEAR", &TCOMForm::SendClear, "\x03\rCLEAR\r"},
        {"CLEAR keeping the lines", &TCOMForm::SendClearKeepingLines, "\x03\rCLEAR\r"},
        {"DON", &TCOMForm::SendDon, "\x03\rDON\r"},
        {"DRON", &TCOMForm::SendDron, "\x03\rDRON\r"},
        {"DOFF", &TCOMForm::SendDoff, "\x03\rDOFF\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cone.clearReceived();
        EXPECT_TRUE((form.get()->*c.op)());
        EXPECT_EQ(sent(cone), c.bytes);
    }
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ComFormTest, UnconfirmedCommandIsTriedThreeTimesThenReported) {
    simcone::SimCone& cone = plug(2);
    cone.onCommand = [&cone](const std::string& cmd) {
        if (cmd != "CLEAR") return false;
        cone.sendRaw("ERR\r\n>");
        return true;
    };
    ASSERT_TRUE(form->OpenPort());
    form->LineQueue.push_back("old line,1");
    EXPECT_FALSE(form->SendClear());
    EXPECT_EQ(sent(cone), "\x03\rCLEAR\rCLEAR\rCLEAR\r");
    EXPECT_TRUE(form->LineQueue.empty());
    EXPECT_EQ(shownTexts(), (QStringList{"Send command \"CLEAR\" error", "Clear interface false"}));

    prompter.shown.clear();
    cone.clearReceived();
    cone.onCommand = [&cone](const std::string& cmd) {
        if (cmd != "DOFF") return false;
        cone.sendRaw("ERR\r\n>");
        return true;
    };
    EXPECT_FALSE(form->SendDoff());
    EXPECT_EQ(sent(cone), "\x03\rDOFF\rDOFF\rDOFF\r");
    EXPECT_EQ(shownTexts(), (QStringList{"Send command \"DOFF\" error", "DOFF prompt error..."}));
}

// CLEAR at the end of a test stops the stream keeping what it sent: the line already queued and the
// records still on their way when the reset goes out (they come before its prompt) are left for the
// decoder. CLEAR elsewhere drops them.
TEST_F(ComFormTest, ClearKeepingTheLinesHoldsEveryRecordSentBeforeTheReset) {
    const std::vector<simcone::StreamRecord> records = {
        {'C', 1000, 20, 40, 20.0, 0}, {'F', 900, 300, 60, 21.0, 0}, {'A', 1150, 200, 60, 21.0, 0}};
    std::vector<std::string> all;
    for (const auto& r : records) all.push_back(simcone::formatRecord(r, simcone::RecordForm::Classic));
    const struct {
        const char* name;
        bool (TCOMForm::*op)();
        std::vector<std::string> left;
    } cases[] = {
        {"keeping the lines", &TCOMForm::SendClearKeepingLines, all},
        {"dropping them", &TCOMForm::SendClear, {}},
    };
    int n = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        simcone::SimCone& cone = plug(n);
        cone.records = records;
        form->ClosePort();
        form->ClearLineQueue();
        form->CommPortDriver.setPort(n++);
        ASSERT_TRUE(form->OpenPort());
        ASSERT_TRUE(pumpUntilOpened(cone));
        state().TransmissionMode = 0;
        ASSERT_TRUE(form->StartScan());
        // The first record is queued; the other two are on the line when the reset goes out.
        ASSERT_TRUE(pumpUntil([&] { return form->LineQueue.size() == 1; }));
        cone.sendRecords(2);
        cone.clearReceived();
        EXPECT_TRUE((form.get()->*c.op)());
        EXPECT_EQ(sent(cone), "\x03\rCLEAR\r");
        EXPECT_FALSE(form->Streaming);
        std::vector<std::string> left;
        for (const std::string& l : form->LineQueue) left.push_back(l.substr(0, l.rfind(',')));
        EXPECT_EQ(left, c.left);
    }
    EXPECT_TRUE(prompter.shown.empty()) << shownTexts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ComFormTest, StreamStartCommandFollowsTransmissionAndTotalForce) {
    struct Case {
        uint8_t mode;
        bool totalForce;
        const char* bytes;
        bool waits;
    } cases[] = {
        {0, false, "SCANF\r", false}, {1, false, "SCAN\r", true},   {2, false, "SCANG\r", true},
        {1, true, "SCAN E\r", true},  {0, true, "SCAN E\r", false}, {2, true, "SCAN E\r", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        for (bool coneAnswers : {true, false}) {
            simcone::SimCone& cone = plug(2);
            cone.silent = !coneAnswers;
            cone.records = {{'C', 1000, 20, 40, 20.0, 0}};
            form->ClosePort();
            form->ClearWaitFlags();
            ASSERT_TRUE(form->OpenPort());
            ASSERT_TRUE(pumpUntilOpened(cone));
            cone.clearReceived();
            state().TransmissionMode = c.mode;
            state().TotalForceEnabled = c.totalForce;
            prompter.shown.clear();
            const bool started = form->StartScan();
            pumpUntil([&] { return sent(cone).size() >= std::strlen(c.bytes); });
            EXPECT_EQ(sent(cone), c.bytes);
            // Without a wait the start succeeds as soon as the command is written.
            EXPECT_EQ(started, coneAnswers || !c.waits);
            EXPECT_EQ(form->Streaming, started);
            EXPECT_EQ(form->ScanStarted, started);
            if (!started) {
                EXPECT_EQ(shownTexts(), QStringList{"Scan prompt error"});
            }
        }
    }
}

TEST_F(ComFormTest, StreamStartWithoutATransmissionModeFails) {
    plug(2);
    ASSERT_TRUE(form->OpenPort());
    state().TransmissionMode = 3;
    EXPECT_FALSE(form->StartScan());
    EXPECT_EQ(shownTexts(), QStringList{"Scan prompt error"});
}

TEST_F(ComFormTest, ReceivedBytesAreAssembledIntoStampedLines) {
    form->Streaming = true;
    state().TimeStampReferenceTick = clock.tickMs();
    clock.stepMs = 0;
    const std::string chunks[] = {"C,12", "3,4x\b5", ",10", "00,2", "0.0\r", "\n>A,1-0", "\r\n"};
    for (const auto& c : chunks) form->ReceiveData(c.data(), static_cast<uint32_t>(c.size()));
    ASSERT_EQ(form->LineQueue.size(), 2u);
    // A backspace takes back a character; prompt characters and line feeds never enter a line.
    EXPECT_EQ(form->LineQueue[0], "C,123,45,1000,20.0,0");
    EXPECT_EQ(form->LineQueue[1], "A,10,0");
    EXPECT_EQ(form->LastLine, "A,10");
    EXPECT_EQ(form->Received.partial(), "");

    // During a dissipation test the milliseconds since its start follow.
    state().DissipationTiming = true;
    state().DissipationStartTick = clock.tickMs() - 1500;
    form->ReceiveData("Z,0,0,0,0\r", 10);
    EXPECT_EQ(form->LineQueue.back(), "Z,0,0,0,0,0,1500");
}

TEST_F(ComFormTest, StreamedLinesArriveThroughThePortInPieces) {
    simcone::SimCone& cone = plug(2);
    ASSERT_TRUE(form->OpenPort());
    state().TransmissionMode = 1;
    cone.records = {{'C', 1000, 20, 40, 20.0, 0}, {'F', 900, 300, 60, 21.0, 0}};
    int queued = 0;
    form->onLineQueued = [&queued] { ++queued; };
    ASSERT_TRUE(form->StartScan());
    cone.sendRaw("F,900,");
    ASSERT_TRUE(pumpUntil([&] { return form->Received.partial() == "F,900,"; }));
    cone.sendRaw("300,60,21.0");
    ASSERT_TRUE(pumpUntil([&] { return form->Received.partial() == "F,900,300,60,21.0"; }));
    EXPECT_TRUE(form->LineQueue.empty());
    cone.sendRaw("\r\n");
    ASSERT_TRUE(pumpUntil([&] { return form->LineQueue.size() == 1; }));
    EXPECT_EQ(form->LineQueue[0].substr(0, 17), "F,900,300,60,21.0");
    EXPECT_EQ(queued, 1);
}

TEST_F(ComFormTest, UnpluggedConeMidStreamKeepsWhatCameAndFailsTheNextCommands) {
    simcone::SimCone& cone = plug(2);
    ASSERT_TRUE(form->OpenPort());
    state().TransmissionMode = 1;
    cone.records = {{'C', 1000, 20, 40, 20.0, 0}, {'F', 900, 300, 60, 21.0, 0}, {'C', 1100, 20, 80, 20.0, 0}};
    ASSERT_TRUE(form->StartScan());
    cone.sendRecords(1);
    cone.dropMidLine();
    ASSERT_TRUE(pumpUntil([&] { return form->LineQueue.size() == 1 && form->Received.partial().size() == 8; }));
    cone.unplug();
    form->CommPortDriver.TimerWndProc();  // a poll of the unplugged port
    EXPECT_EQ(form->LineQueue.size(), 1u);
    EXPECT_EQ(form->Received.partial(), "C,1100,2");

    EXPECT_FALSE(form->SendClear());
    EXPECT_FALSE(form->Streaming);
    EXPECT_EQ(shownTexts(),
              (QStringList{"Reset interface error.", "Send command \"CLEAR\" error", "Clear interface false"}));
}

// Once the line has gone (the cable pulled during a test), each command is sent once and fails at
// once, with the messages of its steps and no wait for a reply; a new line is taken when the port is
// opened again.
TEST_F(ComFormTest, CommandsOnALostLineFailAtOnceWithTheirMessages) {
    struct Case {
        const char* name;
        bool (*run)(TCOMForm&);
        QStringList shown;
        std::vector<std::string> sends;  // what the layer tried to send, as its traffic log has it
    };
    const Case cases[] = {
        {"reset", [](TCOMForm& f) { return f.ResetInterface(true); }, {"Reset interface error."}, {"[^C][CR]"}},
        {"reset with message", [](TCOMForm& f) { return f.ResetWithMessage(); },
         {"Reset interface error.", "Stop SCAN prompt error"}, {"[^C][CR]"}},
        {"DOFF", [](TCOMForm& f) { return f.SendDoff(); },
         {"Reset interface error.", "Send command \"DOFF\" error", "DOFF prompt error..."}, {"[^C][CR]", "DOFF[CR]"}},
        {"DON", [](TCOMForm& f) { return f.SendDon(); }, {"Reset interface error.", "Send command \"DON\" error"},
         {"[^C][CR]", "DON[CR]"}},
        {"CLEAR", [](TCOMForm& f) { return f.SendClearKeepingLines(); },
         {"Reset interface error.", "Send command \"CLEAR\" error", "Clear interface false"}, {"[^C][CR]", "CLEAR[CR]"}},
        {"stream start", [](TCOMForm& f) { return f.StartScan(); }, {"Scan prompt error"}, {"SCAN[CR]"}},
    };
    state().CommLogEnabled = true;
    state().TransmissionMode = 1;  // a stream start that waits for its first record
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        simcone::SimCone& cone = plug(2);
        ASSERT_TRUE(form->OpenPort()) << "a lost line is opened anew";
        EXPECT_TRUE(form->ResetInterface(true));
        cone.unplug();
        form->CommPortDriver.TimerWndProc();  // the poll that finds the line gone
        EXPECT_TRUE(form->CommPortDriver.LineLost());
        prompter.shown.clear();
        form->Traffic.clear();
        const int64_t before = clock.tickMs();
        EXPECT_FALSE(c.run(*form));
        // No reply was waited for: less time passed than the shortest reply time-out, one reset try.
        EXPECT_LT(clock.tickMs() - before, 1000);
        EXPECT_EQ(shownTexts(), c.shown);
        std::vector<std::string> sends;
        for (const std::string& item : form->Traffic.SentTraffic)
            if (!item.empty()) sends.push_back(item);
        EXPECT_EQ(sends, c.sends);
        EXPECT_FALSE(form->Streaming);
    }
}

// An interface that sends not a byte during a whole failed reset (its line up, a wire cut) is out of
// reach: the next reset and the next confirmed command go out once each, every try waiting its whole
// time, each step with its message. A byte from it or the port opened anew gives the next reset its
// three tries again (and when that one hears nothing either, the interface is out of reach again); a
// byte during the one try brings back all tries; an interface that answers with noise never loses them.
TEST_F(ComFormTest, AnInterfaceSilentThroughAFailedResetIsTriedOnceUntilItIsHeard) {
    const auto noise = [](simcone::SimCone& cone) {
        cone.silent = false;
        cone.onCommand = [&cone](const std::string&) {
            cone.sendRaw("?");
            return true;
        };
    };
    const std::string allTries = "\x03\r\x03\r\x03\rDOFF\rDOFF\rDOFF\r";
    const std::string resetTries = "\x03\r\x03\r\x03\rDOFF\r";
    const struct {
        const char* name;
        bool noisyFromTheStart;
        std::function<void(TCOMForm&, simcone::SimCone&)> then;  // between the failed reset and DOFF
        std::string doffSends;
        int64_t waitedMs;  // at least: a second for each reset, two for each DOFF
    } cases[] = {
        {"still silent", false, [](TCOMForm&, simcone::SimCone&) {}, "\x03\rDOFF\r", 3000},
        {"a byte came meanwhile", false,
         [](TCOMForm& f, simcone::SimCone& cone) {
             cone.sendRaw("?");
             EXPECT_TRUE(pumpUntil([&] { return !f.outOfReach(); }));
         },
         resetTries, 5000},
        {"it answers during the one try", false, [&](TCOMForm&, simcone::SimCone& cone) { noise(cone); }, allTries,
         9000},
        {"the port opened anew", false,
         [](TCOMForm& f, simcone::SimCone&) {
             f.ClosePort();
             EXPECT_TRUE(f.OpenPort());
             EXPECT_FALSE(f.outOfReach());
         },
         resetTries, 5000},
        {"noisy from the start", true, [](TCOMForm&, simcone::SimCone&) {}, allTries, 9000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        simcone::SimCone& cone = plug(2);
        ASSERT_TRUE(form->OpenPort());
        ASSERT_TRUE(pumpUntilOpened(cone));
        cone.silent = true;
        if (c.noisyFromTheStart) noise(cone);
        EXPECT_FALSE(form->ResetInterface(true));
        EXPECT_EQ(sent(cone), "\x03\r\x03\r\x03\r");
        EXPECT_EQ(form->outOfReach(), !c.noisyFromTheStart);
        c.then(*form, cone);
        cone.clearReceived();
        prompter.shown.clear();
        const int64_t before = clock.tickMs();
        EXPECT_FALSE(form->SendDoff());
        EXPECT_EQ(sent(cone), c.doffSends);
        EXPECT_EQ(shownTexts(),
                  (QStringList{"Reset interface error.", "Send command \"DOFF\" error", "DOFF prompt error..."}));
        EXPECT_GE(clock.tickMs() - before, c.waitedMs);
        form->ClosePort();
    }
}

TEST_F(ComFormTest, WaitFlagsAreClearedExceptQueueAndPromptSeen) {
    form->LineQueue.push_back("x");
    form->PromptSeen = form->PromptMode = form->WaitPrompt = form->WaitOK = form->WaitEcho = true;
    form->WaitRecord = form->WaitLineEnd = form->WaitChar = form->Streaming = form->ScanStarted = true;
    form->AwaitedChar = 'x';
    form->Received.feed('t');
    form->LastLine = form->ExpectedEcho = "t";
    form->ClearWaitFlags();
    EXPECT_EQ(form->LineQueue.size(), 1u);
    EXPECT_TRUE(form->PromptSeen);
    EXPECT_FALSE(form->PromptMode || form->WaitPrompt || form->WaitOK || form->WaitEcho || form->WaitRecord ||
                 form->WaitLineEnd || form->WaitChar || form->Streaming || form->ScanStarted);
    EXPECT_EQ(form->Received.partial() + form->LastLine + form->ExpectedEcho, "");
    form->ClearLineQueue();
    EXPECT_TRUE(form->LineQueue.empty());
}

TEST_F(ComFormTest, AwaitedCharacterAndLineEndCloseTheWaitWindow) {
    plug(2);
    ASSERT_TRUE(form->OpenPort());
    ASSERT_TRUE(pumpUntilOpened(*cones.back()));
    form->WaitChar = true;
    form->AwaitedChar = '#';
    const int64_t before = clock.tickMs();
    cones.back()->sendRaw("ab#");
    EXPECT_TRUE(form->Delay.ShowDelayForm(nullptr, "wait", 10000, true));
    EXPECT_FALSE(form->WaitChar);
    EXPECT_LT(clock.tickMs() - before, 10000);

    form->WaitLineEnd = true;
    cones.back()->sendRaw("xy\r");
    EXPECT_TRUE(form->Delay.ShowDelayForm(nullptr, "wait", 10000, true));
    EXPECT_FALSE(form->WaitLineEnd);
}

TEST_F(ComFormTest, ResetWithMessageWaitsAndReportsFailure) {
    simcone::SimCone& cone = plug(2);
    ASSERT_TRUE(form->OpenPort());
    form->Streaming = true;
    EXPECT_TRUE(form->ResetWithMessage());
    EXPECT_FALSE(form->Streaming);
    cone.silent = true;
    EXPECT_FALSE(form->ResetWithMessage());
    EXPECT_EQ(shownTexts(), (QStringList{"Reset interface error.", "Stop SCAN prompt error"}));
}

TEST_F(ComFormTest, MonitorButtonsFollowThePort) {
    plug(2);
    EXPECT_EQ(TCOMForm::formCaption(), "COM Port Monitor");
    EXPECT_EQ(form->Status, "Disconnected");
    ASSERT_TRUE(form->OpenPort());
    EXPECT_FALSE(form->ConnectEnabled);
    EXPECT_TRUE(form->DisconnectEnabled);
    form->ClosePort();
    EXPECT_EQ(form->Status, "Disconnected");
    EXPECT_TRUE(form->ConnectEnabled);
    EXPECT_FALSE(form->DisconnectEnabled);
    EXPECT_FALSE(form->SendText("DON\r"));
}

}  // namespace
}  // namespace conelink

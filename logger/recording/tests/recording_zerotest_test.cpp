// Zero tests as logic, fed through the command layer's line queue; the port-options logic.
#include "RecordingE2eSupport.h"
#include "testsupport/LoggerParts.h"

#include "conelink/PortOptions.h"
#include "platform/Clock.h"
#include "platform/PortMap.h"

#include <QCoreApplication>

using namespace recording;
using namespace recording::testing;

namespace {

using testsupport::DecoderParts;

// Each test starts from transmission mode 0, measurement buffers that are allocated, and a cleared
// zero-test base. Readings then land in real buffers, and no earlier base can be taken for the one
// a test sets.
class ZeroFixture : public testsupport::FolderFixture {
protected:
    void SetUp() override {
        FolderFixture::SetUp();
        DecoderParts& s = parts();
        s.session.TransmissionMode = 0;
        s.measurements.allocateBuffers();
        ClearZeroTestBase(parts().test);
    }
    // Each record gets ",1000" appended and is pushed onto the command layer's line queue. The
    // next tick of a zero test reads lines from that queue, so records must be queued before the
    // tick that should see them.
    void queue(const std::vector<std::string>& records) {
        for (const auto& r : records) com.LineQueue.push_back(r + ",1000");
    }
    DecoderParts& parts() { return parts_; }

    // Members are built in the order they are declared. parts_ must stay above com and decoder,
    // because both are built from its session and its parts; moving it lower would hand them an
    // object that is not yet constructed.
    DecoderParts parts_;
    conelink::TCOMForm com{parts_.session};
    Decoder decoder = parts_.decoder();
};

}  // namespace

TEST_F(ZeroFixture, OkBeforeTheReadingsFailsTheZeroTest) {
    ElectricZeroTest test(parts().session, parts().channels, parts().test, parts().measurements, decoder, &com);
    queue({"C,3200,160,0,0.0"});  // qc only
    // One tick takes only the single queued C record, so the u field has no reading when ok() is
    // called.
    test.tick();
    EXPECT_TRUE(test.u.isEmpty());
    // Calling ok() before every reading has come in sets failed. It beeps once, shows a single
    // error box and turns the waiting label red.
    EXPECT_FALSE(test.ok());
    EXPECT_TRUE(test.failed);
    EXPECT_EQ(prompter.beeps, 1);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("TEST ZERO READING ERROR!"));
    EXPECT_EQ(test.waitingColour, LabelColour::Red);
}

TEST_F(ZeroFixture, EndZeroTestOfAnUnchangedConeShowsNoDrift) {
    parts().measurements.ZeroTestRunning = true;
    {
        ElectricZeroTest start(parts().session, parts().channels, parts().test, parts().measurements, decoder, &com);
        // Three ticks, each with one C and one F record, make three good readings. After them the
        // window reads ready, and ok() stores the raw value 3200 and the u base 325.3.
        for (int i = 0; i < 3; ++i) {
            queue({"C,3200,160,0,0.0", "F,6400,9600,0,0.0"});
            start.tick();
        }
        EXPECT_EQ(start.goodReadings, 3);
        EXPECT_EQ(start.waitingText, QStringLiteral("TEST ZERO READY"));
        ASSERT_TRUE(start.ok());
        EXPECT_EQ(start.qc, QStringLiteral("0.6971"));
        EXPECT_EQ(parts().measurements.DecoderState.ZeroRawQc, 3200);
        EXPECT_DOUBLE_EQ(parts().measurements.DecoderState.ZeroU, 325.3);
    }
    // end gets the same records as start had. Each raw difference from the stored base is
    // therefore 0, and each formatted value shows zero at its own precision.
    ElectricZeroTest end(parts().session, parts().channels, parts().test, parts().measurements, decoder, &com);
    queue({"C,3200,160,0,0.0", "F,6400,9600,0,0.0"});
    end.tick();
    EXPECT_EQ(QStringList({end.rawQc, end.rawU, end.rawFs}),
              QStringList({QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(QStringList({end.qc, end.u, end.fs}),
              QStringList({QStringLiteral("0.0000"), QStringLiteral("0.0"), QStringLiteral("0.0")}));
}

TEST_F(ZeroFixture, MechanicalZeroTestGivesUpAfterSixHundredTicks) {
    DecoderParts& s = parts();
    s.session.ConeSearchResult.ConeType = conelink::ConeTypeMechanical;
    s.session.TotalForceEnabled = true;
    // With a null command layer no line is ever read, so the test can only run out its ticks.
    MechanicalZeroTest silent(s.session, s.test, s.measurements, decoder, nullptr);
    // 601 ticks take the test one past the six-hundred-tick window named by the test. At that
    // point the timer stops, OK stays disabled and the error text replaces the waiting text.
    for (int i = 0; i < 601; ++i) silent.tick();
    EXPECT_FALSE(silent.timerRunning);
    EXPECT_FALSE(silent.okEnabled);
    EXPECT_EQ(silent.waitingText, QStringLiteral("TEST ZERO READING ERROR!"));
    EXPECT_FALSE(silent.ok());
    // Given up on the window's timer while the interface does not answer the reset either: no box
    // waits inside the timer (the reset after the window reports the interface).
    {
        platform::FakeClock quick;
        quick.autoAdvanceMs = 100;
        platform::setClock(&quick);
        MechanicalZeroTest unanswered(s.session, s.test, s.measurements, decoder, &com);
        for (int i = 0; i < 601; ++i) unanswered.tick();
        // The fake clock is removed before the checks, so a failed expectation cannot leave it
        // installed for later code.
        platform::setClock(nullptr);
        EXPECT_FALSE(unanswered.timerRunning);
        // On failure the streamed text joins every shown message, so the report names the
        // unexpected box.
        EXPECT_TRUE(prompter.shown.empty()) << shownTexts().join(QStringLiteral(" | ")).toStdString();
    }

    parts().measurements.ZeroTestRunning = true;
    MechanicalZeroTest test(s.session, s.test, s.measurements, decoder, &com);
    // Six ticks with a Z record carrying 1200 enable OK only because ZeroTestRunning was set
    // beforehand.
    for (int i = 0; i < 6; ++i) {
        queue({"Z,0,0,0,0.0,0,1200"});
        test.tick();
    }
    EXPECT_TRUE(test.okEnabled);
    EXPECT_EQ(test.force, QStringLiteral("12.00"));  // scaling 1.0: 1200 / 100
    ASSERT_TRUE(test.ok());
    // ok() stores the raw force itself, not the scaled 12.00, as the mechanical base.
    EXPECT_EQ(parts().test.ZeroTests.mechanicalBase.rawForce, 1200);
}

TEST_F(ZeroFixture, MemoryOnlyConeOnlyTakesTheStamp) {
    TestClock clock;
    platform::setClock(&clock);
    DecoderParts& s = parts();
    s.cone.MemoryOnly = true;
    s.session.ConeSearchResult.ConeType = conelink::ConeTypeUsbMemory;
    AutoZeroTestWindows windows;
    // A memory-only cone takes no line reading. RunZeroTest only stamps the test from the
    // installed clock and marks the Qc channel present, and it leaves the line queue untouched.
    EXPECT_TRUE(RunZeroTest(s.session, s.cone, s.channels, s.test, s.measurements, decoder, &com, windows));
    EXPECT_EQ(parts().test.ZeroTests.stamp, "20260310120005250");
    EXPECT_TRUE(s.measurements.ChannelPresent[ch::Qc]);
    EXPECT_TRUE(com.LineQueue.empty());
    MemoryZeroTest early(s.session, s.test);
    EXPECT_FALSE(early.complete());  // not before its 5 s
    platform::setClock(nullptr);
}

// With the cone's line gone no reading can come: the electric and the mechanical zero test fail at
// once with their message and open no window; the memory cone's zero test never needs the line.
TEST_F(ZeroFixture, AZeroTestOnALostLineFailsAtOnceWithoutItsWindow) {
    // Counts every window RunZeroTest opens. The memory window fires its timer once and returns
    // whether the test is complete, so that case needs no real waiting.
    struct CountingWindows : ZeroTestWindows {
        int opened = 0;
        void runElectric(ElectricZeroTest&) override { ++opened; }
        void runMechanical(MechanicalZeroTest&) override { ++opened; }
        bool runMemory(MemoryZeroTest& test) override {
            ++opened;
            test.timerFired();
            return test.complete();
        }
    };
    struct Case {
        const char* name;
        int coneType;
        bool memoryOnly;
        bool result;
        int windows;
        QStringList shown;
    };
    // Each case gives the cone type, the memory-only flag, the expected return value, the number
    // of windows opened and the message texts shown.
    const Case cases[] = {
        {"electric", conelink::ConeTypeInterface, false, false, 0, {"TEST ZERO READING ERROR!"}},
        {"mechanical", conelink::ConeTypeMechanical, false, false, 0, {"TEST ZERO READING ERROR!"}},
        {"memory only", conelink::ConeTypeInterface, true, true, 1, {}},
    };
    simcone::SimCone cone;
    ASSERT_TRUE(cone.isOpen());
    // Port 1 is mapped to the simulated cone's slave path, so OpenPort opens a real line. unplug
    // then cuts it while the port stays open.
    simcone::installPortMap({{1, cone.slavePath()}});
    com.CommPortDriver.setPort(1);
    ASSERT_TRUE(com.OpenPort());
    cone.unplug();
    DecoderParts& s = parts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.session.ConeSearchResult.ConeType = static_cast<uint8_t>(c.coneType);
        s.cone.MemoryOnly = c.memoryOnly;
        // Shown messages are cleared for each case, so one case's error box cannot satisfy the
        // next case's expected list.
        prompter.shown.clear();
        CountingWindows windows;
        EXPECT_EQ(RunZeroTest(s.session, s.cone, s.channels, s.test, s.measurements, decoder, &com, windows), c.result);
        EXPECT_EQ(windows.opened, c.windows);
        EXPECT_EQ(shownTexts(), c.shown);
        // In every case, passed or failed, the zero test ends with ZeroTestRunning cleared.
        EXPECT_FALSE(s.measurements.ZeroTestRunning);
    }
    // The port map is removed so later tests do not resolve port 1 to a cone that is gone.
    platform::setPortMap(nullptr);
}

TEST(PortOptionsTest, BaudRatesAndHandshaking) {
    conelink::TCommPortDriver driver;
    driver.setPort(2);
    driver.setHwFlow(conelink::THwFlowControl::hfNONERTSON);
    conelink::PortOptions options(driver, {{"COM1", 1}, {"COM2", 2}});
    options.handshakeItem = 2;
    // bindDriver turns the driver's port 2 into item 1, its position in the list that holds COM1
    // and COM2.
    options.bindDriver();
    EXPECT_EQ(options.portItem, 1);
    EXPECT_EQ(options.handshakeItem, 2);  // hfNONERTSON: the group keeps its choice
    // Baud items index the rate list: 0 gives 110, 10 gives 57600 and 11 gives 115200.
    for (const auto& [item, rate] :
         std::vector<std::pair<int, conelink::TBaudRate>>{{11, conelink::TBaudRate::br115200},
                                                          {10, conelink::TBaudRate::br57600},
                                                          {0, conelink::TBaudRate::br110}}) {
        options.baudItem = item;
        options.applyPort();
        EXPECT_EQ(driver.BaudRate(), rate);
    }
    // Handshake item 3 sets both RTS/CTS hardware flow and XON/XOFF software flow. Port item 0
    // selects the first list entry, port 1.
    options.handshakeItem = 3;
    options.portItem = 0;
    options.applyPort();
    EXPECT_EQ(driver.Port(), 1);
    EXPECT_EQ(driver.HwFlow(), conelink::THwFlowControl::hfRTSCTS);
    EXPECT_EQ(driver.SwFlow(), conelink::TSwFlowControl::sfXONXOFF);
}

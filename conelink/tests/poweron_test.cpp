// Power-on synchronisation and the count-down, against a simulated interface.
#include "comport_fixture.h"

#include "conelink/ComForm.h"
#include "conelink/CommLog.h"
#include "conelink/DelayForm.h"
#include "conelink/PowerOn.h"

#include <QTimer>

namespace conelink {
namespace {

// Runs the form's wait as a window would, after letting the test act when it is shown.
class ScriptedPowerOnPresenter : public PowerOnPresenter {
public:
    std::function<void(TPowerOnFrm*)> onShow;
    // The callback runs first so a test can schedule an abort or a close. The event loop then runs
    // until the form closes, for at most 60000 ms.
    void runPowerOn(TPowerOnFrm* f) override {
        if (onShow) onShow(f);
        platform::waitUntil([f] { return f->closed(); }, 60000);
    }
};

class PowerOnTest : public testing::ComFormFixture {
protected:
    void SetUp() override {
        ComFormFixture::SetUp();
        // With the traffic log on, the synchronisation markers land in ReceivedTraffic, and logHas
        // looks for an exact entry there.
        state().CommLogEnabled = true;
    }
    bool logHas(const std::string& item) const {
        const auto& l = form->Traffic.ReceivedTraffic;
        return std::find(l.begin(), l.end(), item) != l.end();
    }

    ScriptedPowerOnPresenter presenter;
};

// The cone streams steps 21 down to 16. The count-down is 16 × 375 + 375 = 6375 ms, and the
// time-stamp reference lies at least 375 × 17 + 375 = 6750 ms after the start.
TEST_F(PowerOnTest, ThreeEqualSerialsEndTheStreamAndHandThePortBack) {
    simcone::SimCone& cone = plug(2);
    cone.queuePowerOn("12345678", 21, 6);  // steps 21 .. 16, the serial in halves
    ASSERT_TRUE(form->OpenPort());
    TPowerOnFrm f(*form, &presenter);
    presenter.onShow = [](TPowerOnFrm* w) {
        QTimer::singleShot(3000, w, [w] { w->AbortBtnClick(); });  // only if the serial never comes
    };
    const int64_t before = clock.tickMs();
    EXPECT_EQ(f.ShowModal(), TPowerOnFrm::ModalResult::Ok);
    EXPECT_EQ(f.serial(), "12345678");
    EXPECT_EQ(state().PowerOnStep, 16);
    EXPECT_EQ(f.countDownMs(), 16 * 375 + 375);
    // The last odd step set the reference of the time stamps: the moment the cone starts measuring.
    EXPECT_GE(state().TimeStampReferenceTick, before + 375 * 17 + 375);
    // The form's own driver is closed and the command layer's port is connected again. The cone
    // got SCAN followed by control-C and has stopped streaming.
    EXPECT_FALSE(f.RSDrv.Connected());
    EXPECT_TRUE(form->CommPortDriver.Connected());
    cone.pump();
    EXPECT_EQ(cone.received(), "SCAN\r\x03");
    EXPECT_FALSE(cone.streaming());
    EXPECT_TRUE(logHas("=============== Begin synchronization ======================"));
    EXPECT_TRUE(logHas("@,0021,1234[CR],"));
    EXPECT_TRUE(logHas("=============== End synchronization ======================"));
    EXPECT_TRUE(prompter.shown.empty());
}

// Fifty C lines and one half serial never complete a synchronisation, so only Abort ends it. The
// half serial is kept in serial() and no serials are stored.
TEST_F(PowerOnTest, OtherLinesAreIgnoredAndOnlyAbortEndsTheWait) {
    simcone::SimCone& cone = plug(2);
    cone.onCommand = [&cone](const std::string& cmd) {
        if (cmd != "SCAN") return false;
        std::string lines;
        for (int i = 0; i < 50; ++i) lines += "C,1000,20,40,20.0\r\n";
        lines += "@,0021,1234\r\n";  // half a serial
        cone.sendRaw(lines);
        return true;
    };
    ASSERT_TRUE(form->OpenPort());
    TPowerOnFrm f(*form, &presenter);
    bool refused = false;
    presenter.onShow = [&](TPowerOnFrm* w) {
        QTimer::singleShot(60, w, [&, w] {
            // Close() returns false while the wait runs, so only AbortBtnClick ends it.
            refused = !w->Close();  // any other way to close is refused
            w->AbortBtnClick();
        });
    };
    EXPECT_EQ(f.ShowModal(), TPowerOnFrm::ModalResult::Abort);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(f.aborted());
    EXPECT_EQ(f.serial(), "1234");
    EXPECT_TRUE(state().PowerOnSerials.empty());
    EXPECT_TRUE(form->CommPortDriver.Connected());
    cone.pump();
    EXPECT_EQ(cone.received(), "SCAN\r\x03");
    EXPECT_TRUE(logHas("=============== Synchronization aborted ======================"));
}

// With no device on COM2, the failure shows a message and logs its marker, and an abort is still
// needed to end the wait.
TEST_F(PowerOnTest, APortThatDoesNotOpenIsReported) {
    // COM2 has no device.
    TPowerOnFrm f(*form, &presenter);
    presenter.onShow = [](TPowerOnFrm* w) { QTimer::singleShot(10, w, [w] { w->AbortBtnClick(); }); };
    EXPECT_EQ(f.ShowModal(), TPowerOnFrm::ModalResult::Abort);
    EXPECT_EQ(shownTexts(), QStringList{"Can't connect to interface. Check com port."});
    EXPECT_TRUE(logHas("=============== Synchronization failed - not conected ======================"));
}

// For 750 ms the interval is 750 / 100 = 7 ms after truncation. There are 100 positions from 1 to
// 100 plus one tick that finds the bar full, which makes 101 ticks and at least 707 ms, and the
// bar is hidden once.
TEST_F(PowerOnTest, CountDownTicksAHundredthOfItsDurationAndClosesWhenFull) {
    struct Recorder : WaitPresenter {
        std::vector<int> positions;
        QString text;
        uint32_t colour = 0;
        int hidden = 0;
        void showDelay(const QString&, bool) override {}
        void hideDelay() override {}
        void showAbort() override {}
        void hideAbort() override {}
        void showCountDown(const QString& t, uint32_t c) override {
            text = t;
            colour = c;
        }
        void setCountDownPosition(int p) override { positions.push_back(p); }
        void hideCountDown() override { ++hidden; }
    } recorder;
    const int64_t before = clock.tickMs();
    const CountDownResult r = ShowCountDown(&recorder, 750, "Wait", TPowerOnFrm::kCountDownColour);
    EXPECT_EQ(r.intervalMs, 7);
    EXPECT_EQ(r.ticks, 101);  // 100 steps, and the tick that finds the bar full
    ASSERT_EQ(recorder.positions.size(), 100u);
    EXPECT_EQ(recorder.positions.front(), 1);
    EXPECT_EQ(recorder.positions.back(), 100);
    EXPECT_EQ(recorder.colour, 0x808000u);
    EXPECT_EQ(recorder.hidden, 1);
    EXPECT_GE(clock.tickMs() - before, 101 * 7);
    // 50 / 100 would give 0, but the interval never drops below 1 ms.
    EXPECT_EQ(ShowCountDown(nullptr, 50, "", 0).intervalMs, 1);
    EXPECT_EQ(countDownCaption(), "Countdown status");
}

}  // namespace
}  // namespace conelink

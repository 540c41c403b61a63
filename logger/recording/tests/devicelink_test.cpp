// The field logger on the device link, against the simulated cone: the lines the link drops counted
// with the decoder's failures, the lines it queues decoded, and the test options' rod length read and
// set through the interface.
#include "conelink/ComForm.h"
#include "conelink/InterfaceSettings.h"
#include "lang/VardexStrings.h"
#include "recording/Decoder.h"
#include "recording/widgets/TestOptionsDlg.h"
#include "testsupport/ComFormFixture.h"
#include "testsupport/DeviceFixture.h"
#include "testsupport/LoggerFixture.h"

#include <QLabel>
#include <QPushButton>

namespace conelink {
namespace {

// The command layer on COM2 of the field logger's state, with its decoder's texts.
class ComFormTest : public testsupport::ComFormFixture<testsupport::DeviceFixture<testsupport::LoggerFixture>> {
protected:
    void SetUp() override {
        ComFormFixture::SetUp();
        recording::setDecodeTexts(state().failures, lang::vardex::LuDECODE, 3);
    }
};

// The same with the interface ready and its rod length not yet checked.
class InterfaceSettingsTest : public ComFormTest {
protected:
    void SetUp() override {
        ComFormTest::SetUp();
        state().session.InterfaceReady = true;
        state().session.RodLengthState = 0;
    }
};

TEST_F(ComFormTest, ALineThatNeverEndsIsCappedAndCountedAsADecodeFailure) {
    simcone::SimCone& cone = plug(2);
    ASSERT_TRUE(form->OpenPort());
    ASSERT_TRUE(pumpUntil([&] { return !cone.linePending(); }));  // the greeting is read
    form->Streaming = true;
    cone.sendRaw(std::string(5000, '7'));
    ASSERT_TRUE(pumpUntil([&] { return state().failures.DecodeFailures == 4; }));
    EXPECT_LE(form->Received.partial().size(), TCOMForm::kMaxLineLength);
    EXPECT_TRUE(form->LineQueue.empty());
    // The line after it is taken whole again.
    form->Received.clear();
    cone.sendRaw("C,1,2,20,1.0\r\n");
    ASSERT_TRUE(pumpUntil([&] { return form->LineQueue.size() == 1; }));

    // The 1,000th failure shows the decoder's warning and starts the count again.
    state().failures.DecodeFailures = 999;
    const std::string longLine(TCOMForm::kMaxLineLength + 1, 'x');
    form->ReceiveData(longLine.data(), static_cast<uint32_t>(longLine.size()));
    EXPECT_EQ(state().failures.DecodeFailures, 0);
    EXPECT_EQ(shownTexts(), QStringList{"Decode line error"});
}

TEST_F(ComFormTest, GarbageLinesAreQueuedAndCountedByTheDecoder) {
    simcone::SimCone& cone = plug(2);
    ASSERT_TRUE(form->OpenPort());
    state().session.TransmissionMode = 1;
    state().AllocTestBuffers();
    cone.records = {{'C', 1000, 20, 40, 20.0, 0}};
    ASSERT_TRUE(form->StartScan());
    cone.sendRaw("\x01\x02garbage\r\nQ,1,2,3,4\r\nC,abc,1,2,3\r\n");
    cone.sendRecords(1);
    ASSERT_TRUE(pumpUntil([&] { return form->LineQueue.size() == 4; }));
    recording::Decoder decoder(state().session, state().cone, state().channels, state().flags, state().test,
                               state().alarms, state().dissipation, state().measurements, state().demo,
                               state().failures);
    decoder.DrainLineQueue(form->LineQueue);
    EXPECT_TRUE(form->LineQueue.empty());
    // The first line lacks the fields of its form (ignored); the unknown letter and the field that
    // is no number are failures.
    EXPECT_EQ(state().failures.DecodeFailures, 2);
}

// The test options' rod length: "Check" reads it from the interface, "Set" opens the rod length
// dialog; the label shows the result each time. Without an interface both buttons are disabled.
TEST_F(InterfaceSettingsTest, TestOptionsCheckAndSetTheRodLength) {
    simcone::SimCone& cone = plug(2);
    cone.rodLength = "12345";
    recording::TOptionsDlg dlg(state().test, state().channels, state().alarms, state().folders, state().session, false,
                               50, state().session.RodLengthState);
    auto* label = dlg.findChild<QLabel*>(QStringLiteral("Label24"));
    auto* check = dlg.findChild<QPushButton*>(QStringLiteral("btnCheckRL"));
    auto* set = dlg.findChild<QPushButton*>(QStringLiteral("btnRodLength"));
    ASSERT_TRUE(label && check && set);
    EXPECT_EQ(label->text(), QStringLiteral("Unknown."));
    EXPECT_FALSE(check->isEnabled());
    EXPECT_FALSE(set->isEnabled());

    int shown = 0;
    TfrmRodLength::Choice choice = TfrmRodLength::Choice::OneFeet;
    bool ok = true;
    dlg.setInterface(form.get(), [&](TfrmRodLength& d) {
        ++shown;
        d.choice = choice;
        return ok && d.ApplyRodLength(*form);
    });
    ASSERT_TRUE(check->isEnabled() && set->isEnabled());
    check->click();
    EXPECT_EQ(label->text(), QStringLiteral("1234.5 mm"));
    EXPECT_EQ(state().session.RodLengthState, 2);
    EXPECT_EQ(shown, 0);

    set->click();  // "One feet" accepted by the interface
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(state().session.RodLengthValue, 3048);
    EXPECT_EQ(label->text(), QStringLiteral("304.8 mm"));

    ok = false;  // the dialog cancelled: the length is no longer known
    set->click();
    EXPECT_EQ(label->text(), QStringLiteral("Unknown."));

    cone.rodLength.reset();  // an interface without rod length support
    prompter.shown.clear();
    check->click();
    EXPECT_EQ(label->text(), QStringLiteral("Unavailable."));
    EXPECT_EQ(shownTexts(), QStringList{"Rod length settings are not provided."});
}

}  // namespace
}  // namespace conelink

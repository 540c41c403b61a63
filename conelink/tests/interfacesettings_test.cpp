// Rod length, pulse value and total-force options against a simulated interface.
#include "comport_fixture.h"

#include "platform/IniFile.h"
#include "conelink/ComForm.h"
#include "conelink/InterfaceSettings.h"

namespace conelink {
namespace {

class InterfaceSettingsTest : public testing::ComFormFixture {
protected:
    // With the interface marked ready, each test sees only its own commands after the opening, and
    // the rod length starts as never asked (state 0).
    void SetUp() override {
        ComFormFixture::SetUp();
        state().InterfaceReady = true;
        state().RodLengthState = 0;
    }
    void TearDown() override {
        form.reset();
        state().InterfaceReady = false;
        ComFormFixture::TearDown();
    }
    // The cone's input after the port was opened.
    std::string sentAfter(simcone::SimCone& cone) {
        // The cone reads its line only when pumped, so it is pumped first to count everything sent
        // so far.
        cone.pump();
        return cone.received();
    }
};

// M gives 10000, F gives 3048, a number is taken as it stands, and " f " shows that case and
// surrounding spaces do not matter. A success sets state 2. RodLengthValue is set to 1 first to
// show the answer overwrites it.
TEST_F(InterfaceSettingsTest, RodLengthAnswersGiveTheLength) {
    struct Case {
        std::string answer;
        int32_t value;
    } cases[] = {{"M", 10000}, {"F", 3048}, {"12345", 12345}, {" f ", 3048}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        simcone::SimCone& cone = plug(2);
        cone.rodLength = c.answer;
        // Each case plugs a new cone on COM2, and closing the port makes the query open that cone
        // afresh.
        form->ClosePort();
        state().RodLengthValue = 1;
        EXPECT_TRUE(QueryRodLength(*form));
        EXPECT_EQ(state().RodLengthValue, c.value);
        EXPECT_EQ(state().RodLengthState, 2);
        EXPECT_EQ(sentAfter(cone), "\x03\rSTRDL\r\n");
    }
    EXPECT_TRUE(prompter.shown.empty());
}

// A missing answer records state 1, clears RodLengthWait and shows a single message.
TEST_F(InterfaceSettingsTest, AnInterfaceWithoutRodLengthIsRecorded) {
    simcone::SimCone& cone = plug(2);
    cone.rodLength.reset();
    EXPECT_FALSE(QueryRodLength(*form));
    EXPECT_EQ(state().RodLengthState, 1);
    EXPECT_FALSE(form->RodLengthWait);
    EXPECT_EQ(shownTexts(), QStringList{"Rod length settings are not provided."});
}

// When the interface is not ready, the query first runs the interface check (the VER exchange in
// the bytes) and marks it ready, and only then asks STRDL.
TEST_F(InterfaceSettingsTest, AnInterfaceNotYetReadyIsCheckedFirst) {
    simcone::SimCone& cone = plug(2);
    state().InterfaceReady = false;
    EXPECT_TRUE(QueryRodLength(*form));
    EXPECT_TRUE(state().InterfaceReady);
    EXPECT_EQ(sentAfter(cone), "\x03\r>\rVER\r\nSTRDL\r\n");

    // No interface at all.
    ports.clear();
    // Reinstalling an empty port map removes COM2, and ClosePort forces the next query to open it
    // again. The check then fails, so two messages follow: the check's own and the one for the
    // missing interface.
    simcone::installPortMap(ports);
    form->ClosePort();
    EXPECT_FALSE(QueryRodLength(*form));
    EXPECT_FALSE(state().InterfaceReady);
    EXPECT_EQ(shownTexts(), (QStringList{"Interface test false\rMake sure that cone is connected!",
                                         "Cannot find interface. Check connections and settings and try again."}));
}

// SetRL maps 10000 to OneMeter and 3048 to OneFeet. Any other value is UserDefined with the edit
// showing a tenth of it (15000 shows "1500"), and only that choice enables the edit.
TEST_F(InterfaceSettingsTest, RodLengthDialogShowsAndSetsTheLength) {
    struct Shown {
        int32_t value;
        TfrmRodLength::Choice choice;
        QString edit;
    } shown[] = {{10000, TfrmRodLength::Choice::OneMeter, ""},
                 {3048, TfrmRodLength::Choice::OneFeet, ""},
                 {15000, TfrmRodLength::Choice::UserDefined, "1500"}};
    for (const auto& s : shown) {
        state().RodLengthValue = s.value;
        TfrmRodLength d;
        d.SetRL(state());
        EXPECT_EQ(d.choice, s.choice);
        EXPECT_EQ(d.edRodLength, s.edit);
        EXPECT_EQ(d.editEnabled(), s.choice == TfrmRodLength::Choice::UserDefined);
    }

    simcone::SimCone& cone = plug(2);
    ASSERT_TRUE(form->OpenPort());
    ASSERT_TRUE(pumpUntilOpened(cone));
    // Clearing what the opening produced leaves each apply's bytes to be compared on their own.
    cone.clearReceived();
    struct Apply {
        TfrmRodLength::Choice choice;
        QString edit;
        const char* bytes;
        int32_t value;
    } applies[] = {
        {TfrmRodLength::Choice::UserDefined, "1500", "STRDL 15000\r\n", 15000},
        {TfrmRodLength::Choice::OneFeet, "", "STRDL F\r\n", 3048},
        {TfrmRodLength::Choice::OneMeter, "", "STRDL M\r\n", 10000},
    };
    for (const auto& a : applies) {
        SCOPED_TRACE(a.bytes);
        TfrmRodLength d;
        d.choice = a.choice;
        d.edRodLength = a.edit;
        EXPECT_TRUE(d.ApplyRodLength(*form));
        EXPECT_EQ(state().RodLengthValue, a.value);
        EXPECT_EQ(sentAfter(cone), a.bytes);
        cone.clearReceived();
    }

    // A non-numeric edit is refused before anything is sent, with the dialog's own refusal text as
    // the only message.
    TfrmRodLength bad;
    bad.choice = TfrmRodLength::Choice::UserDefined;
    bad.edRodLength = "abc";
    EXPECT_FALSE(bad.ApplyRodLength(*form));
    EXPECT_EQ(sentAfter(cone), "");
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_EQ(shownTexts().front(), bad.refusal());
    prompter.shown.clear();

    // An interface that keeps its own length.
    cone.onCommand = [&cone](const std::string& cmd) {
        if (cmd.rfind("STRDL ", 0) != 0) return false;
        cone.sendRaw("M\r\n>");
        return true;
    };
    TfrmRodLength d;
    d.choice = TfrmRodLength::Choice::OneFeet;
    EXPECT_FALSE(d.ApplyRodLength(*form));
    EXPECT_EQ(shownTexts(), QStringList{"Cannot set rod length."});
}

// The dialog callback's result decides the state: true records 2 and false records 0. The first
// callback ends with OK only if the dialog came up on OneMeter.
TEST_F(InterfaceSettingsTest, EditRodLengthRecordsWhetherTheDialogEndedWithOk) {
    plug(2);
    EXPECT_TRUE(EditRodLength(*form, [](TfrmRodLength& d) { return d.choice == TfrmRodLength::Choice::OneMeter; }));
    EXPECT_EQ(state().RodLengthState, 2);
    EXPECT_FALSE(EditRodLength(*form, [](TfrmRodLength&) { return false; }));
    EXPECT_EQ(state().RodLengthState, 0);
}

// Reading sends 718205 and then STDEC, and leaves the interface in command mode with the value
// 100. Writing 250 sends STDEC 250, then repeats 718205 and STDEC to read the value back, which
// updates both the form and the cone.
TEST_F(InterfaceSettingsTest, PulseValueIsReadAndWrittenInCommandMode) {
    simcone::SimCone& cone = plug(2);
    cone.pulseValue = 100;
    EXPECT_TRUE(ReadPulseValue(*form));
    EXPECT_EQ(form->CommandModeValue, 100);
    EXPECT_EQ(sentAfter(cone), "\x03\r718205\r\nSTDEC\r\n");
    EXPECT_TRUE(cone.inCommandMode());

    cone.clearReceived();
    EXPECT_TRUE(WritePulseValue(*form, 250));
    EXPECT_EQ(form->CommandModeValue, 250);
    EXPECT_EQ(cone.pulseValue, 250);
    EXPECT_EQ(sentAfter(cone), "\x03\r718205\r\nSTDEC 250\r\n\x03\r718205\r\nSTDEC\r\n");
    EXPECT_TRUE(prompter.shown.empty());
}

// The dialog opens with the value just read. A zero is refused with a message before any byte goes
// out.
TEST_F(InterfaceSettingsTest, PulseValueDialogRefusesZeroAndUnverifiedValues) {
    simcone::SimCone& cone = plug(2);
    ASSERT_TRUE(ReadPulseValue(*form));
    TfrmPulseValue d(*form);
    EXPECT_EQ(d.edPulseValue, "100");
    cone.clearReceived();
    d.edPulseValue = "0";
    EXPECT_FALSE(d.OkClick());
    EXPECT_EQ(shownTexts(), QStringList{"Pulse value cannot be lower than 1"});
    EXPECT_EQ(sentAfter(cone), "");  // refused before anything is sent

    // An interface that reports another value back.
    prompter.shown.clear();
    // Any STDEC with a value is answered with "-", so the new value cannot be confirmed. Two
    // messages follow, and the edit ends by sending EXIT, which takes the interface out of command
    // mode.
    cone.onCommand = [&cone](const std::string& cmd) {
        if (cmd.rfind("STDEC ", 0) != 0) return false;
        cone.sendRaw("\r\n-");
        return true;
    };
    d.edPulseValue = "250";
    EXPECT_FALSE(d.OkClick());
    EXPECT_EQ(shownTexts(), (QStringList{"New value not verified.", "Cannot set or verify new pulse value."}));
    const std::string bytes = sentAfter(cone);
    EXPECT_EQ(bytes.substr(bytes.size() - 4), "EXIT");
    EXPECT_FALSE(cone.inCommandMode());

    prompter.shown.clear();
    // With the cone's own answers back, 300 is written and confirmed without any message.
    cone.onCommand = nullptr;
    d.edPulseValue = "300";
    EXPECT_TRUE(d.OkClick());
    EXPECT_EQ(cone.pulseValue, 300);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(InterfaceSettingsTest, AnInterfaceWithoutCommandModeEndsTheEditWithExit) {
    simcone::SimCone& cone = plug(2);
    // 718205 is taken but gets no answer, so command mode never comes. EditPulseValue fails before
    // the dialog is shown and sends EXIT.
    cone.onCommand = [](const std::string& cmd) { return cmd == "718205"; };
    bool dialogShown = false;
    EXPECT_FALSE(EditPulseValue(*form, [&](TfrmPulseValue&) { return dialogShown = true; }));
    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(shownTexts(), QStringList{"Cannot switch interfece to commannd mode."});
    EXPECT_EQ(sentAfter(cone), "\x03\r718205\r\nEXIT");
}

TEST_F(InterfaceSettingsTest, TotalForceOptionsAreReadAndWrittenAtOnce) {
    // The fixture does not make the data folder, so it is made here before the settings file is
    // written.
    QDir().mkpath(QString::fromStdString(dataFolder()));
    {
        platform::IniFile ini(state().IniFileName);
        ini.writeString("General", "ForceScalling", "2.5");
        ini.writeString("General", "ForceEnable", "1");
        ASSERT_TRUE(ini.save());
    }
    // Building the dialog reads the options from the settings file into both the dialog and the
    // session, and shows 2.5 as "2.50000".
    TfrmTotalForce d(state());
    EXPECT_TRUE(d.enabled);
    EXPECT_EQ(d.edTotalForceScalling, "2.50000");
    EXPECT_TRUE(state().TotalForceEnabled);
    EXPECT_DOUBLE_EQ(state().TotalForceScaling, 2.5);

    // A scaling of zero makes OkClick return a value, and the stored 2.5 stays.
    d.edTotalForceScalling = "0";
    EXPECT_TRUE(d.OkClick().has_value());
    EXPECT_DOUBLE_EQ(state().TotalForceScaling, 2.5);

    // An accepted edit returns nothing. It updates the session and writes both keys to the
    // settings file at once.
    d.edTotalForceScalling = "0.5";
    d.enabled = false;
    EXPECT_FALSE(d.OkClick().has_value());
    EXPECT_FALSE(state().TotalForceEnabled);
    EXPECT_DOUBLE_EQ(state().TotalForceScaling, 0.5);
    platform::IniFile ini(state().IniFileName);
    EXPECT_EQ(ini.readString("General", "ForceScalling", ""), "0.5");
    EXPECT_EQ(ini.readString("General", "ForceEnable", ""), "0");
}

}  // namespace
}  // namespace conelink

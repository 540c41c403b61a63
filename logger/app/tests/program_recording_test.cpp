// The field logger as a whole, in-process: the start-up that main() runs (units, data module, the
// windows of the whole run), "&1 Penetration" in the main window, and a test recorded in the
// recording window from the simulated cone, reached through the COM number that Vardex.ini and
// Ports.ini name. The test and dissipation files equal the golden files of the recording tests; the
// interface settings and the port monitor of the recording window, the warning window and the cone
// choice's "Advanced" button are reached the way a user reaches them.
#include "ProgramTestSupport.h"

#include "vardex/MainForm.h"
#include "vardex/MainMenu.h"
#include "vardex/Program.h"

#include "conelink/widgets/ComFormWindow.h"
#include "conelink/widgets/DelayFormWindows.h"
#include "conelink/widgets/InterfaceSettingsDialogs.h"
#include "recording/widgets/AlarmDlg.h"
#include "recording/widgets/ConeChoiceDialog.h"
#include "recording/widgets/NavButtonsWidget.h"
#include "recording/widgets/RecordingWindow.h"

#include "conelink/InterfaceSettings.h"
#include "lang/VardexStrings.h"
#include "platform/Cp1250.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/PortMap.h"
#include "recording/ConeBackup.h"
#include "recording/Decoder.h"
#include "recording/DptWriter.h"
#include "recording/PendingTests.h"
#include "recording/Settings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

using namespace recording;
using namespace recording::testing;
using simcone::DeviceKind;

namespace {

std::size_t countOf(const std::vector<std::string>& commands, const std::string& command) {
    return static_cast<std::size_t>(std::count(commands.begin(), commands.end(), command));
}

}  // namespace

class ProgramTest : public ProgramFixture {
protected:
    // A test recorded in the recording window, as the field engineer records it; then the interface
    // settings and the port monitor from the Options menu.
    void recordTest(TRejForm& form) {
        LoggerState& s = state();
        useController(form.controller());
        EXPECT_EQ(form.controller().com().CommPortDriver.Port(), kComNumber);
        EXPECT_FALSE(state().session.InterfaceReady);  // a new window has not checked the interface yet

        dialogs->zero.beforeTick = [this] { sendLines(zeroLines()); };
        thawClock();
        QTest::mouseClick(form.BtnNew, Qt::LeftButton);
        ASSERT_TRUE(form.controller().testPrepared()) << shownTexts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(state().session.InterfaceReady);
        EXPECT_EQ(form.PanelSatus->text(), QStringLiteral("PRESS START TO SOUNDING"));

        QTest::mouseClick(form.BtnStart, Qt::LeftButton);
        EXPECT_EQ(form.PanelSatus->text(), QStringLiteral("CPT-SOUNDING"));
        freezeAt(200000);
        s.session.TimeStampReferenceTick = 200000;
        for (int k = 0; k < 10; ++k) stepLines(250, depthLines(k));

        // While the stream runs, the menu commands that talk to the interface do nothing.
        const std::size_t sent = sim->commands().size();
        for (const char* item : {"Set rod length", "Pulse value settings"}) {
            QAction* a = form.optionsAction(QString::fromLatin1(item));
            ASSERT_NE(a, nullptr) << item;
            a->trigger();
        }
        EXPECT_EQ(sim->commands().size(), sent);

        QTest::mouseClick(form.BtnDissipation, Qt::LeftButton);
        EXPECT_EQ(form.BtnDissipation->text(), QStringLiteral("F10 - Stop"));
        for (int i = 0; i < 6; ++i) stepLines(1000, {rec('F', 32 * (900 - 60 * i), 32 * 340, 183)});
        thawClock();
        QTest::mouseClick(form.BtnDissipation, Qt::LeftButton);

        QTest::mouseClick(form.BtnStart, Qt::LeftButton);
        freezeAt(300000);
        for (int k = 10; k < 16; ++k) stepLines(250, depthLines(k));
        thawClock();
        QTest::mouseClick(form.BtnPause, Qt::LeftButton);
        dialogs->zero.beforeTick = [this] { sendLines(zeroLines(2)); };
        QTest::mouseClick(form.BtnEnd, Qt::LeftButton);
        EXPECT_EQ(form.PanelSatus->text(), QStringLiteral("END OF CPT-SOUNDING"));

        // "Show port (service only)" shows the port monitor of the command layer and hides it again.
        QAction* showPort = form.optionsAction(QStringLiteral("Show port (service only)"));
        ASSERT_NE(showPort, nullptr);
        EXPECT_EQ(showPort->shortcut(), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F2));
        showPort->trigger();
        ASSERT_TRUE(form.portMonitor()->isVisible());
        EXPECT_EQ(form.portMonitor()->status->text(), form.controller().com().Status);
        EXPECT_FALSE(form.portMonitor()->connectButton->isEnabled());  // the port is open
        showPort->trigger();
        EXPECT_FALSE(form.portMonitor()->isVisible());

        // "Set rod length": the interface's rod length read, a user length of 1,500 mm sent. The
        // interface answered the version check of New, so no second check runs.
        const std::size_t versionChecks = countOf(sim->commands(), "VER");
        whenModal<conelink::RodLengthWindow>([](conelink::RodLengthWindow& w) {
            EXPECT_TRUE(w.oneMeter->isChecked());
            w.userDefined->setChecked(true);
            w.edRodLength->setText(QStringLiteral("1500"));
            w.okButton->click();
        });
        form.optionsAction(QStringLiteral("Set rod length"))->trigger();
        EXPECT_EQ(state().session.RodLengthState, 2);
        EXPECT_EQ(s.session.RodLengthValue, 15000);
        EXPECT_EQ(countOf(sim->commands(), "STRDL 15000"), 1u);
        EXPECT_EQ(countOf(sim->commands(), "VER"), versionChecks);

        // "Pulse value settings": the value read in command mode, a new one written and confirmed.
        whenModal<conelink::PulseValueWindow>([](conelink::PulseValueWindow& w) {
            EXPECT_EQ(w.edPulseValue->text(), QStringLiteral("100"));
            w.edPulseValue->setText(QStringLiteral("250"));
            w.okButton->click();
        });
        form.optionsAction(QStringLiteral("Pulse value settings"))->trigger();
        EXPECT_EQ(sim->pulseValue, 250);
        ASSERT_FALSE(prompter.shown.empty());
        EXPECT_EQ(prompter.shown.back().text, QStringLiteral("Pulse value changed OK."));
    }
};

TEST_F(ProgramTest, ATestRecordedThroughTheFieldLoggerGivesTheGoldenFiles) {
    const int coneId = addCone(QStringLiteral("CABLE-1"), 4711, QStringLiteral("30"), false);
    plugConeIntoPorts(DeviceKind::Interface);
    swallowStreamStarts();
    dialogs->coneId = coneId;
    dialogs->testFile = dataDir + QStringLiteral("/B1.cpt");
    startProgram();
    ASSERT_TRUE(dm().connected());

    bool recorded = false;
    {
        vardex::ProgramWindows windows(state(), dm());
        vardex::TMainForm& main = windows.mainForm();
        main.penetrationDialogs = dialogs.get();
        QSignalSpy closed(&main, &vardex::TMainForm::closed);
        main.show();

        // "&1 Penetration" runs the recording window modally; the test works in it from a timer.
        whenModal<TRejForm>([&](TRejForm& form) {
            EXPECT_FALSE(main.isVisible());  // hidden while the test window runs
            recordTest(form);
            recorded = true;
            form.close();  // the test has ended: closing asks nothing more
        });
        main.LMDSpeedButton2->click();
        ASSERT_TRUE(recorded);
        EXPECT_TRUE(main.isVisible());
        EXPECT_FALSE(state().measurements.buffersAllocated());  // released when the window closed

        main.LMDSpeedButton6->click();  // "&5 Exit"
        EXPECT_EQ(closed.count(), 1);
    }
    EXPECT_TRUE(vardex::finishProgram(dm()));

    expectGolden(dialogs->testFile, "recording_cable.cpt");
    expectGolden(QString::fromStdString(DptWriter::dptFileName(dialogs->testFile.toStdString())),
                 "recording_cable.dpt");

    // The end of the test in the cone database, the settings written back, the backup made at the end.
    ASSERT_TRUE(dm().OpenConeTables());
    const auto rows = dm().db().tests(coneId);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].length.value_or(-1), 1.533);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(normalConPath(state().folders))));
    platform::IniFile ini(state().session.IniFileName);
    EXPECT_EQ(ini.readInteger("COMM", "Port", 0), kComNumber);
    EXPECT_TRUE(QFile::exists(rotatingBackupPath(1)));
}

TEST_F(ProgramTest, WindowsOfTheWholeRunAndTheirHooks) {
    addCone(QStringLiteral("CABLE-1"), 4711, QStringLiteral("30"), false);
    startProgram();
    {
        vardex::ProgramWindows windows(state(), dm());
        vardex::TMainForm& main = windows.mainForm();
        main.show();
        // The device link's windows belong to the main window: the count-down window and the two
        // wait windows, each found by its own class.
        EXPECT_EQ(main.findChildren<conelink::TDelFrmWindow*>().size(), 1);
        EXPECT_EQ(main.findChildren<conelink::TDelayFormWindow*>().size(), 2);
        // The main window hands them to the penetration test and the memory read-out.
        const auto* waits = dynamic_cast<conelink::WidgetWaitPresenter*>(main.deviceLink.waits);
        ASSERT_NE(waits, nullptr);
        EXPECT_EQ(waits->countDownWindow(), main.findChild<conelink::TDelFrmWindow*>());
        EXPECT_NE(main.deviceLink.search, nullptr);
        EXPECT_NE(main.deviceLink.clock, nullptr);
        EXPECT_NE(main.deviceLink.powerOn, nullptr);

        // Lines that cannot be decoded: the warning window, over the main window.
        const auto decodeWarning = [this] {
            for (int i = 0; i < 1000; ++i) countDecodeFailure(state().failures);
        };
        const QString text = platform::fromCp1250(lang::vardex::LuDECODE[2]);
        decodeWarning();
        ASSERT_NE(windows.warningForm(), nullptr);
        EXPECT_TRUE(windows.warningForm()->isVisible());
        EXPECT_EQ(windows.warningForm()->LabelUser->text(), text);
        EXPECT_EQ(windows.warningForm()->parentWidget(), &main);
        windows.warningForm()->hide();

        // While a modal window runs, the warning goes over it (elsewhere its OK could not be
        // pressed); when that window is gone, a new warning window comes over the main window.
        {
            QDialog modal(&main);
            bool seen = false;
            whenModal<QDialog>([&](QDialog& d) {
                decodeWarning();
                seen = windows.warningForm() && windows.warningForm()->parentWidget() == &d &&
                       windows.warningForm()->isVisible();
                d.accept();
            });
            modal.exec();
            EXPECT_TRUE(seen);
        }
        EXPECT_EQ(windows.warningForm(), nullptr);
        decodeWarning();
        ASSERT_NE(windows.warningForm(), nullptr);
        EXPECT_EQ(windows.warningForm()->parentWidget(), &main);

        // "Advanced" in the cone choice opens the total-force logging options.
        TConeParDlg cone(dm(), state().cone, state().session, lang::vardex::LfCONEPAR, &main);
        bool optionsShown = false;
        whenModal<conelink::TotalForceWindow>([&](conelink::TotalForceWindow& w) {
            optionsShown = true;
            w.enable->setChecked(true);
            w.edTotalForceScalling->setText(QStringLiteral("2.5"));
            w.okButton->click();
        });
        cone.btnAdv->click();
        EXPECT_TRUE(optionsShown);
        EXPECT_TRUE(state().session.TotalForceEnabled);
        EXPECT_DOUBLE_EQ(state().session.TotalForceScaling, 2.5);
        platform::IniFile ini(state().session.IniFileName);
        EXPECT_TRUE(ini.readBool("General", "ForceEnable", false));
    }
    // The warning window goes with the windows.
    EXPECT_FALSE(state().failures.DecodeWarning);
    prompter.shown.clear();
    for (int i = 0; i < 1000; ++i) countDecodeFailure(state().failures);
    ASSERT_EQ(prompter.shown.size(), 1u);  // without the warning window: a message box
}

TEST_F(ProgramTest, AnUnusableDatabaseEndsTheProgramWithItsReason) {
    // A file in the database's place that is no database: the restore window (none in a test)
    // cannot help, the reason is shown and main() must end.
    dm().CloseConeTables();
    QFile db(conedb::databasePath());
    ASSERT_TRUE(db.open(QIODevice::WriteOnly | QIODevice::Truncate));
    db.write("not a database");
    db.close();
    vardex::initialiseUnits(state());
    dm().hooks.showBackupWindow = [] { return false; };
    EXPECT_FALSE(vardex::createDataModule(state().session, dm()));
    dm().hooks = {};
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_TRUE(
        prompter.shown.back().text.endsWith(QStringLiteral("The program cannot work without its cone database.")))
        << shownTexts().join(QStringLiteral(" | ")).toStdString();
}

// A run that ended in the middle of two tests (one killed before End, one whose entry the database had
// not taken): the next start records both in the cone database and names the unfinished one in one
// box, with what its file holds; its file stays as it is.
TEST_F(ProgramTest, TheStartRecordsWhatTheLastRunLeftAndNamesAnUnfinishedTestInOneBox) {
    const int coneId = addCone(QStringLiteral("CABLE-1"), 4711, QStringLiteral("30"), false);
    const QString cut = dataDir + QStringLiteral("/BH12.cpt");
    const QByteArray lines =
        "$\r\nHA=1,HB=1\r\n#\r\nD=1.240,QC=0.5000,FS=12.0,U=3.0,%250\r\n"
        "D=1.260,QC=0.6000,FS=13.0,U=4.0,%500";
    {
        QFile f(cut);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(lines), lines.size());
    }
    recording::PendingTests pending;
    const conedb::TestEnd started{QStringLiteral("J.Kowalski"), 46091.5, 0, 0.6971, 1.5, 2.5};
    ASSERT_TRUE(pending.noteRunning(coneId, started, cut.toStdString()));
    conedb::TestEnd ended = started;
    ended.startDate = 46091.25;
    const auto key = pending.noteRunning(coneId, ended, (dataDir + QStringLiteral("/BH11.cpt")).toStdString());
    ASSERT_TRUE(key);
    ASSERT_TRUE(pending.noteEnded(*key, 7.5));
    prompter.shown.clear();

    startProgram();
    ASSERT_EQ(prompter.shown.size(), 1u) << shownTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(prompter.shown[0].kind, platform::MsgKind::Warning);
    EXPECT_EQ(prompter.shown[0].text,
              QStringLiteral("The test %1 ended unfinished: it holds 2 data line(s), down to 1.260 m. Its lines are "
                             "kept as they are.")
                  .arg(QDir::toNativeSeparators(cut)));
    const auto rows = dm().db().tests(coneId);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[0].length.value_or(-1), 1.26);
    EXPECT_DOUBLE_EQ(rows[0].date.value_or(-1), 46091.5);
    EXPECT_DOUBLE_EQ(rows[1].length.value_or(-1), 7.5);
    EXPECT_DOUBLE_EQ(rows[1].zeroU.value_or(-1), 2.5);
    EXPECT_EQ(readAll(cut), lines);
    EXPECT_FALSE(QFile::exists(recording::PendingTests::defaultPath()));

    // Nothing more at the start after.
    prompter.shown.clear();
    startProgram();
    EXPECT_TRUE(prompter.shown.empty()) << shownTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(dm().db().tests(coneId).size(), 2u);
}
